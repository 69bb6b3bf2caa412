#pragma once
// Rrfactur: the query window on the invoices and credit notes (factures); it states its column
// table and where it differs.
#include "fenetres/fenetrerequete.h"

class Rrfactur : public FenetreRequete
{
    Q_OBJECT
public:
    explicit Rrfactur(QWidget *parent = nullptr);
    static DescriptionRequete description();
};

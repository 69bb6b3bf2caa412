#pragma once
// Rdebours: the query window on the disbursement rows (debourser); it states its column table and
// where it differs.
#include "fenetres/fenetrerequete.h"

class Rdebours : public FenetreRequete
{
    Q_OBJECT
public:
    explicit Rdebours(QWidget *parent = nullptr);
    static DescriptionRequete description();
};

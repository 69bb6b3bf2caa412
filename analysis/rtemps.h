#pragma once
// Rtemps: the query window on the time rows (travailler); it states its column table and where it
// differs.
#include "fenetres/fenetrerequete.h"

class Rtemps : public FenetreRequete
{
    Q_OBJECT
public:
    explicit Rtemps(QWidget *parent = nullptr);
    static DescriptionRequete description();
};

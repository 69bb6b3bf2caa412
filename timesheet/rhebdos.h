#pragma once
// Rhebdos: the query window on the weekly sheets (hebdos) of the timesheet database; it states
// its column table and where it differs.
#include "fenetres/fenetrerequete.h"

class Rhebdos : public FenetreRequete
{
    Q_OBJECT
public:
    explicit Rhebdos(QWidget *parent = nullptr);
    static DescriptionRequete description();
};

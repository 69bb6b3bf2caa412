#pragma once
// Roperati: the query window on the other operations (operations); it states its column table and
// where it differs.
#include "fenetres/fenetrerequete.h"

class Roperati : public FenetreRequete
{
    Q_OBJECT
public:
    explicit Roperati(QWidget *parent = nullptr);
    static DescriptionRequete description();
};

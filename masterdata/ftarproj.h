#pragma once
// "Tarif par projets": the rates of the individuals on one open project (table affecter seen from
// the project side). MDI child, one instance.
#include "masterdata/ftarifs.h"

class Ftarproj : public FenetreEditeur, public EditeurTarifs
{
    Q_OBJECT
public:
    explicit Ftarproj(QWidget *parent = nullptr);
};

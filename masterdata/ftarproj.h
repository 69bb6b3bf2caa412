#pragma once
// "Tarif par projets": the rates of the individuals on one open project (table affecter seen from
// the project side). MDI child, one instance.
#include "masterdata/ftarifs.h"

class Ftarproj : public plat::FenetreFille, public EditeurTarifs
{
    Q_OBJECT
public:
    explicit Ftarproj(QWidget *parent = nullptr);

protected:
    void Form_Load() override { chargerTarifs(); }
    void Form_Activate() override { activerEditeur(); }
    void fermerFenetre() override { close(); }
    void definirBoutonDefaut(QPushButton *b) override { setBoutonDefaut(b); }
};

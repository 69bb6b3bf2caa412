#pragma once
// "Donneurs d'ordres / Contacts": the contacts of a client (see frepert.h).
#include "masterdata/frepert.h"

class Frepert2 : public plat::FenetreFille, public EditeurRepertoire
{
    Q_OBJECT
public:
    explicit Frepert2(QWidget *parent = nullptr);

protected:
    void Form_Load() override { chargerRepertoire(); }
    void Form_Activate() override { activerEditeur(); }
    void fermerFenetre() override { close(); }
    void definirBoutonDefaut(QPushButton *b) override { setBoutonDefaut(b); }
};

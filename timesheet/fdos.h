#pragma once
// The timesheet program's folders window: the projects (table projets) by code and title only,
// opened in place of the projects window when projects are switched off.
#include "timesheet/ficherapport.h"

class fdos : public FicheRapport
{
    Q_OBJECT
public:
    explicit fdos(QWidget *parent = nullptr);

    QLineEdit *texte1; // title (first field)
    QLabel *Etiquette_intitule;

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override { return texte1; }
    void appliquerTermes() override;
};

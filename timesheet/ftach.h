#pragma once
// The timesheet program's tasks window (table taches): the tasks of the weekly sheets.
#include "timesheet/ficherapport.h"

class Ftach : public FicheRapport
{
    Q_OBJECT
public:
    explicit Ftach(QWidget *parent = nullptr);

    QLineEdit *texte1; // label (first field)

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override { return texte1; }
};

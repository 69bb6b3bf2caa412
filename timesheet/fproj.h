#pragma once
// The timesheet program's projects window (table projets), opened when projects are switched
// on; its responsible and signatory are chosen among the individuals' codes.
#include "timesheet/ficherapport.h"

class fproj : public FicheRapport
{
    Q_OBJECT
public:
    explicit fproj(QWidget *parent = nullptr);

    QLineEdit *texte1, *texte2;             // client (first field), project type
    QLineEdit *texte3, *texte4, *texte5;    // title, two description lines
    plat::ComboSaisie *Box11, *Box13;       // responsible, signatory
    QLineEdit *texte11, *Texte13;           // hidden, bound to responsable, individu
    QLineEdit *texte12;                     // letter template
    QLineEdit *texte10;                     // hidden: creation date
    QLineEdit *texte14, *texte15, *texte16; // start, end and closing dates
    QLineEdit *texte6;                      // planned time
    QLabel *unit;
    QLineEdit *texte7, *Texte7E; // budget in francs, in euros
    QLineEdit *texte9, *texte8;  // disbursement and analytic accounts
    QLabel *Etiquette_client, *Etiquette_type, *Etiquette_intitule, *Etiquette_description,
        *Etiquette_responsable, *Etiquette_debours;

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override { return texte1; }
    void appliquerTermes() override;
    void chargementPropre() override;
    void preremplirNouveau() override;

private:
    bool controlerDate(QLineEdit *champ, const QString &debut, const QString &parDefaut);
    ComboCode *m_responsable, *m_signataire;
};

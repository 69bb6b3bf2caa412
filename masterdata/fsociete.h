#pragma once
// Companies window: the firm's own companies (table societes).
#include "fenetres/fenetrefiche.h"

class QFrame;
class QGroupBox;

class fsociete : public FenetreFiche
{
    Q_OBJECT
public:
    explicit fsociete(QWidget *parent = nullptr);

    ComboCode &forme() { return *m_forme; }
    QLabel *Etiquette_forme;
    QLineEdit *texte1; // hidden, bound to forme
    plat::ComboSaisie *Box1;
    QLineEdit *Texte12, *Texte15; // capital in francs, in euros
    QLineEdit *Texte11, *texte9, *texte10;
    QLineEdit *texte2, *texte3, *texte4, *texte5, *texte6, *texte7, *texte8;
    QLineEdit *Texte13, *Texte14;
    QGroupBox *Cadre1, *Cadre2, *Cadre3;

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override;
    void appliquerTermes() override;
    void chargementPropre() override;

private:
    ComboCode *m_forme;
};

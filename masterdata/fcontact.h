#pragma once
// Contacts window: the people the firm deals with at its clients (table contacts).
#include "fenetres/fenetrefiche.h"

class QGroupBox;

class fcontact : public FenetreFiche
{
    Q_OBJECT
public:
    explicit fcontact(QWidget *parent = nullptr);

    plat::ComboSaisie *Box1;    // title
    plat::ComboSaisie *Box2;    // contact type
    QLineEdit *texte1, *texte2; // hidden, bound to titre and type_contact
    QLabel *Etiquette_type;
    QLineEdit *texte3, *texte4, *texte5, *texte6, *texte7;
    QLineEdit *texte8, *texte9, *texte10, *texte11, *texte12, *texte13;
    QGroupBox *Cadre1, *Cadre2;

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override;
    void appliquerTermes() override;

private:
    ComboCode *m_titre;
    ComboCode *m_type;
};

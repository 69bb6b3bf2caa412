#pragma once
// Individuals window: the staff and subcontractors (table individus), with their usual rate in
// francs and euros, attendance rate and leaving date; "Asso&cier..." opens the association
// dialog on the individual shown.
#include "fenetres/fenetrefiche.h"

class QGroupBox;

class findivid : public FenetreFiche
{
    Q_OBJECT
public:
    explicit findivid(QWidget *parent = nullptr);

    plat::ComboSaisie *Box1, *Box2, *Box3; // company, title, individual type
    QLineEdit *texte1, *texte2, *texte3;   // hidden, bound to societe, titre, type_individu
    QLabel *Etiquette_societe, *Etiquette_type, *unit;
    QLineEdit *texte8;          // status
    QLineEdit *texte4, *texte5; // surname, first name
    QLineEdit *texte6, *Texte9; // usual rate in francs, in euros
    QLineEdit *texte7;          // attendance rate
    QLineEdit *Texte14;         // leaving date
    QPushButton *Cde_Assoc;
    QGroupBox *Cadre1;

    void Cde_Assoc_Click();

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override;
    void appliquerTermes() override;
    void chargementPropre() override;
    void repositionFin() override;
    void preremplirNouveau() override;
    void apresCommande(Commande c) override;

private:
    void montrerSortie();

    ComboCode *m_societe, *m_titre, *m_type;
};

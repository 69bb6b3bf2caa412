#pragma once
// Clients window: the clients of the firm's companies (table donneurs), with their payment terms
// and, in the mode without projects, each client's own project and subscription.
#include "fenetres/fenetrefiche.h"

class QGroupBox;
class QStackedWidget;
class QToolButton;

class fdonneur : public FenetreFiche
{
    Q_OBJECT
public:
    explicit fdonneur(QWidget *parent = nullptr);

    // identity
    plat::ComboSaisie *Box3;    // company
    plat::ComboSaisie *Box2;    // legal form
    QLineEdit *texte3, *texte2; // hidden, bound to societe and forme
    QLabel *Etiquette_societe, *Etiquette_forme, *Etiquette_compte;
    QLineEdit *texte14; // account
    // legal frame
    QLineEdit *Texte16, *texte12, *texte13;
    // address
    QLineEdit *texte5, *texte6, *texte7, *texte8, *texte9, *texte10, *texte11;
    // payment panel, over the phone and fax lines
    plat::ComboSaisie *Box5;
    QLineEdit *Texte17, *Texte18;
    QLabel *SSPanel1;
    QToolButton *Cde_Paie;
    QPushButton *Cde_Crit;
    // classification
    plat::ComboSaisie *Box4; // client type
    plat::ComboSaisie *box1; // grouping
    QLineEdit *texte4, *Texte1;
    QLabel *Etiquette_type;
    QGroupBox *Cadre1, *Cadre2, *Cadre3, *Cadre4, *Cadre5;

    bool panneauPaiementVisible() const;
    void Cde_Paie_Click();
    void Cde_Crit_Click();

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override;
    void appliquerTermes() override;
    void chargementPropre() override;
    void repositionFin() override;
    void avantNouveau() override;
    void preremplirNouveau() override;
    void avantEcriture() override;
    void apresEcriture() override;
    void avantSuppression() override;
    bool signalerErreurSuppression() const override { return sansProjets(); }

private:
    static bool sansProjets();
    void CalculClause();
    void montrerPanneauPaiement(bool montrer);
    bool ControleReferencesProjet();
    // In the mode without projects: the project of a new client's code is another client's.
    bool projetAUnAutre();
    void MajProjetDonneur();
    void SupprimeProjetDonneur();

    ComboCode *m_societe, *m_forme, *m_type, *m_regroupement;
    QStackedWidget *m_pilePaiement;
    QString m_codeEcrit, m_nomEcrit; // the row being written, taken before the source moves
};

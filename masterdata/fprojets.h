#pragma once
// Projects window: the projects of the firm's clients (table projets), with their manager and
// signatory, product and family, dates, budget and closing state; it opens the budgets, billing
// schedule, subscription and association dialogs on the project shown.
#include "fenetres/fenetrefiche.h"

class QGroupBox;
class QRadioButton;
class QStackedWidget;
class QToolButton;

class fprojets : public FenetreFiche
{
    Q_OBJECT
public:
    explicit fprojets(QWidget *parent = nullptr);

    QLineEdit *Clos1; // status, cleared by a click to reopen the project
    QLabel *Soc;      // the client's company
    plat::ComboSaisie *Box1, *Box2, *Box11, *Box13, *Box17, *Box18;
    QLineEdit *texte1, *texte2, *texte11, *Texte13, *Texte17, *Texte18; // hidden, bound
    QLabel *Etiquette19;                                                // signatory's name
    QLabel *libelle_fam;
    plat::ComboSaisie *Box12; // letter template
    QLineEdit *texte3, *texte4, *texte5, *texte10;
    QLineEdit *texte14, *texte15, *texte16; // start, end and closing dates
    QLineEdit *texte6;                      // planned time
    QLabel *unit;
    QLineEdit *texte7, *Texte7E; // budget in francs, in euros
    QLineEdit *texte9, *texte8;  // disbursement and analytical accounts
    QLabel *cptVente;
    QLabel *Clos2;
    QLineEdit *Clos3; // last invoice
    QPushButton *Cde_Assoc, *Cde_Bud, *Cde_Ech;
    QToolButton *Cde_Crit;
    QRadioButton *Opt1, *Opt2;
    QGroupBox *Cadre1, *Cadre2, *Cadre3, *Cadre4, *Cadre5;
    QWidget *Bas;
    QLabel *Etiquette_client, *Etiquette_type, *Etiquette_intitule, *Etiquette_description,
        *Etiquette_responsable, *Etiquette_societe, *Etiquette_produit, *Etiquette_famille,
        *Etiquette_debours, *Etiquette_lettre;

    bool pageComptes() const;
    void Opt1_Click();
    void Opt2_Click();
    void Clos1_Click();
    void Cde_Assoc_Click();
    void Cde_Ech_Click();
    void Cde_Crit_Click();
    void Cde_Bud_Click();

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override;
    void appliquerTermes() override;
    void chargementPropre() override;
    void repositionDebut() override;
    void repositionFin() override;
    void preremplirNouveau() override;
    void avantControle() override;
    void avantSuppression() override;
    void apresCommande(Commande c) override;
    bool boutonDefautSuitLeTravail() const override { return true; }
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    static bool produits();
    static bool familles();
    void montrerPage(bool comptes);
    void echecSurPage(const QString &message, QWidget *champ);
    bool controlerDate(QLineEdit *champ, const QString &debut, const QString &parDefaut);
    void RemplirSignataires();
    void viderSansLigne();
    // The code of the project shown once it is written: empty when the window holds no saved row.
    QString codePourDialogue();

    ComboCode *m_client, *m_type, *m_responsable, *m_signataire, *m_produit, *m_famille;
    QLabel *m_familleProduit; // hidden: the family of the product looked up
    QStackedWidget *m_pages;
    QStringList m_lettres;
};

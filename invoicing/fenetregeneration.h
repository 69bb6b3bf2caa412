#pragma once
// The window that turns one proposal (a schedule line, a subscription, a project's balance)
// into one invoice of one line. Written once; each window states what differs: its caption,
// its list, its proposal, its operation type, its already-invoiced message, its amount check
// and its situation window.
#include "invoicing/entreessituation.h"
#include "invoicing/facturesgenerees.h"
#include "platform/db/base.h"
#include "platform/ui/fenetrefille.h"
#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QFormLayout;

namespace plat {
class ComboSaisie;
}

class FenetreGeneration : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit FenetreGeneration(QWidget *parent = nullptr);
    ~FenetreGeneration() override;

    QGroupBox *Cadre0;
    QLabel *Etiquette_Box1;
    plat::ComboSaisie *Box1;
    QLabel *Etiquette15;
    QGroupBox *cadre1;
    QLabel *Etiquette4;
    QLineEdit *Texte2;
    QLineEdit *texte3;
    QLabel *Etiquette6;
    QLineEdit *texte20;
    QLabel *texte21;
    QCheckBox *Texte9;
    QLabel *Etiquette5;
    QCheckBox *Voir;
    QGroupBox *Cadre4;
    plat::ComboSaisie *box3;
    QLineEdit *texte15, *texte16, *texte17, *texte18, *texte19;
    QGroupBox *cadre3;
    QLineEdit *texte4, *texte5, *texte6, *texte7;
    QGroupBox *cadre5;
    QLabel *Etiquette10, *Etiquette11;
    QLabel *Etiquette_montant;
    QLineEdit *montant, *mnteuro;
    QLineEdit *Texte10;
    QPushButton *Cde_Val, *Cde_Autre, *Cde_Situ, *Cde_Quit;

    void Cde_Val_Click();
    void Cde_Autre_Click();
    void Cde_Situ_Click();
    void Efface();
    bool Controle();
    QWidget *situation() const { return m_situation; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // What each window states.
    virtual QStringList listeBox1() = 0;
    virtual void proposer(const QString &item) = 0;
    virtual QString typeOperation() const = 0;
    // The already-invoiced message; empty: no such test.
    virtual QString messageDejaFacturee() const { return {}; }
    virtual bool controleDeuxMontants() const { return false; }
    // The piece date when the one typed is not a date (empty: left as typed).
    virtual QString dateProposee() const { return {}; }
    // "YYMM" of the proposed number.
    virtual QDate dateDuNumero() const;
    // The project's situation window, opened on the chosen project and the currency shown.
    virtual QWidget *creerSituation(const EntreesSituation &entrees) = 0;
    virtual void effacerEnPlus() {}
    virtual bool listeFigeeEnProposition() const { return false; }

    // The shared steps of a proposal.
    void ouvrirProposition();
    struct Projet
    {
        QString intitule, descriptif1, descriptif2, donneur;
        bool trouve = false;
    };
    Projet lireProjet(const QString &code);
    void lireClient(const QString &donneur);
    void ProchainNumeroPiece();
    void activerTva();
    void remplirAdresses();
    void afficherType();
    void mettreMontants(const QVariant &francs, const QVariant &euros);
    void finirProposition();

    plat::Base m_base;
    QString m_projet;  // the chosen project
    QString m_donneur; // the project's client
    QString m_societe;
    QString m_clause;
    QString m_jours;       // the addressee's payment days
    QString m_proposition; // the number proposed, taken again at the write when unchanged
    bool m_chrono = false;

private:
    QLineEdit *champ(QFormLayout *f, const QString &legende, const QString &nom, int longueur);
    void box3_Click();
    void Voir_Click();
    void Texte9_Click();
    void montantChange(bool francs);
    bool m_garde = false;
    QPointer<QWidget> m_situation;
    EntreesSituation m_entreesSituation; // what m_situation was opened on
};

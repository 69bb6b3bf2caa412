#pragma once
// The day sheet: the lines of one individual for one day, loaded from their table, edited in a
// grid and written back whole. The individual and the day are chosen in the choice frame; Valider
// loads the day; the line editor adds, modifies and removes lines (matched lines are shown but
// cannot be changed); Mettre à jour replaces the day's rows in one transaction; Abandon drops the
// grid. Each sheet (time, disbursements, subcontracting) states only what differs: its columns,
// its line editor and check, how a line is written.
//
// The grid shows the lines; each line keeps its values by column (a line read as the grid shows
// it, amounts to the cent; a line added or modified as typed), and the save writes those values,
// never the text of the grid.
#include "commun/parametres.h"
#include "fenetres/editeurlignes.h"
#include "fenetres/saisiecode.h"
#include "fenetres/monnaies.h"
#include "platform/db/base.h"
#include "platform/ui/fenetrefille.h"
#include "commun/regletarif.h"
#include "platform/values/currency.h"
#include <QDate>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQuery;

namespace plat {
class ComboSaisie;
class Grille;
} // namespace plat

// The controls exist once the window is loaded (charger()).
class FeuilleJour : public plat::FenetreFille, public EditeurLignes
{
    Q_OBJECT
public:
    enum class EtatFeuille { Choix, NouvelleLigne, LigneChoisie };
    EtatFeuille etatFeuille() const { return m_etat; }

    // What sets one sheet apart.
    enum class Offerts { Personnel, SousTraitants, Tous };
    struct Particularites
    {
        QString nom;                  // objectName: ftemps ...
        QString titre;                // "Saisie des temps"
        int largeur = 0, hauteur = 0; // twips
        QString table;                // travailler / debourser
        QString colonneDate;          // date_travail / date_debours
        Offerts individus = Offerts::Personnel;
        bool individusAChaqueActivation = true; // else filled once, at load
        bool sablierSurIndividu = false;
        bool defautToujoursDeplace = false; // else only when ToucheRetour is "OUI"
        // Valider without an individual: with customised terms this prefix and term 4
        // (exclamation icon), else "Vous devez choisir un individu" in this style.
        QString prefixeSansIndividu = QStringLiteral("Vous devez choisir un ");
        int styleSansIndividu = 0;
        // A matched line chosen: this message, or with customised terms "Ligne de " and this
        // term and " lettrée" when one is given.
        QString ligneLettree;
        int termeLettree = 0;
    };

    // Choice frame
    QFrame *Cadre0 = nullptr;
    QLabel *Etiquette0 = nullptr;
    SaisieCode codeIndividu; // Box0, texte0, Etiquette18
    plat::ComboSaisie *Box0 = nullptr;
    QLineEdit *texte0 = nullptr; // hidden: the chosen individual
    QLabel *Etiquette18 = nullptr;
    QLabel *Etiquette2 = nullptr;
    plat::ComboSaisie *texte2 = nullptr; // the day
    QPushButton *Cde_Val = nullptr;
    // Cde_Quit, as the commands on the lines and the day (fenetres/editeurlignes.h).

    // Line frame
    QFrame *Cadre1 = nullptr;
    QLabel *EtiquetteProjet = nullptr;
    SaisieCode codeProjet; // Box1, texte1, Etiquette15
    plat::ComboSaisie *Box1 = nullptr;
    QLineEdit *texte1 = nullptr; // hidden: the chosen project
    QLabel *Etiquette15 = nullptr;
    QCheckBox *Voir = nullptr;
    plat::Grille *Grid1 = nullptr;
    QPushButton *Cde_Assoc = nullptr;

protected:
    explicit FeuilleJour(const Particularites &p, QWidget *parent = nullptr);

    // --- what each sheet states
    // Its boxes, labels and captions, placed in the line frame (rows from 1; row 0 holds the
    // project and Voir, the grid and the buttons come after the returned row).
    virtual int construireEditeur(QGridLayout *disposition) = 0;
    // colonnes(): the grid's columns between the project's and the matching code's (read when
    // the controls are built).
    // Captions taken from the terminology.
    virtual void preparer() = 0;
    virtual void activationSuite() {}
    virtual void individuChoisiSuite() {}
    // The line hooks are the core's (fenetres/editeurlignes.h): apresChoixValeur() once Box1
    // was chosen (texte1 and the title set), controlerLigne(), ligneEditee() (without the
    // matching code), chargerLigne() after the project was shown, viderLigne().
    // Writes one line's values (by column, as read or typed) as a row of the day, inside the
    // save's transaction.
    virtual void ecrireLigne(const QVariantList &valeurs, const QString &individu,
                             const QDate &jour) = 0;

    // --- shared with the sheets
    const plat::Base &base() const { return m_base; }
    // A total of a column shown in a label (a time printed, else "# ##0.00"), kept with the
    // lines.
    void ajouterTotal(QLabel *etiquette, int colonne);
    // A code combo of the sheet with its caption (the combo's buddy), each named as given.
    struct NomsCombo
    {
        const char *etiquette, *combo, *code, *libelle;
    };
    static SaisieCode creerComboCode(QWidget *parent, const QString &legende, const NomsCombo &noms,
                                     int longueurCode, QLabel *&etiquette);
    // A caption named nom, the buddy of copain when given.
    static QLabel *creerEtiquette(QWidget *parent, const char *nom, const QString &texte,
                                  QWidget *copain = nullptr);
    // A text box typed right-aligned, at most `longueur` characters typed.
    static QLineEdit *creerBoite(QWidget *parent, const char *nom, int longueur);
    // The first column of the rows of a query; a database error shows the standard box.
    QStringList listeCodes(const QString &sql, const QVariantList &params = {}) const;
    // The line check on the project: with a customised terminology `prefixeTerme` and term 2
    // (exclamation icon), else "Vous devez saisir un projet" with `styleSimple`.
    bool projetSaisi(const QString &prefixeTerme, int styleSimple);
    // One row of travailler for the day, the client read again from the project (one blank
    // when the project has none).
    void ecrireTravail(const QString &individu, const QDate &jour, const QString &projet,
                       const QString &tache, const plat::Currency &temps,
                       const plat::Currency &tarif, const plat::Currency &tarifEuro,
                       const plat::Currency &montant, const plat::Currency &montantEuro,
                       const QString &lettrage);
    QVariant champIndividu(const QString &colonne) const;
    // Rate rule for the chosen individual and project.
    saisie::Taux tauxDuProjet() const;
    bool francsAffiches() const;
    bool deplacerDefaut() const;
    void placerDefaut(QPushButton *bouton);
    int ligneChoisie() const { return m_ligneChoisie; }
    // A text cell as its text column receives it: an empty cell is an empty text, never Null.
    static QVariant texteEcrit(const QString &cellule);
    // Blanks removed at the right end only (codes are tested right-trimmed).
    static QString droiteSansBlancs(const QString &texte);
    // A line check failed: EtatControle -1, the message, the focus on the field at fault.
    bool refuserLigne(QWidget *champ, const QString &message, int style);

    // Day sheet steps
    void RemplirIndividus();
    void RemplirDates();
    void RemplirProjetsAssocies();
    void LireIndividu();
    void LireProjet();

    void Form_Load() override;
    void Form_Activate() override;

    // Handlers
    void Box0_Click();
    void Box1_Click();
    void Cde_Val_Click();
    void Cde_Ajout_Click() override;
    void Cde_Mod_Click() override;
    void Cde_Supp_Click() override;
    void Cde_Nouv_Click() override;
    void Cde_Maj_Click() override;
    void Cde_Aband_Click() override;
    void Cde_Assoc_Click();
    void Cde_Quit_Click() override;
    void Voir_Click();
    void Grid1_SelChange();

private:
    void construire();
    void ChargerJournee();
    bool EnregistrerJournee();
    void passerA(EtatFeuille e);
    void viderGrille();
    void afficherTotaux();
    void viderTotaux();
    void messageSansIndividu();
    void messageLigneLettree();

    Particularites m_p;
    plat::Base m_base;
    EtatFeuille m_etat = EtatFeuille::Choix;
    QSqlRecord m_individu; // row read by LireIndividu (empty when none)
    QDate m_jour;          // day loaded by Valider
    int m_ligneChoisie = AucuneLigne;
    int m_lettrage = 0; // the matching code's column, the last
    QList<QPair<QLabel *, int>> m_totaux;
};

#pragma once
// FenetreFiche: the record window. One row of one master table at a time, a navigation bar,
// the six commands (Nouveau, Mettre à jour, Supprimer, Actualiser, Rechercher, Quitter), code
// combos over hidden bound boxes with their label lookups, the francs/euros switch, the checks
// before a save and before a deletion. A window (fsociete, fcontact ...) builds its controls,
// registers them here, and states only its checks and what differs.
#include "commun/parametres.h"
#include "fenetres/saisiecode.h"
#include "fenetres/monnaies.h"
#include "platform/data/sourcedonnees.h"
#include "platform/ui/fenetrefille.h"
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>
#include <memory>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QHBoxLayout;
class QSqlQuery;

namespace plat {
class ComboSaisie;
}

class FenetreFiche : public plat::FenetreFille
{
    Q_OBJECT
public:
    // The values of the pattern that differ from window to window.
    struct Valeurs
    {
        QString nom;   // objectName of the window ("fsociete")
        QString titre; // caption ("Sociétés")
        QString table; // "societes"
        QString cle;   // key column
        int largeurCle = 8;
        QString legende;    // navigation-bar caption, title of the deletion question
        QString libelleCle; // "Société :"
        int terme = 0;      // number of the window's term in Termes
        int hauteur = 0;    // twips
        int largeur = 7580; // twips
        int gauche = 1;     // place, twips
        int haut = 1;
        // The rows are shown, never changed: Nouveau, Mettre à jour and Supprimer disabled,
        // the boxes read-only, the code combos disabled, nothing saved on a move.
        bool consultation = false;
        // Code lists loaded at every activation (else once, at the load).
        bool listesAChaqueActivation = true;
        // A search returned empty re-opens the whole table (else nothing changes).
        bool rechercheVideRouvre = true;
        // A new row the database refused stays in entry, key box shown, so that its key can be
        // changed (else the window shows the key as a panel, the typed values staying).
        bool resteEnSaisieSurRefus = false;
    };

    // The commands, for the hook that follows each of them.
    enum class Commande { Nouveau, MiseAJour, Suppression, Actualisation, Recherche, Quitter };

    // A code column entered through a combo over a hidden bound box, with its label lookup.
    // combo Box1 ..., cache texte1 ... bound to the column, libelle bound to the lookup.
    struct ComboCode : SaisieCode
    {
        plat::SourceDonnees *recherche = nullptr; // lookup source (FORMES ...)
        QString tableCodes;                       // code table
        QString colonneCode;                      // its code column
        QString filtre;                           // boolean column that must be true ("" = none)
        // Rows of the code table offered besides filtre (unset: every row), for the lists
        // chosen by another rule (open projects, types that are not piece types ...).
        std::function<bool(const QSqlQuery &ligne)> garder;
        // What a choice from the list does besides copying the code and looking up its label.
        std::function<void()> apresChoix;
    };

    // Commands
    QPushButton *Cde_Nouv;
    QPushButton *Cde_Maj;
    QPushButton *Cde_Supp;
    QPushButton *Cde_Actu;
    QPushButton *Cde_Rech;
    QPushButton *Cde_Quit;
    // Key: box for a new row, panel while browsing, at the same place (null for a table
    // without a key).
    QLabel *etiquetteCle = nullptr;
    QLineEdit *texte0 = nullptr;
    QLabel *clef0 = nullptr;
    // Main data source and its bar.
    plat::BarreNavigation *Data1;
    plat::SourceDonnees *donnees;
    // Currency switch (null in the windows without an amount pair).
    QCheckBox *Voir = nullptr;

    // State
    bool enNouveau() const { return m_nouveau; }
    // Whether the last Mettre à jour wrote its row (false after a failed check or a refusal).
    bool ligneEcrite() const { return m_ligneEcrite; }
    int hauteurTwips() const { return m_hauteur; }
    const Valeurs &valeurs() const { return m_valeurs; }
    const plat::Base &base() const { return m_base; }

    void Cde_Nouv_Click();
    // True when the check passed and the database took the row (or there was nothing to write).
    bool Cde_Maj_Click();
    void Cde_Supp_Click();
    void Cde_Actu_Click();
    void Cde_Rech_Click();
    void Cde_Quit_Click();
    void Voir_Click();

protected:
    explicit FenetreFiche(const Valeurs &v, QWidget *parent = nullptr);
    ~FenetreFiche() override;

    // --- building (from the window's constructor) ---
    // The row of the six buttons, to be put at the top of the window's layout.
    QHBoxLayout *rangeeBoutons() const { return m_boutons; }
    // The key box and panel at the same place, in one widget to be placed beside etiquetteCle.
    QWidget *zoneCle() const { return m_zoneCle; }
    // A plain bound text box with its label (the label becomes its buddy); selected on focus.
    QLineEdit *champ(const QString &nom, const QString &colonne, int largeur, QLabel *etiquette);
    // The same, placed on a frame's grid at (ligne, col) over etendue columns, its label (none
    // when libelle is empty) in the column before.
    QLineEdit *champ(QGridLayout *g, int ligne, int col, const QString &libelle, const QString &nom,
                     const QString &colonne, int largeur, int etendue = 1);
    QLabel *etiquette(const QString &texte);
    // A frame (group box named nom) with its grid, columns 1 and 3 taking the spare width.
    QGroupBox *cadre(const QString &nom);
    static QGridLayout *grille(QGroupBox *cadre);
    // On a frame's grid: the key label and the key box and panel; a code combo with its label
    // before it and its label panel over the two columns after it.
    void placerCle(QGridLayout *g, int ligne);
    void placer(QGridLayout *g, int ligne, QLabel *etiquette, const ComboCode &c);
    // The window's layout: the row of buttons at the top, the frames, the navigation bar.
    void disposer(const QList<QWidget *> &cadres);
    // A code combo over a hidden box bound to colonne, with a label panel showing
    // colonneLibelle of the code table's row whose code is the combo's text.
    ComboCode &comboCode(const QString &nomCombo, const QString &nomCache, const QString &colonne,
                         int largeur, const QString &nomRecherche, const QString &tableCodes,
                         const QString &colonneCode, const QString &colonneLibelle,
                         QLabel *etiquette, const QString &filtre = QString(), bool trie = true);
    // An amount pair: two bound boxes at the same place, one shown, under the switch Voir
    // (created by the first pair; see fenetres/monnaies.h for the conversion). Showing a row
    // converts nothing unless the pair asks for it (aLAffichage: once the row is shown, the
    // hidden twin is the shown box's conversion); formatAffiche writes the amounts of a row
    // shown "# ##0.00", trimmed.
    void interrupteurMonnaie(QLineEdit *francs, QLineEdit *euros, Monnaies::Options options = {});
    // The same placed on a frame's grid at (ligne, col), its label in the column before and the
    // switch in the column after: both boxes right-aligned, limited to largeur characters.
    struct PaireMontants
    {
        QLineEdit *francs = nullptr;
        QLineEdit *euros = nullptr;
    };
    PaireMontants paireMontants(QGridLayout *g, int ligne, int col, const QString &libelle,
                                const QString &nomFrancs, const QString &colonneFrancs,
                                const QString &nomEuros, const QString &colonneEuros, int largeur,
                                Monnaies::Options options = {});
    Monnaies *monnaies() const { return m_monnaies; }
    void setHauteur(int twips);
    // A box that keeps its text and caret when it receives the focus (no trim, no selection).
    static void sansSelectionAuFocus(QWidget *champ);
    // A box whose text becomes, at each change, its trimmed upper-case form, the caret after
    // the last letter (the key box is one).
    static void majusculesALaSaisie(QLineEdit *champ);

    // --- the window's own rules ---
    virtual void ControleSaisie() = 0;     // leaves EtatControle 0 or -1
    virtual void ControleReferences() = 0; // leaves EtatControle 0 or -1
    virtual QWidget *premierControle() const = 0;
    virtual void appliquerTermes() {}   // captions beyond the window's, key's and bar's
    virtual void chargementPropre() {}  // load, after the size and before the binding
    virtual void repositionDebut() {}   // reposition, before the label lookups
    virtual void repositionFin() {}     // reposition, after them
    virtual void avantNouveau() {}      // before the new row is started
    virtual void preremplirNouveau() {} // presets of a new row
    virtual void avantControle() {}     // Mettre à jour, before ControleSaisie
    // Writes that go with the row's own, in the same transaction: before it, and after it
    // (the source may then show another row: take what is needed in avantEcriture).
    virtual void avantEcriture() {}
    virtual void apresEcriture() {}
    virtual void avantSuppression() {}
    // A failed deletion is passed over without a message unless the window reports it.
    virtual bool signalerErreurSuppression() const { return false; }
    // After each command: Mettre à jour once the row is written or refused (not after a failed
    // check), Supprimer after the question whatever the answer, Rechercher after the search
    // even when it failed, Quitter before the window closes.
    virtual void apresCommande(Commande) {}
    // A database error of Mettre à jour, Actualiser or Rechercher: by default the standard error
    // box; the windows that show the error's own text say so.
    virtual void erreurBase(const plat::ErreurBase &e);
    // Whether the default button follows the work ([Params] Retour "OUI" unless overridden).
    virtual bool boutonDefautSuitLeTravail() const;
    // The window entered (nouveau) or left the new-row state.
    virtual void changementEtat(bool nouveau) { (void)nouveau; }
    // A database error of Mettre à jour: true when the window showed its own message (else the
    // standard error box is shown).
    virtual bool erreurEcriture(const plat::ErreurBase &e)
    {
        (void)e;
        return false;
    }

    // The row written with what goes with it (avantEcriture), in one transaction; a database
    // error is shown (erreurEcriture). True when the database took the row.
    bool ecrireFiche();

    // For the windows that open a dialog on their row: while NouvelleFiche is true, asks
    // "Mettre à jour ?" and saves on Yes, then goes to the row written. False: do not open.
    bool enregistrerAvantDialogue();

    // --- helpers for the checks ---
    // Shows the check's message (exclamation icon), EtatControle := -1, focus on the field.
    void echec(const QString &message, QWidget *champ);
    // The combo's trimmed text equals an item of its list (letter case included); on a match
    // the hidden bound box takes the combo's text.
    bool dansListe(ComboCode &c);
    // Key as typed, right-trimmed empty?
    bool cleVide() const;
    QString cleCourante() const;
    // "Vous devez saisir un code " + the fixed word, or the window's term when customised.
    QString messageCodeVide(const QString &motFixe) const;
    // Reference check: a row of table whose colonne equals the trimmed key ends the check with
    // "Suppression impossible", a line feed and the reason. True when found.
    bool referencee(const QString &table, const QString &colonne, const QString &raison);
    // The checks of a window in their order: the first table that refers to the key ends them.
    struct Reference
    {
        QString table;
        QString colonne;
        QString raison;
    };
    bool referencee(std::initializer_list<Reference> references);
    // The same, looked for in another database (the timesheet database's sheets ...).
    bool referencee(const plat::Base &base, std::initializer_list<Reference> references);
    // A date box: a date is written back in its short form (true); any other text is replaced
    // by parDefaut (false), for the check to refuse it.
    bool dateRelue(QLineEdit *champ, const QString &parDefaut);
    static bool termesPerso();

    // The label lookup of a combo, re-queried with its text; the list of a combo, reloaded
    // with its text kept.
    void lireLibelle(ComboCode &c);
    void chargerListe(ComboCode &c);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    virtual void Data1_Validate(int action, bool &sauver);
    void Data1_Reposition();

    // True while the data source fills the bound fields with a stored row (or empties them
    // for a new one): a change seen then is no typing.
    bool remplissage() const { return m_remplissage; }

    void passerEnConsultation();
    void passerEnNouveau();
    void mettreFocus(QWidget *w);

private:
    void ouvrirSource(const plat::ConditionSql &requete);
    bool referenceeDans(const plat::Base &base, const QString &table, const QString &colonne,
                        const QString &raison);
    void appliquerConsultation();

    Valeurs m_valeurs;
    plat::Base m_base;
    bool m_nouveau = false;
    bool m_remplissage = false; // the data source is filling the fields
    bool m_ligneEcrite = false;
    int m_hauteur = 0;
    QHBoxLayout *m_boutons;
    QWidget *m_zoneCle;
    std::vector<std::unique_ptr<ComboCode>> m_combos;
    Monnaies *m_monnaies = nullptr;
};

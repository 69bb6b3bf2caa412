#pragma once
// The grid editor: for one key chosen at the top, the key's rows shown as grid lines; a line
// editor under the grid adds, changes and removes lines in the grid only; "Mettre à jour"
// replaces the key's rows in the table by the grid's lines, in one transaction.
//
// Written once here and mixed into each editor window (an MDI child or a modal dialog); the
// window builds its own line controls, states its table, its columns and its line check, and
// overrides the hooks where it differs (lookups, how the key's lines are read, what a chosen row
// loads).
//
// The lines are numbered and kept by value as fenetres/editeurlignes.h says (from grid row
// PremiereLigne); the save writes the values of the columns that name a table column.
#include "commun/parametres.h"
#include "fenetres/editeurlignes.h"
#include "fenetres/saisiecode.h"
#include "fenetres/monnaies.h"
#include "platform/db/base.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/fenetrefille.h"
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace plat {
class ComboSaisie;
class Grille;
} // namespace plat

class EditeurGrille : public EditeurLignes
{
    friend class FenetreEditeur;
    friend class DialogueEditeur;

public:
    // What differs between the editors in the pattern's own parts.
    struct Modele
    {
        bool cadreCle = true; // key in frame Cadre3, locked once a key is chosen
        bool avecModifier = true;
        bool ligneActiveOuverture = true; // line frame enabled before a key is chosen
        bool commandesCachees = true;     // command frame hidden (else disabled) without a key
        int longueurCle = 8;              // max length of texte0 / texte1
        int longueurLigne = 8;
        QString panneauCle = QStringLiteral("nom");        // objectName of the key's name panel
        QString panneauLigne = QStringLiteral("intitule"); // and of the line value's
        bool imposable = false;   // a dialog that can be opened on an imposed key
        bool listesTriees = true; // Box0 and Box1 keep their items in text order
        // objectNames of the key combo and its hidden box, and of the line's (the dictionary
        // names its table choice Box1 / texte1 and its column Box0 / texte0).
        QString nomBoiteCle = QStringLiteral("Box0");
        QString nomCacheCle = QStringLiteral("texte0");
        QString nomBoiteLigne = QStringLiteral("Box1");
        QString nomCacheLigne = QStringLiteral("texte1");
        bool panneaux = true; // the key's and the line value's name panels shown
    };

    explicit EditeurGrille(QWidget *hote);
    ~EditeurGrille() override;

    // Controls named as the windows name them.
    QGroupBox *Cadre3 = nullptr; // null when the key stands on the window itself
    QLabel *Etiquette0 = nullptr;
    SaisieCode codeCle; // Box0, texte0, panneauCle
    plat::ComboSaisie *Box0 = nullptr;
    QLineEdit *texte0 = nullptr;
    QLabel *panneauCle = nullptr;
    QGroupBox *Cadre1 = nullptr;
    plat::Grille *grille = nullptr;
    SaisieCode codeLigne; // Box1, texte1, panneauLigne
    plat::ComboSaisie *Box1 = nullptr;
    QLineEdit *texte1 = nullptr;
    QLabel *panneauLigne = nullptr;
    QGroupBox *Cadre2 = nullptr; // Mettre à jour, Abandon, Dimension
    QPushButton *Cde_Dim = nullptr;
    // Cde_Mod is null in the association dialogs.

    // The grid row being edited, AucuneLigne when none.
    int ligneChoisie() const { return m_ligneChoisie; }
    bool modeImpose() const { return m_impose; }

    // The Windows decimal separator of the amounts shown.
    static QString sepDecimal();

    // Handlers of the pattern.
    void Box0_Click();
    void Box1_Click();
    void grille_SelChange();
    void Cde_Nouv_Click() override;
    void Cde_Ajout_Click() override;
    void Cde_Mod_Click() override;
    void Cde_Supp_Click() override;
    void Cde_Maj_Click() override;
    void Cde_Aband_Click() override;
    void Cde_Dim_Click();
    void Cde_Quit_Click() override;

protected:
    // Builds the common controls into the host; the window then adds its own line controls to
    // zoneLigne() (between the line combo and the line commands). Call from the constructor.
    void construireEditeur(const Modele &modele);
    QVBoxLayout *zoneLigne() const { return m_zoneLigne; }
    // A line box under a grid column: assistive tools name it by the column's heading (the
    // line combo is column 0's).
    void nommerParColonne(QWidget *boite, int colonne) { m_nommes.append({boite, colonne}); }
    // The load and activation of the pattern (the window calls them from its own).
    void chargerEditeur();
    void activerEditeur();

    // --- hooks
    virtual void remplirListes() = 0; // at each activation
    virtual void lireCle() = 0;       // key lookup (texte0)
    virtual void lireLigne() = 0;     // line lookup (texte1)
    // The key's lines, their values by column (a column without a table column gets Null). By
    // default the key's rows of tableEcrite(), in the order they were written.
    virtual QList<QVariantList> lignesDeLaCle(const QString &cleTrimee);
    // The line code and its panel, then each column's control.
    void viderLigne() override;
    // The columns' widths: by default as the table gives them, the amount pairs by the switch.
    virtual void dimensionnerGrille();
    // Rows replaced by the save: table and key column (the others are the columns').
    virtual QString tableEcrite() const = 0;
    virtual QString colonneCle() const = 0;

    // Where the windows differ from the usual behaviour.
    virtual void apresCleChoisie() {}   // after the grid is loaded
    virtual void avantLectureLigne() {} // before the line lookup of a choice
    // Chosen row: false stops after the row became the selected row (not loaded).
    virtual bool ligneChargeable(int ligne) const;
    void chargerLigne(int ligne) override; // texte1 from the cell, its lookup
    virtual void focusApresChoixRangee();
    virtual void apresAjout(int ligne) { (void)ligne; }        // the line just added
    virtual void apresModification(int ligne) { (void)ligne; } // its cells were replaced
    virtual void avantSuppression(int ligne) { (void)ligne; }
    virtual bool choixRangeesPermis() const { return true; }
    // A chosen row that ligneChargeable() refused (a matched line): after it became the chosen
    // row, before anything else.
    virtual void ligneRefusee(int ligne) { (void)ligne; }
    // The save's writing: the key's rows replaced by the grid's lines, all or nothing (by
    // default in tableEcrite(), one transaction). Throws plat::ErreurBase; the grid then stays.
    virtual void remplacerLignes(const QString &cle);
    // The lines as the save writes them (valeursEcrites() of each line).
    QList<QVariantList> lignesEcrites() const;
    // The key's rows of tableEcrite() deleted and the lines added, on the base given, inside
    // the caller's transaction.
    void ecrireLignes(const plat::Base &b, const QString &cle,
                      const QList<QVariantList> &lignes) const;
    void insererLignes(const plat::Base &b, const QString &cle,
                       const QList<QVariantList> &lignes) const;
    // The line field that takes the focus after the key is chosen, a row chosen and Nouveau.
    virtual QWidget *champLigne() const;
    // The default button after a row is chosen (Enter key switch); null leaves it where it is.
    virtual QPushButton *boutonApresChoixRangee() const { return Cde_Mod; }
    // Imposed key (dialogs): the code handed over; the dialog works on it, locked, when
    // estImposee() says so (by default: when it is not blank).
    virtual QString cleImposee() const { return QString(); }
    virtual bool estImposee(const QString &cleTrimee) const { return !cleTrimee.isEmpty(); }
    // Imposed mode: the dialog is about to close after the save (ecrit) or Abandon.
    virtual void avantFermetureImposee(bool ecrit) { (void)ecrit; }

    // The database the editor works on: by default the main one (BaseNom, BaseConnect).
    virtual plat::Base ouvrirBase() const;

    // The window's load and activation, as its host runs them (FenetreEditeur, DialogueEditeur):
    // by default the pattern's.
    virtual void chargerFenetre() { chargerEditeur(); }
    virtual void activerFenetre() { activerEditeur(); }
    // The host's own parts: close it (a dialog is accepted), give the Enter key to a button.
    void fermerFenetre();
    void definirBoutonDefaut(QPushButton *bouton);

    // --- helpers for the windows
    const plat::Base &base() const { return m_base; }
    QString cle() const; // texte0 trimmed
    // The key's lookup of a project: a blank key becomes one blank; else the key's panel takes
    // the project's title (emptied when there is no such project).
    void lireProjetCle();
    void chargerGrille();
    // Runs f; a database error shows the standard error box. False after an error.
    template <class F> bool surBase(F f);
    QWidget *hote() const { return m_hote; }
    // The first column of every row a query returns (the lists' codes).
    QStringList codes(const QString &sql) const;
    void etatSansCle(); // after a save or Abandon
    // A line check refused (fenetres/controle.h), the focus given as focus() gives it.
    bool refuser(const QString &message, QWidget *champ = nullptr, int style = plat::vbExclamation);
    void focus(QWidget *w);

    QString m_cleImposee;

private:
    void sauver();
    void afficherErreurBase(const plat::ErreurBase &e);
    QWidget *m_hote;
    Modele m_modele;
    plat::Base m_base;
    QVBoxLayout *m_zoneLigne = nullptr;
    int m_ligneChoisie = AucuneLigne;
    bool m_impose = false;
    bool m_cleChargee = false;             // the grid holds the rows of a key
    QString m_cleDesLignes;                // that key, whose rows the save replaces
    QList<QPair<QWidget *, int>> m_nommes; // line boxes named by their column's heading
};

template <class F> bool EditeurGrille::surBase(F f)
{
    try {
        f();
        return true;
    } catch (const plat::ErreurBase &e) {
        afficherErreurBase(e);
        return false;
    }
}

// The two hosts of an editor, mixed in before it: `class Ftarifs : public FenetreEditeur, public
// EditeurTarifs`. An MDI child loads the editor with the window and fills its lists at each
// activation; a modal dialog does both when it is first shown.
class FenetreEditeur : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit FenetreEditeur(QWidget *parent = nullptr) : plat::FenetreFille(parent) {}

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

class DialogueEditeur : public QDialog
{
    Q_OBJECT
public:
    explicit DialogueEditeur(QWidget *parent = nullptr) : QDialog(parent) {}

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_charge = false;
};

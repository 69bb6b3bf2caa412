#pragma once
// What the grid editor and the day sheet share: the lines of one key (a code, or an individual
// and a day) shown in a grid and edited one at a time under it, the commands on the lines and
// on the key, one numbering of the lines, the grid drawn from a table of its columns, the lines
// kept by value beside the grid, the hooks on a line, and the key's rows replaced by the lines
// in one transaction.
//
// Grid rows: 0 the header, 1 a placeholder 1 twip high, lines from row PremiereLigne. A line is
// named by its grid row; AucuneLigne when none is chosen.
//
// Each line keeps its values by column (the store): a line read keeps them as its cells show
// them (amounts to the cent), a line added or modified as the editor's cells give them. The grid
// is drawn from the store and the save writes the store, never the grid's text. A line may keep
// values past the last column: what the window keeps with it without showing it.
#include "fenetres/monnaies.h"
#include "platform/ui/grille.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class Monnaies;
class QCheckBox;
class QLineEdit;
class SaisieCode;
class QPushButton;
class QWidget;

namespace plat {
class Base;
}

class EditeurLignes
{
public:
    static constexpr int PremiereLigne = 2;
    static constexpr int AucuneLigne = 0;

    // A column of the grid: the table column it shows (where the window reads and writes rows
    // by name), its width in twips (1 keeps it out of sight, 0 leaves the grid's), its format, its
    // alignment, for an amount pair the currency of the column (a francs column is followed by its
    // euros twin; the switch shows one of the two), its header, and the line editor's control that
    // holds its value (a box or label, or a code combo's hidden box), if any. Texte: as it stands.
    // Temps: a time as printed ("7,5"). Montant: "# ##0.00" trimmed. MontantMotif: "# ##0.00" as
    // the pattern gives it, with its blank before a short number. Taux: "#,##0.00". Date: a day
    // shown short, kept as an ISO text.
    enum class Format { Texte, Temps, Montant, MontantMotif, Taux, Date };
    enum class Monnaie { Aucune, Francs, Euros };
    struct Colonne
    {
        QString champ;
        int largeur = 0;
        Format format = Format::Texte;
        plat::Grille::Alignement alignement = plat::Grille::Gauche;
        Monnaie monnaie = Monnaie::Aucune;
        QString entete = {};
        QWidget *boite = nullptr;
        const SaisieCode *code = nullptr;
        bool nulSiVide = false; // a text column: an empty value is kept as Null
    };
    // A time column, right-aligned; an amount pair (francs, then euros), right-aligned.
    static Colonne temps(const QString &champ, int largeur, QWidget *boite);
    static QList<Colonne> montants(const QString &francs, const QString &euros, int largeur,
                                   QWidget *boiteFrancs, QWidget *boiteEuros,
                                   Format format = Format::Montant);
    // A value of the column as the grid shows it, nothing for Null.
    static QString afficher(const Colonne &colonne, const QVariant &valeur);
    // The value of a cell the line editor gave: Null for an empty time, amount or date.
    static QVariant valeurDe(const Colonne &colonne, const QString &cellule);
    // The cell of the line editor's control: a text as typed, a time trimmed, an amount in its
    // format, a day typed shown short; the control emptied.
    static QString celluleEditee(const Colonne &colonne);
    static void viderBoite(const Colonne &colonne);

    // The commands on the lines (Ajouter, Modifier, Supprimer, Nouveau), on the key (Mettre à
    // jour, Abandon) and Quitter; Cde_Mod stays null where the window has no Modifier.
    QPushButton *Cde_Ajout = nullptr;
    QPushButton *Cde_Mod = nullptr;
    QPushButton *Cde_Supp = nullptr;
    QPushButton *Cde_Nouv = nullptr;
    QPushButton *Cde_Maj = nullptr;
    QPushButton *Cde_Aband = nullptr;
    QPushButton *Cde_Quit = nullptr;

    virtual ~EditeurLignes() = default;

    // Their handlers.
    virtual void Cde_Ajout_Click() = 0;
    virtual void Cde_Mod_Click() = 0;
    virtual void Cde_Supp_Click() = 0;
    virtual void Cde_Nouv_Click() = 0;
    virtual void Cde_Maj_Click() = 0;
    virtual void Cde_Aband_Click() = 0;
    virtual void Cde_Quit_Click() = 0;

protected:
    // --- the hooks on a line, the same in both bases
    // The window's columns (the day sheet puts its project first and its matching code last).
    virtual QList<Colonne> colonnes() const = 0;
    // The line check of Ajouter and Modifier (sets EtatControle).
    virtual bool controlerLigne() = 0;
    // The editor's line as Ajouter and Modifier put it in the grid: by default each column's
    // cell from its control (a column without one gives an empty cell). A shorter list leaves
    // the last columns of a modified line as they were.
    virtual QStringList ligneEditee() const;
    // The chosen line into the editor's controls.
    virtual void chargerLigne(int ligne) = 0;
    // The editor emptied: by default each column's control.
    virtual void viderLigne();
    // A value chosen for the line's code (after its lookup).
    virtual void apresChoixValeur() {}
    // A cell as the grid shows it: by default the column's value in the column's format.
    virtual QString afficherCellule(int colonne, const QVariantList &ligne) const;

    EditeurLignes() = default;
    EditeurLignes(const EditeurLignes &) = delete;
    EditeurLignes &operator=(const EditeurLignes &) = delete;

    // The commands, as children of their frames, each connected to its handler (contexte owns
    // the connections).
    void creerCommandes(QWidget *lignes, QWidget *cle, QWidget *quitter, bool avecModifier,
                        QObject *contexte);

    // The grid's header, widths and alignments; the amount pairs go to the switch (when given).
    static void dessinerColonnes(plat::Grille *grille, const QList<Colonne> &colonnes,
                                 Monnaies *monnaies);

    // The lines of the grid.
    static int nbLignes(const plat::Grille *grille);
    static QStringList cellules(const plat::Grille *grille, int ligne, int nbColonnes);
    static QStringList colonne(const plat::Grille *grille, int colonne);
    static bool estLigne(const plat::Grille *grille, int ligne);

    // --- the store
    // The grid of the lines and its columns: the grid gets one column each, and its header,
    // widths and alignments (dessinerColonnes, with the switch when there is one).
    void lierLignes(plat::Grille *grille, const QList<Colonne> &colonnes);
    const QList<Colonne> &colonnesLignes() const { return m_colonnes; }
    int nbColonnes() const { return int(m_colonnes.size()); }
    // A line read, its values by column: kept as its cells show them.
    void ajouterLue(const QVariantList &valeurs);
    // A line of the editor's cells: its values taken from them by column.
    void ajouterEditee(const QStringList &cellules);
    // The cells given replace the line's first cells and their values; the others stay.
    void modifierEditee(int ligne, const QStringList &cellules);
    void retirerLigne(int ligne);
    // Every line removed, none chosen.
    void viderLignes();
    // The lines' values in grid order, one line's, one value.
    const QList<QVariantList> &lignes() const { return m_lignes; }
    QVariantList valeursLigne(int ligne) const;
    QVariant valeur(int ligne, int colonne) const;
    QStringList cellulesLigne(int ligne) const;
    // A line's values of the columns the table holds (those with a table column), in order.
    QVariantList valeursEcrites(const QVariantList &ligne) const;
    QStringList champsEcrits() const;
    // The francs/euros switch of the window, when it has one (the amount pairs go to it).
    Monnaies *monnaies() const { return m_monnaies; }
    void setMonnaies(Monnaies *m) { m_monnaies = m; }
    // The switch made for the window (its parent's child) with its two amount boxes in one
    // place, named as given (Monnaies::creerBoites): the boxes and the switch's check box into
    // the window's pointers, the place returned.
    QWidget *creerMontants(QWidget *parent, const QString &nomFrancs, const QString &nomEuros,
                           int longueur, int largeur, QLineEdit *&francs, QLineEdit *&euros,
                           QCheckBox *&voir);

    // The key's rows of `table` (each key column equal to its value) deleted, inside the
    // caller's transaction.
    static void supprimerRangees(const plat::Base &base, const QString &table,
                                 const QStringList &colonnesCle, const QVariantList &cle);
    // The key's rows replaced by the lines, all or nothing: the rows deleted, then ecrire()
    // writing the lines, in one transaction. Throws plat::ErreurBase; the table then keeps the
    // rows it had.
    static void remplacerRangees(const plat::Base &base, const QString &table,
                                 const QStringList &colonnesCle, const QVariantList &cle,
                                 const std::function<void()> &ecrire);

private:
    void ajouter(const QVariantList &valeurs);
    void dessinerLigne(int ligne);
    plat::Grille *m_grille = nullptr;
    QList<Colonne> m_colonnes;
    QList<QVariantList> m_lignes; // of each line, in grid order
    Monnaies *m_monnaies = nullptr;
};

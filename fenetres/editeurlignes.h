#pragma once
// What the grid editor and the day sheet share: the lines of one key (a code, or an individual
// and a day) shown in a grid and edited one at a time under it, the commands on the lines and
// on the key, one numbering of the lines, the grid drawn from a table of its columns, and the
// key's rows replaced by the lines in one transaction.
//
// Grid rows: 0 the header, 1 a placeholder 1 twip high, lines from row PremiereLigne. A line is
// named by its grid row; AucuneLigne when none is chosen.
#include "platform/ui/grille.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class Monnaies;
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
    // by name), its width in twips (1 keeps it out of sight), its format, its alignment, for an
    // amount pair the currency of the column (a francs column is followed by its euros twin;
    // the switch shows one of the two), its header, and the line editor's control that holds
    // its value (a box or label, or a code combo's hidden box), if any.
    enum class Format { Texte, Temps, Montant };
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
    };
    // A time column, right-aligned; an amount pair (francs, then euros), right-aligned.
    static Colonne temps(const QString &champ, int largeur, QWidget *boite);
    static QList<Colonne> montants(const QString &francs, const QString &euros, int largeur,
                                   QWidget *boiteFrancs, QWidget *boiteEuros);
    // A value of the column as the grid shows it: a time as printed ("7,5"), an amount
    // "# ##0.00", nothing for Null.
    static QString afficher(const Colonne &colonne, const QVariant &valeur);
    // The value of a cell the line editor gave: Null for an empty time or amount.
    static QVariant valeurDe(const Colonne &colonne, const QString &cellule);
    // The cell of the line editor's control: a text as typed, a time trimmed, an amount
    // "# ##0.00"; the control emptied.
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
    EditeurLignes() = default;
    EditeurLignes(const EditeurLignes &) = delete;
    EditeurLignes &operator=(const EditeurLignes &) = delete;

    // The commands, as children of their frames, each connected to its handler (contexte owns
    // the connections).
    void creerCommandes(QWidget *lignes, QWidget *cle, QWidget *quitter, bool avecModifier,
                        QObject *contexte);
    // A command button of the window: named, captioned, not taking Enter by itself.
    static QPushButton *bouton(QWidget *parent, const char *nom, const QString &legende);

    // The grid's header, widths and alignments; the amount pairs go to the switch (when given).
    static void dessinerColonnes(plat::Grille *grille, const QList<Colonne> &colonnes,
                                 Monnaies *monnaies);

    // The lines of the grid.
    static int nbLignes(const plat::Grille *grille);
    static QStringList cellules(const plat::Grille *grille, int ligne, int nbColonnes);
    static QStringList colonne(const plat::Grille *grille, int colonne);
    static bool estLigne(const plat::Grille *grille, int ligne);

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
};

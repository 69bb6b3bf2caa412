#pragma once
// Report templates: our own line-oriented text format (docs/modeles.md). Reading checks the
// form only; the names of tables and columns are checked against the database when it runs.
#include "platform/report/erreuredition.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace plat {

// table.colonne as the template writes it.
struct RefChamp
{
    QString table;
    QString colonne;
    bool operator==(const RefChamp &o) const
    {
        return table.compare(o.table, Qt::CaseInsensitive) == 0 &&
               colonne.compare(o.colonne, Qt::CaseInsensitive) == 0;
    }
};

// Columns of one table added up by a row total: `debut` alone, or `debut` to `fin` in the
// table's definition order.
struct PlageTotal
{
    RefChamp debut;
    QString fin;
};

// One piece of a printed line: a text as written, or a field placed where it stands.
struct ElementLigne
{
    enum class Genre {
        Texte,
        Champ,
        Formule,
        Page,
        Pages,
        Date,
        Titre,
        Somme,
        Compte,
        CompteFiches
    };
    Genre genre = Genre::Texte;
    QString texte;           // Texte: the text; Formule: the formula's name
    RefChamp champ;          // Champ, Somme, Compte
    QList<PlageTotal> total; // Champ, Somme, Compte of a row total (champ unused)
    int largeur = -1;        // -1: the value's own length
    QChar alignement;        // '<', '>', '^' or null (default: numbers right, the rest left)
    QString format;          // "# ##0.00", "dd/mm/yyyy" ...; empty: the column's default
};

struct LigneModele
{
    QList<ElementLigne> elements;
};

struct Jointure
{
    bool externe = false; // left join: the main row prints even without a match
    QString table;
    QList<QPair<RefChamp, RefChamp>> egalites;
};

struct CleTri
{
    RefChamp champ;
    bool decroissant = false;
};

struct NiveauGroupe
{
    RefChamp champ;
    bool sautDePage = false; // each group after the first starts a new page
    QList<LigneModele> entete;
    QList<LigneModele> pied;
};

struct FormuleModele
{
    QString nom;    // as declared
    QString defaut; // value printed when the request gives none
};

struct Modele
{
    QString chemin;
    QString titre;
    bool paysage = false;
    QString base; // database read when the request names none ("" = none)
    QString connect;
    QString table; // main table
    QList<Jointure> jointures;
    QList<CleTri> tris;
    QList<NiveauGroupe> groupes; // outermost first
    QList<FormuleModele> formules;
    QList<LigneModele> entete, entetePage, detail, piedPage, pied;

    QStringList tables() const; // main table then joined tables, as written
    const FormuleModele *formule(const QString &nom) const; // case-insensitive
};

// Reads and checks a template file (UTF-8, or Windows-1252 when not valid UTF-8).
// Throws ErreurEdition 9001 (missing), 9002 (unreadable), 9003 (outside the format).
Modele lireModele(const QString &chemin);
// The same from a text (chemin only names it in messages).
Modele lireModeleTexte(const QString &texte, const QString &chemin);

// Page of the text grid: columns and lines of an A4 page in the template's orientation.
constexpr int ColonnesPortrait = 96;
constexpr int LignesPortrait = 66;
constexpr int ColonnesPaysage = 140;
constexpr int LignesPaysage = 45;

} // namespace plat

#pragma once
// The rows of a selection condition (column, operator, one or two values, connector to the next
// row) without widgets: what the selection dialog Rexpr shows, built into the condition text
// that the query windows keep and store, and that text read back into rows. Building and
// reading are each the inverse of the other for every condition that building writes.
//
// The condition text is the dialect of platform/db/condition.h; the queries run it only
// through plat::requeteSelection, never as SQL text.
#include "platform/db/base.h"
#include <QString>
#include <QVector>

namespace selection {

constexpr int NombreLignes = 5;

// A column of the selected table: its name as stored, its label from the dictionary, its type.
struct Colonne
{
    QString nom;
    QString libelle;
    plat::TypeChamp type = plat::TypeChamp::Nombre;
};

// The columns of a table in the order of its definition, labels from dico. Throws plat::ErreurBase.
QVector<Colonne> colonnesTable(const plat::Base &b, const QString &table);
// Position of a column by its trimmed name, without regard to case; -1 when unknown.
int indexColonne(const QVector<Colonne> &colonnes, const QString &nom);

struct Ligne
{
    QString colonne;    // name as stored
    QString operateur;  // "égal à", "comme", "entre" ...
    QString valeur1;    // values as shown (dates day first, numbers with the decimal comma)
    QString valeur2;    // "entre" only
    QString connecteur; // "ET", "OU" or "": joins this row to the next

    bool operator==(const Ligne &) const = default;
};

// The condition values of a row (the literals written into the condition). valide is false
// when a value typed cannot be written for its column (not a number, not a date, a yes/no
// other than Vrai/Faux); vide when a value needed is blank.
struct Litteraux
{
    QString valeur1, valeur2;
    bool valide = true;
    bool vide = false;
};
Litteraux litteraux(const Ligne &l, plat::TypeChamp type);

struct Expression
{
    QString condition; // " AND " / " OR " between rows; "(col Between a And b)"
    QString lisible;   // " ET " / " OU " between rows; "(libellé entre v1 et v2)"
    int lignes = 0;    // rows taken, from the first
    int fautive = -1;  // first row left out because a value typed cannot be written
};

// Rows are taken from the first while each is complete (a known column, an operator of its
// type, its values written) and the row above ends with a connector; the first row that is
// not ends the expression. A row with a blank value is left out rather than written half.
Expression construire(const QVector<Ligne> &lignes, const QVector<Colonne> &colonnes);

struct Lecture
{
    QVector<Ligne> lignes; // the rows read, from the first
    bool complete = false; // the whole text was read (false: reading stopped at a token)
};

// Reads a condition written by construire() back into rows: text values read whole between
// their quotes (a doubled quote is one quote; the star that "comme" adds is dropped, any
// other star kept), dates only when valid, yes/no True/False, numbers with a point. Reading
// stops at the first token that does not fit (an unknown column, an operator its type does
// not have, a sixth row ...), keeping the rows read. A blank text reads no row.
Lecture analyser(const QString &condition, const QVector<Colonne> &colonnes);

} // namespace selection

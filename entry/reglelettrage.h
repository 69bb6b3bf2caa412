#pragma once
// The rules of the matching window, without widgets: which stored lines a filter offers, how a
// grid line is built from a stored row and written back, what a line adds to the balance, the
// marking of a line, the carry-forward pair that balances a matching and the balanced test.
//
// A grid line is the list of its cells, as the window shows them (amounts "# ##0.00", dates
// "dd/mm/yyyy", the code in its own cell). The three kinds of lines have their own columns:
//   time (travailler):        individu, date, temps, tarif, tarif euro, montant, montant euro,
//                             code, tâche, donneur
//   disbursements (debourser): individu, date, type de frais, libellé, montant, montant euro,
//                             document, sous-traitant, code
//   operations (operations):  pièce, société, date, type, libellé, temps, texte, montant,
//                             montant euro, tarif, tarif euro, code
#include "platform/values/currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QSqlRecord;

namespace lettrage {

enum class Filtre { NonLettrees, Lettrees, Toutes };
enum class Sorte { Temps, Debours, Operations };

// Whether a stored code (Null, blank or a letter) is offered by the filter for the chosen code:
// "Non lettrées" a Null or blank one, "Lettrées" one equal, trimmed, to the code, "Toutes" any.
bool offerte(Filtre filtre, const QVariant &lettrage, const QString &code);

// What stands for each kind of line, picked by kind.
template <class T>
const T &selonSorte(Sorte s, const T &temps, const T &debours, const T &operations)
{
    switch (s) {
    case Sorte::Temps:
        return temps;
    case Sorte::Debours:
        return debours;
    case Sorte::Operations:
        break;
    }
    return operations;
}

// Grid layout of a kind of line.
int nbColonnes(Sorte s);
int colonneCode(Sorte s);
int colonneFrancs(Sorte s);
int colonneEuros(Sorte s);
// The label looked up beside the code of the type (disbursements and operations; -1 for time).
int colonneLibelle(Sorte s);
int colonneType(Sorte s);
// The last column highlighted by a selection (the hidden columns after it are not).
int derniereColonneSurlignee(Sorte s);
QString table(Sorte s);

// Balance of the marked lines, in both currencies.
struct Solde
{
    plat::Currency francs;
    plat::Currency euros;
    // The balance of the currency shown is zero (the other one is not looked at).
    bool equilibre(bool francsAffiches) const;
    const plat::Currency &affiche(bool francsAffiches) const
    {
        return francsAffiches ? francs : euros;
    }
};

// What a line adds to the balance, read back from its cells as shown (to the cent): time and
// disbursement lines count as they are; an operation line as it is when its type adds
// (`ajoute`), negated otherwise. A blank or unreadable amount counts for nothing.
Solde contribution(Sorte s, const QStringList &cellules, bool ajoute);

// Marks or unmarks a line: a line whose code cell, trimmed, is not blank is unmarked (cell
// cleared, contribution subtracted), else marked with the code (contribution added). A line
// carrying another code is thus unmarked, never re-marked in one step.
void basculer(Sorte s, QStringList &cellules, const QString &code, bool ajoute, Solde &solde);

// The two lines that balance a matching (operations grid): the first, marked with the code,
// brings the balance of the marked lines to zero; the second, unmatched, carries the same
// amount forward. Both have the generated type, today's date and "Report au " + today. The
// pair is signed by the type's `ajoute`, so the marked lines balance exactly whatever it is.
struct Generation
{
    QString type;    // the generated type, trimmed (as the code table holds it)
    QString libelle; // its label, blank when the type has no row
    bool ajoute = true;
    QString societe; // company of the project's client, blank when not found
    QDate jour;
    QString code;
    QString sepDate = QStringLiteral("/");
};
struct Report
{
    QStringList lettree;
    QStringList reportee;
};
Report equilibrer(const Solde &solde, const Generation &g);

// The cells of a stored row (Null values as blank cells). The label cell is left blank: the
// window looks it up.
QStringList cellules(Sorte s, const QSqlRecord &ligne, const QString &sepDate);

// Column written and its value, for one grid line of the chosen project. `lu` is the row as
// it was loaded (empty for a line the window added): a blank text cell writes back a Null that
// was read as Null; a blank code writes a blank code; blank dates, amounts and numbers write
// Null, except the time and rates of an operation line, written as 0.
struct Valeur
{
    QString colonne;
    QVariant valeur;
};
QList<Valeur> valeursEcrites(Sorte s, const QStringList &cellules, const QString &projet,
                             const QSqlRecord &lu, const QString &sepDate);

} // namespace lettrage

/*
 * Rules for matching lines of three kinds (time, disbursements, operations), working on texts and
 * records without touching a widget or running a query. disposition() describes the grid columns
 * of each kind, and everything else relies on it. cellules() turns a record into a grid row,
 * basculer() marks or unmarks a row while keeping the balance, and valeursEcrites() turns the row
 * back into values to save. equilibrer() builds the two operation lines that bring a balance to
 * zero and carry it forward. Reading and writing a row must use the same date separator.
 */
#include "entry/reglelettrage.h"
#include "commun/montants.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QSqlRecord>

namespace lettrage {

namespace {

// How a column is shown in its cell and written back.
enum class Genre {
    Texte,        // as stored
    TexteRogne,   // as stored, written trimmed
    Date,         // "dd/mm/yyyy"
    Nombre,       // plain print of the full value; blank writes Null
    NombreOuZero, // the same; blank writes 0
    Montant,      // "# ##0.00", written to the cent
    OuiNon,       // "Vrai" / "Faux"
    Code,         // the matching code; blank writes a blank code
    Libelle,      // looked up by the window, not a column of the table
};

struct Champ
{
    // Empty for a Libelle, so code that goes through the columns must test the genre before using
    // the name.
    const char *colonne;
    Genre genre;
};

struct Disposition
{
    const char *table;
    QList<Champ> champs; // one per grid column, in order
    // Positions in champs, counted from 0, to be shifted when a column is inserted before them; -1
    // means the kind has no such column.
    int code, francs, euros, libelle, type, surlignee;
};

const Disposition &disposition(Sorte s)
{
    // The rates at 3 and 4 are shown but never counted; the balance uses the amounts at 5 and 6.
    static const Disposition temps{"travailler",
                                   {{"individu", Genre::TexteRogne},
                                    {"date_travail", Genre::Date},
                                    {"temps_travail", Genre::Nombre},
                                    {"tarif_travail", Genre::Montant},
                                    {"tarif_euro", Genre::Montant},
                                    {"montant_travail", Genre::Montant},
                                    {"Mnt_Euro", Genre::Montant},
                                    {"lettrage", Genre::Code},
                                    {"TACHE", Genre::Texte},
                                    {"donneur", Genre::Texte}},
                                   7,
                                   5,
                                   6,
                                   -1,
                                   -1,
                                   6};
    // The label at 3 belongs to the type at 2 and keeps its place in the row although the table
    // has no column for it.
    static const Disposition debours{"debourser",
                                     {{"individu", Genre::Texte},
                                      {"date_debours", Genre::Date},
                                      {"type_de_frais", Genre::Texte},
                                      {"", Genre::Libelle},
                                      {"montant_debours", Genre::Montant},
                                      {"debours_euro", Genre::Montant},
                                      {"no_document", Genre::Texte},
                                      {"sous_traitant", Genre::OuiNon},
                                      {"lettrage", Genre::Code}},
                                     8,
                                     4,
                                     5,
                                     3,
                                     2,
                                     7};
    // equilibrer() builds its rows by hand in this order, so any change here must be made there
    // too. The highlight runs through the code column, while for the other two kinds it stops just
    // before it.
    static const Disposition operations{"operations",
                                        {{"no_piece", Genre::Texte},
                                         {"societe", Genre::Texte},
                                         {"date_operation", Genre::Date},
                                         {"type_operation", Genre::Texte},
                                         {"", Genre::Libelle},
                                         {"temps_operation", Genre::NombreOuZero},
                                         {"texte_operation", Genre::Texte},
                                         {"mnt_operation", Genre::Montant},
                                         {"Mnt_Euro", Genre::Montant},
                                         {"tarif_operation", Genre::NombreOuZero},
                                         {"tarif_euro", Genre::NombreOuZero},
                                         {"lettrage", Genre::Code}},
                                        11,
                                        7,
                                        8,
                                        4,
                                        3,
                                        11};
    return selonSorte(s, temps, debours, operations);
}

QString afficher(Genre g, const QVariant &v, const QString &sepDate)
{
    // Leaving a Null blank rather than printing 0 lets ecrire() give back a Null for dates, plain
    // numbers and amounts.
    if (v.isNull())
        return QString();
    switch (g) {
    case Genre::Date: {
        const auto d = plat::lireDateIso(v.toString());
        // A date that cannot be read is shown as stored, not hidden.
        return d ? plat::dateCourte(*d, sepDate) : plat::Trim(v.toString());
    }
    case Genre::Nombre:
    case Genre::NombreOuZero:
        return saisie::imprimer(plat::Currency::fromVariant(v));
    case Genre::Montant:
        // The cell holds only cents, and saving reads the cell: a stored 12.346 is shown as 12.35
        // and written back as 12.35.
        return saisie::formater(plat::Currency::fromVariant(v));
    case Genre::OuiNon:
        // Anything but zero is true, so 1 and -1 both show "Vrai"; saving then writes -1.
        return plat::Currency::fromVariant(v).isZero() ? QStringLiteral("Faux")
                                                       : QStringLiteral("Vrai");
    case Genre::Libelle:
        return QString();
    case Genre::Texte:
    case Genre::TexteRogne:
    case Genre::Code:
        break;
    }
    return v.toString();
}

// The value a cell writes back; a cell that does not read back keeps the value loaded.
QVariant ecrire(Genre g, const QString &cellule, const QVariant &lu, const QString &sepDate)
{
    const bool blanc = plat::Trim(cellule).isEmpty();
    switch (g) {
    case Genre::Texte:
        // An empty cell stays Null only if the column was Null; if it held text, the user has
        // cleared it and an empty string is written.
        return cellule.isEmpty() && lu.isNull() ? QVariant() : QVariant(cellule);
    case Genre::TexteRogne:
        return blanc && lu.isNull() ? QVariant() : QVariant(plat::Trim(cellule));
    case Genre::Code:
        // Never writes Null; offerte() treats a Null and a blank code alike, as unmatched.
        return blanc ? QStringLiteral("") : cellule;
    case Genre::Date: {
        if (blanc)
            return QVariant();
        const auto d = plat::lireDate(cellule, sepDate);
        return d ? QVariant(plat::dateIso(*d)) : lu;
    }
    case Genre::Nombre:
    case Genre::NombreOuZero:
    case Genre::Montant: {
        // A blank must be settled before parsing, otherwise it could not be told from unreadable
        // text, which keeps the loaded value.
        if (blanc)
            return g == Genre::NombreOuZero ? plat::Currency().toVariant() : QVariant();
        const auto m = plat::Currency::fromText(cellule);
        return m ? m->toVariant() : lu;
    }
    case Genre::OuiNon:
        if (cellule == QLatin1String("Vrai"))
            return -1;
        if (cellule == QLatin1String("Faux"))
            return 0;
        return lu;
    case Genre::Libelle:
        break;
    }
    return lu;
}

plat::Currency montant(const QStringList &cellules, int colonne)
{
    // A column the row lacks and a text that is not a number both count as 0.
    return plat::Currency::fromText(cellules.value(colonne)).value_or(plat::Currency());
}

} // namespace

bool offerte(Filtre filtre, const QVariant &lettrage, const QString &code)
{
    const QString lu = lettrage.isNull() ? QString() : plat::Trim(lettrage.toString());
    switch (filtre) {
    case Filtre::NonLettrees:
        return lu.isEmpty();
    case Filtre::Lettrees:
        // Without the first test, a blank code would select the unmatched lines. Both sides are
        // trimmed, so "A " finds "A".
        return !lu.isEmpty() && lu == plat::Trim(code);
    case Filtre::Toutes:
        break;
    }
    return true;
}

int nbColonnes(Sorte s)
{
    return int(disposition(s).champs.size());
}
int colonneCode(Sorte s)
{
    return disposition(s).code;
}
int colonneFrancs(Sorte s)
{
    return disposition(s).francs;
}
int colonneEuros(Sorte s)
{
    return disposition(s).euros;
}
// Gives -1 for time lines, as colonneType() does, so test the result before using it as an index.
int colonneLibelle(Sorte s)
{
    return disposition(s).libelle;
}
int colonneType(Sorte s)
{
    return disposition(s).type;
}
int derniereColonneSurlignee(Sorte s)
{
    return disposition(s).surlignee;
}
QString table(Sorte s)
{
    return QString::fromLatin1(disposition(s).table);
}

bool Solde::equilibre(bool francsAffiches) const
{
    // Only the currency on view has to reach zero: with 0.00 francs and 0.01 euros the balance
    // counts as level while francs are shown.
    return affiche(francsAffiches).isZero();
}

Solde contribution(Sorte s, const QStringList &cellules, bool ajoute)
{
    Solde c{montant(cellules, colonneFrancs(s)), montant(cellules, colonneEuros(s))};
    // ajoute matters for operations alone: 100.00 of a type that does not add counts as -100.00,
    // while a time line counts as 100.00 either way.
    if (s == Sorte::Operations && !ajoute)
        c = {-c.francs, -c.euros};
    return c;
}

// Toggles one row: from a balance of 0, marking a line of 100.00 gives 100.00 and a second call
// returns to 0. That holds only if ajoute is the same both times. The code must not be blank, or
// the row would still look unmarked and be added again.
void basculer(Sorte s, QStringList &cellules, const QString &code, bool ajoute, Solde &solde)
{
    const int col = colonneCode(s);
    // A short row is padded first, because at(col) requires the column to exist.
    while (cellules.size() < nbColonnes(s))
        cellules << QString();
    const Solde c = contribution(s, cellules, ajoute);
    // Any code is cleared, not just the one being worked with.
    if (!plat::Trim(cellules.at(col)).isEmpty()) {
        cellules[col].clear();
        solde.francs -= c.francs;
        solde.euros -= c.euros;
    } else {
        cellules[col] = code;
        solde.francs += c.francs;
        solde.euros += c.euros;
    }
}

Report equilibrer(const Solde &solde, const Generation &g)
{
    // With a type that adds, the marked line carries the balance negated; with one that
    // counts against, the balance itself (it is then negated in the balance).
    const plat::Currency francs = g.ajoute ? -solde.francs : solde.francs;
    const plat::Currency euros = g.ajoute ? -solde.euros : solde.euros;
    const QString jour = plat::dateCourte(g.jour, g.sepDate);
    // Twelve cells in the column order of the operations table, blank where the carried line has
    // nothing to say.
    auto ligne = [&](const plat::Currency &f, const plat::Currency &e, const QString &code) {
        return QStringList{QString(),
                           g.societe,
                           jour,
                           g.type,
                           g.libelle,
                           QString(),
                           QStringLiteral("Report au ") + jour,
                           saisie::formater(f),
                           saisie::formater(e),
                           QString(),
                           QString(),
                           code};
    };
    // The first line carries the code and closes this matching; the second has opposite amounts
    // and no code, so the balance stays open for a later one. Together they add up to zero.
    return {ligne(francs, euros, g.code), ligne(-francs, -euros, QString())};
}

QStringList cellules(Sorte s, const QSqlRecord &ligne, const QString &sepDate)
{
    QStringList c;
    // A label still takes an empty cell, which keeps the later columns at their positions.
    for (const Champ &ch : disposition(s).champs)
        c << (ch.genre == Genre::Libelle
                  ? QString()
                  : afficher(ch.genre, ligne.value(QString::fromLatin1(ch.colonne)), sepDate));
    return c;
}

QList<Valeur> valeursEcrites(Sorte s, const QStringList &cellules, const QString &projet,
                             const QSqlRecord &lu, const QString &sepDate)
{
    // The project is not a grid column, so it is added here from the argument.
    QList<Valeur> v{{QStringLiteral("projet"), projet}};
    const QList<Champ> &champs = disposition(s).champs;
    for (int i = 0; i < champs.size(); ++i) {
        const Champ &ch = champs.at(i);
        if (ch.genre == Genre::Libelle)
            continue;
        const QString col = QString::fromLatin1(ch.colonne);
        // lu should be the record the row was loaded from, as it supplies the value kept when a
        // cell cannot be read. A column it lacks behaves like a Null.
        v.append({col, ecrire(ch.genre, cellules.value(i), lu.value(col), sepDate)});
    }
    return v;
}

} // namespace lettrage

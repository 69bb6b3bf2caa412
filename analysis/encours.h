#pragma once
// The work-in-progress export, without widgets: which rows of a project are written (the row
// filter) and what each line holds (the column table, the currency choice, the company-level
// client column). Format of the file: docs/formats-export.md.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace encours {

enum class Niveau { Projet, Donneur, Societe };
enum class Monnaie { Francs, Euros, LesDeux };
enum class Genre { Temps, Debours, Operation };

// The twelve columns, in the order they are written.
enum Colonne {
    CDate,
    CProjet,
    CIntitule,
    CBudget,
    CIndividu,
    CNom,
    CType,
    CTemps,
    CTaux,
    CNature1,
    CAutres,
    CLettre,
    NbColonnes
};
using Colonnes = std::array<bool, NbColonnes>;

// "Opérations non lettrées" (toutes false) or every row dated from `du` to `au`, both included.
struct Periode
{
    bool toutes = false;
    QDate du, au;
};

// The period as typed. In the period mode both dates must be dates in the day-first form with
// the date separator, else `message` gets the day sheets' format message and nothing is returned.
std::optional<Periode> lirePeriode(bool toutes, const QString &du, const QString &au,
                                   const QString &sepDate, QString *message = nullptr);

// One row read, with what its look-ups gave.
struct Ligne
{
    Genre genre = Genre::Temps;
    QString donneur; // the project's client (trimmed), written at the company level
    QString projet;
    QVariant intitule, budgetF, budgetE;
    QVariant date;
    QVariant individu;          // time and disbursement rows
    bool individuConnu = false; // the individual has a row in `individus`
    QVariant nomIndividu, societeIndividu;
    QVariant temps, tarifF, tarifE, montantF, montantE;
    QVariant lettrage;
    QVariant societe;       // operation rows: the row's company
    QVariant typeCode;      // operation rows: the type, Null when none
    bool typeConnu = false; // the type has a row in `typop`
    QVariant typeLibelle, typeNature;
    bool ajoute = true;
};

// Whether the row is written for the company shown.
bool retenue(const Ligne &l, const Periode &p, const QString &societe);

// The column titles. termes: project word, client word, individual word.
QStringList titres(const Colonnes &c, Niveau n, Monnaie m, const QString &termeProjet,
                   const QString &termeDonneur, const QString &termeIndividu,
                   const QString &nature1);
// The column-title line as written: every title followed by a tab, except "Lettre", which ends
// the line without one.
QString ligneTitres(const QStringList &titres);

// The fields of a written line.
QStringList champs(const Ligne &l, const Colonnes &c, Niveau n, Monnaie m, const QString &nature1);

} // namespace encours

#pragma once
// The time export without its window: the periods of an individual's sheets, a sheet row to its
// time file line, and a period's time lines for the main database with their rates.
#include "commun/echanges.h"
#include "commun/regletarif.h"
#include "platform/db/base.h"
#include "platform/values/currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>

namespace exporttemps {

// A period: a month (from its first day, dated its last day) or a week (its Monday).
struct Periode
{
    bool hebdo = false;
    QDate debut; // first of the month, or the Monday
    QDate date;  // the date the time is written at: the month's last day, or the Monday
};
Periode periodeMois(const QDate &premier);
Periode periodeSemaine(const QDate &lundi);

// The entries of the period list: "Février 2024" for a month, "04/03/2024" for a week.
QString textePeriode(const Periode &p);
// An entry read back: a month name of the list, a blank and a numeric year from 1901 (month),
// or a date dd/mm/yyyy (week); nullopt for anything else.
std::optional<Periode> lirePeriode(const QString &entree, bool hebdo);

// The periods holding rows of the individual's sheets (monthly or weekly), in date order.
QList<Periode> periodesSaisies(const plat::Base &locale, const QString &individu, bool hebdo);

// The proposed name of the time file: the first 4 characters of the trimmed code, then yymm
// (month) or yymmdd (week), ".tps": "PMAR2402.tps", "CPET240304.tps".
QString nomFichierTemps(const QString &individu, const Periode &p);

// A row of the period's sheet: its project, its task (weekly) and its values: the 31 days of
// a month, or the week's total alone.
struct LigneFeuille
{
    QString projet;
    QString tache;
    QList<plat::Currency> valeurs;
    plat::Currency total() const;
};
// The individual's rows of the period, sorted by project and task: the month's rows with their
// 31 days, or the week's rows each with the total of its seven days.
QVector<LigneFeuille> lignesPeriode(const plat::Base &locale, const QString &individu,
                                    const Periode &p);

// A sheet row as its time file line: the date dd/mm/yyyy with the date separator, one blank as
// a month's task, the numbers by the plain print with the decimal separator, a week's total
// followed by thirty "0".
LigneTemps ligneTemps(const QString &individu, const Periode &p, const LigneFeuille &l,
                      const SeparateursEchange &s = {});

// The period's time file, whole or not at all (the former file kept); false and a French
// message in *erreur.
bool ecrireFichierTemps(const QString &chemin, const QString &individu, const Periode &p,
                        const QVector<LigneFeuille> &lignes, const SeparateursEchange &s,
                        QString *erreur);

// A time line of the main database.
struct TempsTravail
{
    QString individu;
    QDate date;
    QString projet;
    QString donneur; // the project's client, one blank when it has none
    QString tache;   // "DIVERS" for a month
    plat::Currency temps;
    Valorisation v;
};
// The period's time lines, one per sheet row whose total is not 0, valued by the rate rule:
// the individual-project pair when its franc rate is set, else the usual pair (a Null usual
// rate counts 0). Throws plat::ErreurBase when the individual is not in the main database or
// a set franc rate of the pair lacks its euro rate.
QVector<TempsTravail> tempsTravail(const plat::Base &principale, const QString &individu,
                                   const Periode &p, const QVector<LigneFeuille> &lignes);

// Time of the individual already at that date in the main database.
bool tempsExistants(const plat::Base &principale, const QString &individu, const QDate &date);
// Writes every line in one transaction, the existing time looked for again inside it; false
// (nothing written) when time exists at that date. Throws plat::ErreurBase, nothing written.
bool ecrireTempsTravail(const plat::Base &principale, const QString &individu, const QDate &date,
                        const QVector<TempsTravail> &lignes);

} // namespace exporttemps

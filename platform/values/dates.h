#pragma once
// Dates as typed, shown, stored and put into SQL.
#include <QDate>
#include <QString>
#include <optional>

namespace plat {

// Day first: day, separator, month, separator, year of four digits ("25/12/1998", "1-2-2000",
// "25.12.1998"; separators '/', '-', '.' or the one given, both the same), blanks around it
// allowed. An impossible date (31/02/2000), a two-digit year, a missing part or any other
// character: nullopt.
std::optional<QDate> lireDate(const QString &texte, const QString &sepDate = QStringLiteral("/"));
inline bool estDate(const QString &texte, const QString &sepDate = QStringLiteral("/"))
{
    return lireDate(texte, sepDate).has_value();
}

// The short form "dd/mm/yyyy" with the separator given; "" for an invalid date.
QString dateCourte(const QDate &d, const QString &sepDate = QStringLiteral("/"));

// SQL date literal "#mm/dd/yyyy#" of the condition dialect.
QString litteralDateSql(const QDate &d);

// Storage text 'YYYY-MM-DD' and back (a time part after the date is ignored on reading).
QString dateIso(const QDate &d);
std::optional<QDate> lireDateIso(const QString &texte);

// Day of the week, Sunday = 1 .. Saturday = 7 (as the original numbers them).
int jourSemaine(const QDate &d);
// Week of the year with weeks starting on Sunday, week 1 being the one of 1 January.
int semaineDeLAnnee(const QDate &d);
int joursDansMois(int annee, int mois);

} // namespace plat

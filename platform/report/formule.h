#pragma once
// The report engine's formula language.
//
// Selection formula: conditions joined by "and" (any case); a condition is a field
// {table.colonne} followed by "= value" or "in low to high" (both bounds included); a value is
// a text between single quotes (a quote inside is doubled) or a date Date (yyyy, mm, dd).
// A blank formula selects every record. Anything else is refused (ErreurEdition 9010 to 9013);
// the formula becomes a SQL condition whose values are all '?' parameters.
//
// Named formula: "name = 'text'" or "name = number"; a blank entry means "no value given".
#include "platform/db/base.h"
#include "platform/report/erreuredition.h"
#include <QDate>
#include <QList>
#include <functional>
#include <optional>

namespace plat {

// A text as a literal of the formula language: 'O''Neil'.
QString texteFormule(const QString &valeur);
// A date as the formula language writes it: Date (2024, 03, 01).
QString dateFormule(const QDate &date);

// A field of the formula, with its names as the database stores them.
struct ChampFormule
{
    QString table;
    QString colonne;
    TypeChamp type = TypeChamp::Texte;
};

// Resolves {table.colonne} to stored names; throws ErreurEdition (9011, 9012) when unknown.
using ResolveurChamp = std::function<ChampFormule(const QString &table, const QString &colonne)>;

struct ConditionEdition
{
    QString sql;         // empty for a blank formula
    QVariantList params; // texts, and dates as ISO 'yyyy-MM-dd' texts (the stored form)
};

ConditionEdition traduireFormule(const QString &formule, const ResolveurChamp &resoudre);

struct FormuleNommee
{
    QString nom;
    QString valeur; // the text without its quotes, or the number as written
};

// Reads one entry of the named-formula list; std::nullopt for a blank entry. Throws 9014.
std::optional<FormuleNommee> lireFormuleNommee(const QString &entree);

} // namespace plat

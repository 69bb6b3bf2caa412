#pragma once
// Creation of the suite's three databases (main, analysis, timesheet), empty or with the demo firm.
#include <QDate>
#include <QString>
#include <optional>

namespace schema {

enum class Type { Principale, Analyse, Rapport };

// Creates the database `fichier`, which must not exist yet, in one transaction; with `demo` it
// also loads the demo firm (main and timesheet databases; the analysis database stays empty).
// On failure nothing is left behind, false is returned and *erreur (when given) says why in French.
bool creerBase(Type type, const QString &fichier, bool demo, QString *erreur);

// Same, the demo's dates reckoned from `reference` (today when it is null) so that a test can
// fix them.
bool creerBase(Type type, const QString &fichier, bool demo, QString *erreur,
               const QDate &reference);

// "main", "analyse", "rapport" (any case); nothing for another name.
std::optional<Type> typeDepuisNom(const QString &nom);

// The name typeDepuisNom() reads back.
QString nomDuType(Type type);

} // namespace schema

#pragma once
// The pieces the main database's query windows build their descriptions from alike.
#include "fenetres/fenetrerequete.h"

namespace requetes {

// An amount that follows the currency option: `francs` and its euros twin `euros`, with the
// title of each.
ColonneRequete montant(const QString &legende, const QString &francs, const QString &euros,
                       const QString &titreFrancs, const QString &titreEuros,
                       const QString &recherche = {},
                       const QString &manquant = QStringLiteral(" "));

// A query on the rows term n names: titled "Requêtes sur <term>" when the terms are
// customised, else `titre`; a query file of another table told "Cette requête ne concerne pas
// les <term, else `rangees`>".
void nommer(DescriptionRequete &d, int n, const QString &titre, const QString &rangees);

// The lookup of `table` (named after it) by the codes `cles`, of the same names in the row.
RechercheRequete parCodes(const QString &table, const QStringList &cles);

} // namespace requetes

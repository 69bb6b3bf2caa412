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

// The lookup of `table` (named after it) by the codes `cles`, of the same names in the row.
RechercheRequete parCodes(const QString &table, const QStringList &cles);

} // namespace requetes

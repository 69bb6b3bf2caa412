#pragma once
// What the sheet's printing (Eedrappo) and its export (Export) are opened on through the
// registry: the individual's first name and name as the sheet shows them, and the individual's
// company. Each of the two windows hands them over in ExprRequete and ExprSelection, which it
// reads as it opens.
#include "fenetres/entrees.h"

namespace entreesFeuille {

inline const QString Individu = QStringLiteral("individu");
inline const QString Societe = QStringLiteral("societe");

// ExprRequete := the individual, ExprSelection := the company (empty when not given).
void remettre(const Entrees &entrees);

} // namespace entreesFeuille

#pragma once
// Money as the day sheets handle it: the texts of their boxes and cells turned into money,
// printed back, converted into the other currency, and totalled.
#include <QString>
#include <QStringList>
#include <QVariant>
#include "platform/values/currency.h"

namespace saisie {

bool numerique(const QString &texte);
// Money of a numeric text (0 for any other text).
plat::Currency monnaie(const QString &texte);
// Money of a stored value (0 for Null).
plat::Currency monnaie(const QVariant &valeur);
// "# ##0.00", without the blank the pattern leaves before a short number
QString formater(const plat::Currency &m);
// As the platform prints a money value, trimmed, without grouping ("7,5").
QString imprimer(const plat::Currency &m);

// Twin of an amount typed in one currency: euros = francs / taux, francs = euros * taux, exact
// to the cent (platform/values/jumeau.h), "# ##0.00", trimmed. Without a usable rate (empty, not numeric or zero)
// there is no conversion and the twin is empty.
QString jumeau(const QString &saisie, const QString &tauxEuro, bool versEuros);

// Sum of the numeric texts of a column; empty cells count for nothing.
plat::Currency totaliser(const QStringList &cellules);

} // namespace saisie

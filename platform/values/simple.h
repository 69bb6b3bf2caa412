#pragma once
// Single-precision conversions, in real float arithmetic as the original did them: the twin of
// a typed amount (euros = francs / rate, francs = euros x rate).
#include "platform/values/currency.h"
#include <QString>
#include <optional>

namespace plat {

// Val of the text, then converted to single precision.
float versSimple(const QString &texte);

// The rate as a usable single-precision divisor: nullopt when the text is empty, not numeric
// or zero.
std::optional<float> tauxSimple(const QString &tauxEuro);

// The twin of a typed amount, computed in float and shown "# ##0.00" trimmed:
// 100 francs at 6.55957 -> "15,24"; 100 euros -> "655,96". "" when the typed text is empty or
// not numeric, or the rate is empty, not numeric or zero (no conversion then).
QString convertirJumeau(const QString &saisie, const QString &tauxEuro, bool versEuros,
                        const QString &sepDecimal = QStringLiteral(","));

// The same twin as money: the float result rounded to two decimals through its "# ##0.00"
// text; nullopt when there is no conversion.
std::optional<Currency> convertirJumeau(const Currency &montant, const QString &tauxEuro, bool versEuros);

} // namespace plat

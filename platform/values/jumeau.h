#pragma once
// The francs/euros twin of an amount: euros = francs / rate, francs = euros x rate, computed
// exactly in decimal from the amount and the rate as they are written (the rate of the
// settings, "6,55957"), and rounded half away from zero to the cent. So 42,67 F -> 6,50 EUR and
// 1 000 000 F -> 152 449,02 EUR, where a binary float would give 6,51 and 152 449,00.
#include "platform/values/currency.h"
#include <QString>
#include <optional>

namespace plat {

// The rate as written, when it can convert: nullopt when it is empty, not numeric or zero.
bool tauxUtilisable(const QString &tauxEuro);

// The twin as money; nullopt when there is no conversion (no usable rate).
std::optional<Currency> convertirJumeau(const Currency &montant, const QString &tauxEuro,
                                        bool versEuros);

// The twin of a typed amount, shown "# ##0.00" and trimmed: 100 francs at 6.55957 -> "15,24";
// 100 euros -> "655,96". "" when the typed text is empty or not numeric, or the rate is not
// usable (no conversion then).
QString convertirJumeau(const QString &saisie, const QString &tauxEuro, bool versEuros,
                        const QString &sepDecimal = QStringLiteral(","));

} // namespace plat

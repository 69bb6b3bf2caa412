#pragma once
// Exact decimal values, used by the money type, the number formats and the number reader so that
// every rounding is done on decimal digits, never on binary fractions.
#include <QString>
#include <optional>
#include <string>

namespace plat::detail {

// value = (negatif ? -1 : 1) * chiffres * 10^exposant; chiffres holds decimal digits without
// leading zeros, empty for zero.
struct Decimal
{
    bool negatif = false;
    std::string chiffres;
    int exposant = 0;

    bool estZero() const { return chiffres.empty(); }
};

enum class Arrondi { DemiPair, DemiLoinDeZero, Plancher };

// Shortest decimal text that reads back as the same binary value.
Decimal depuisDouble(double v);
// The value rounded (half to even, on its exact binary value) to that many significant digits.
Decimal depuisDouble(double v, int chiffresSignificatifs);
Decimal depuisEntier(qint64 mantisse, int exposant);

// Numeric text as the reader accepts it (see nombre.h); nullopt when it is not numeric.
std::optional<Decimal> lireTexte(const QString &texte);

// Rounded to `decimales` decimals; the result has exposant == -decimales (or is zero).
Decimal arrondir(const Decimal &d, int decimales, Arrondi mode);

// Integer part (after rounding) as digits, and the `decimales` decimal digits.
void decouper(const Decimal &arrondi, int decimales, std::string &entier, std::string &fraction);

// The value scaled by 10^4 and rounded half to even; nullopt when outside the 64-bit range.
std::optional<qint64> versDixMillieme(const Decimal &d);

} // namespace plat::detail

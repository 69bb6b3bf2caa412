#pragma once
// Numbers in text: the plain print and the reader.
//
// The reader accepts everything the formats of format.h and the plain print write: blanks
// around the text, an optional '-' or '+' (blanks may follow it), digits with blanks between
// digit groups ("1 234", "1234 567"), one decimal separator ',' or '.', decimals, and an
// exponent ("1,5E+16"). Anything else (two separators, a letter, a lone sign, an empty text)
// is not numeric.
#include "platform/values/currency.h"
#include <QString>
#include <optional>

namespace plat {

// Plain print of a number, as the original prints one into text: no grouping, the decimal
// separator given, no trailing zeros, no leading blank. A double keeps 15 significant digits,
// a float 7; fixed notation from 1E-05 up to below 1E+15 (1E+07 for a float), otherwise
// "1,5E+16" / "1E-06".
QString texteNombre(double v, const QString &sepDecimal = QStringLiteral(","));
QString texteNombre(float v, const QString &sepDecimal = QStringLiteral(","));
QString texteNombre(qint64 v);
inline QString texteNombre(int v)
{
    return texteNombre(qint64(v));
}
// Money: at most 4 decimals ("7,5", "-3", "0,0001").
QString texteNombre(const Currency &v, const QString &sepDecimal = QStringLiteral(","));

bool IsNumeric(const QString &texte);

// The number of a numeric text; nullopt otherwise (and for values beyond a double).
std::optional<double> lireNombre(const QString &texte);

// The value of a numeric text. For another text: the value of its longest numeric start
// ("12 jours" -> 12), 0 when it has none.
double Val(const QString &texte);

// Exact money value of a numeric text (rounded half to even at the 4th decimal).
inline std::optional<Currency> lireMonnaie(const QString &texte)
{
    return Currency::fromText(texte);
}

// Whole numbers as the original converts them: halves to even (2,5 -> 2; 3,5 -> 4);
// nullopt when the text is not numeric or the result is out of range.
std::optional<qint16> lireEntier16(const QString &texte);
std::optional<qint32> lireEntier32(const QString &texte);

} // namespace plat

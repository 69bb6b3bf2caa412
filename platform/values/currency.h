#pragma once
// Money: a whole number of ten-thousandths held in 64 bits, as the original money type.
//
// Conversions from text and from double round half to even at the 4th decimal, working on the
// decimal digits (for a double: the shortest text that reads back as that double), never on a
// binary product, so 0.00005 gives 0.0000 and 0.00015 gives 0.0002. Products are exact and
// then rounded half to even to 4 decimals. A result beyond the 64-bit range (about
// ±922 337 203 685 477) is never clamped: the arithmetic throws DepassementMonnaie, and the
// entry windows refuse much smaller values first (docs/formats-valeurs.md, "Bornes").
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>
#include <stdexcept>

namespace plat {

// An amount computed beyond the money range.
class DepassementMonnaie : public std::overflow_error
{
public:
    DepassementMonnaie();
    QString texte() const;
};

class Currency
{
public:
    static constexpr qint64 Echelle = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(qint64 dixMilliemes) { return Currency(dixMilliemes, 0); }
    // Throw DepassementMonnaie beyond the range; NaN gives 0.
    static Currency fromInt(qint64 unites);
    static Currency fromDouble(double v);
    // Numeric text as IsNumeric accepts it ("1 234,50", "1234.5", "-3,25", " 12,50");
    // nullopt when it is not numeric or does not fit.
    static std::optional<Currency> fromText(const QString &texte);
    // The same, 0 for a text that is not numeric; *ok tells which.
    static Currency fromText(const QString &texte, bool *ok);
    // A stored value: Null or empty gives 0, money as it is, a number goes through fromDouble,
    // a yes/no value -1 or 0, a text through fromText (0 when not numeric).
    static Currency fromVariant(const QVariant &v);

    constexpr qint64 raw() const { return m_raw; }
    constexpr qint64 value() const { return m_raw; }
    double toDouble() const;
    // For binding to SQL: the value as a double (money columns are REAL with 4 decimals).
    QVariant toVariant() const;
    // Plain print: no grouping, at most 4 decimals without trailing zeros ("1234,5", "-3", "0").
    QString toString(const QString &sepDecimal = QStringLiteral(",")) const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool estNegatif() const { return m_raw < 0; }

    Currency operator-() const;
    Currency &operator+=(const Currency &o);
    Currency &operator-=(const Currency &o);
    friend Currency operator+(Currency a, const Currency &b) { return a += b; }
    friend Currency operator-(Currency a, const Currency &b) { return a -= b; }
    friend constexpr auto operator<=>(const Currency &, const Currency &) = default;
    friend constexpr bool operator==(const Currency &, const Currency &) = default;

    // Exact product rounded half to even to 4 decimals. A float factor counts with its exact
    // binary value (as a single-precision operand does in the original arithmetic).
    friend Currency operator*(const Currency &a, const Currency &b);
    friend Currency operator*(const Currency &a, double b);
    friend Currency operator*(double a, const Currency &b) { return b * a; }
    // Quotient rounded half to even to 4 decimals. Dividing by zero gives 0: callers test
    // the divisor first (a zero rate means "no conversion").
    friend Currency operator/(const Currency &a, const Currency &b);
    friend Currency operator/(const Currency &a, double b);

    // To the cent as Int(100 * (x + 0.005)) / 100, exactly in decimal; Int is the floor, also
    // for negatives: 1.005 -> 1.01, 1.0049 -> 1.00, -1.005 -> -1.00, -1.006 -> -1.01.
    static Currency arrondiCentime(Currency x);

    // The arithmetic without the exception: nullopt when the result leaves the range.
    static std::optional<Currency> produit(const Currency &a, const Currency &b);
    static std::optional<Currency> somme(const Currency &a, const Currency &b);

private:
    constexpr Currency(qint64 raw, int) : m_raw(raw) {}
    qint64 m_raw = 0;
};

} // namespace plat

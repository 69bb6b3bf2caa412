/*
 * Implements money arithmetic on a 64-bit count of ten-thousandths, with 128-bit integers for
 * intermediate results. A double is split into decimal digits and a power of ten before it is
 * scaled, multiplied or divided by, unless a plain conversion lies clearly away from a rounding
 * half. Results computed in 128 bits pass through one range check that throws, which the
 * optional-returning sum and product turn into an empty result. Text goes through the decimal
 * reader instead, where bad or oversized input gives an empty optional.
 */
#include "platform/values/currency.h"
#include "platform/values/decimal.h"
#include <charconv>
#include <cmath>
#include <limits>

namespace plat {

namespace {

using i128 = __int128;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The check must come before the cast: narrowing first would turn an oversized result into a
// plausible amount.
qint64 borner(i128 v)
{
    if (v > i128(kMax) || v < i128(kMin))
        throw DepassementMonnaie();
    return qint64(v);
}

i128 puissance10(int n)
{
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// n / d rounded half to even (d != 0).
i128 diviserDemiPair(i128 n, i128 d)
{
    // With a positive divisor the sign of n alone gives the rounding direction; q cannot, as it
    // may be 0. For -7 / 10, q is 0, twice the remainder is 14 > 10, and the result is -1. For 25
    // / 10 the tie keeps the even 2, while 15 / 10 also goes to 2.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    i128 q = n / d;
    i128 r = n % d;
    if (r != 0) {
        const i128 r2 = (r < 0 ? -r : r) * 2;
        const int signe = n < 0 ? -1 : 1;
        if (r2 > d || (r2 == d && (q % 2 != 0)))
            q += signe;
    }
    return q;
}

// Mantissa and exponent of the shortest decimal text of v (v = m * 10^e, |m| < 10^17), read
// straight from the digits std::to_chars writes.
bool decomposer(double v, i128 &m, int &e)
{
    // m and e stay unset here, so a caller that may pass an infinity or NaN has to test the
    // result.
    if (!std::isfinite(v))
        return false;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const char *p = buf;
    const bool negatif = *p == '-';
    if (negatif)
        ++p;
    // At most 17 digits come out, which fits 64 bits. For 1234.5 the text is 1.2345e+03: chiffres
    // ends at 12345 with 4 digits after the point, so e = 3 - 4 = -1.
    qint64 chiffres = 0;
    int apresPoint = 0;
    bool point = false;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        chiffres = chiffres * 10 + (*p - '0');
        if (point)
            ++apresPoint;
    }
    int exp = 0;
    // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    if (p < r.ptr)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exp);
    m = negatif ? -i128(chiffres) : i128(chiffres);
    e = exp - apresPoint;
    return true;
}

// Digits of |x| (so the ranges checked below hold).
int nbChiffres(i128 x)
{
    if (x < 0)
        x = -x;
    int n = 0;
    while (x != 0) {
        x /= 10;
        ++n;
    }
    return n;
}

} // namespace

DepassementMonnaie::DepassementMonnaie() : std::overflow_error("money value out of range") {}

QString DepassementMonnaie::texte() const
{
    return QStringLiteral(
        "Le résultat dépasse la capacité d'un montant (922 337 203 685 477,5807).");
}

Currency Currency::fromInt(qint64 unites)
{
    return fromRaw(borner(i128(unites) * Echelle));
}

Currency Currency::fromDouble(double v)
{
    if (std::isnan(v))
        return {};
    if (std::isinf(v))
        throw DepassementMonnaie();
    // Most amounts: v * 10^4 lies far enough from a half that its nearest whole number is that
    // of the shortest text's digits too (the two differ by less than 2^-51 of the product).
    const double x = std::fabs(v) * double(Echelle);
    if (x < 0x1p52) {
        const double entier = std::floor(x);
        const double reste = x - entier; // exact
        // Within this margin of a half, the binary product cannot be relied on to show which side
        // the decimal value lies, so the digits decide below.
        if (std::fabs(reste - 0.5) > x * 0x1p-48 + 0x1p-900) {
            const qint64 r = qint64(entier) + (reste > 0.5 ? 1 : 0);
            return fromRaw(v < 0 ? -r : r);
        }
    }
    // Near a half: v = m * 10^e exactly in decimal, and raw = m * 10^(e + 4) rounded half to
    // even.
    i128 m;
    int e;
    // The result can be ignored because NaN and infinities have already left above. For 0.00015, m
    // = 15 and e = -5, then -1 after scaling; 15 / 10 is a tie next to the odd 1 and gives 2, that
    // is 0.0002.
    decomposer(v, m, e);
    e += 4;
    if (m == 0)
        return {};
    if (e >= 0) {
        if (e > 19) // |m| >= 1: beyond the range
            throw DepassementMonnaie();
        return fromRaw(borner(m * puissance10(e)));
    }
    if (-e > 18) // |m| < 10^17: less than a tenth of a ten-thousandth
        return {};
    return fromRaw(borner(diviserDemiPair(m, puissance10(-e))));
}

std::optional<Currency> Currency::fromText(const QString &texte)
{
    const auto d = detail::lireTexte(texte);
    if (!d)
        return std::nullopt;
    const auto r = detail::versDixMillieme(*d);
    if (!r)
        return std::nullopt;
    return fromRaw(*r);
}

Currency Currency::fromText(const QString &texte, bool *ok)
{
    const auto c = fromText(texte);
    if (ok)
        *ok = c.has_value();
    return c.value_or(Currency());
}

Currency Currency::fromVariant(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double) // the stored money's own type, first
        return fromDouble(*static_cast<const double *>(v.constData()));
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return fromText(v.toString()).value_or(Currency());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return fromInt(v.toLongLong());
    case QMetaType::Bool:
        return fromInt(v.toBool() ? -1 : 0);
    default:
        return fromDouble(v.toDouble());
    }
}

double Currency::toDouble() const
{
    return double(m_raw) / double(Echelle);
}

QVariant Currency::toVariant() const
{
    return QVariant(toDouble());
}

QString Currency::toString(const QString &sepDecimal) const
{
    const i128 v = m_raw;
    const bool negatif = v < 0;
    // Negating in unsigned arithmetic gives the lowest raw value a magnitude too, which a signed
    // 64-bit negation could not.
    const unsigned long long a =
        negatif ? 0ULL - (unsigned long long)m_raw : (unsigned long long)m_raw;
    QString s = QString::number(a / Echelle);
    unsigned long long frac = a % Echelle;
    if (frac != 0) {
        // Padding to 4 digits keeps the leading zeros of the fraction: 50 becomes 0050, then 005
        // once the trailing zero is cut.
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += sepDecimal + f;
    }
    return negatif ? QLatin1Char('-') + s : s;
}

Currency Currency::operator-() const
{
    // The lowest raw value has no positive counterpart in 64 bits, so negating it throws.
    return fromRaw(borner(-i128(m_raw)));
}

Currency &Currency::operator+=(const Currency &o)
{
    // The sum is checked before it is assigned, so a throw leaves this amount unchanged.
    m_raw = borner(i128(m_raw) + o.m_raw);
    return *this;
}

Currency &Currency::operator-=(const Currency &o)
{
    m_raw = borner(i128(m_raw) - o.m_raw);
    return *this;
}

Currency operator*(const Currency &a, const Currency &b)
{
    return Currency::fromRaw(borner(diviserDemiPair(i128(a.m_raw) * b.m_raw, Currency::Echelle)));
}

Currency operator*(const Currency &a, double b)
{
    i128 m;
    int e;
    // An infinite factor makes fromDouble throw, except when a is 0: the product is then NaN and
    // gives 0, as a NaN factor does.
    if (!decomposer(b, m, e))
        return Currency::fromDouble(a.toDouble() * b);
    if (a.m_raw == 0 || m == 0)
        return {};
    const i128 p = i128(a.m_raw) * m; // < 2^63 * 10^17, fits
    if (e >= 0) {
        // A number of 38 digits still fits 128 bits; a longer product is far beyond the money
        // range, so it throws before the multiplication can overflow.
        if (nbChiffres(p) + e > 38)
            throw DepassementMonnaie();
        return Currency::fromRaw(borner(p * puissance10(e)));
    }
    if (-e > 37) // |p| < 10^37: the product rounds to 0
        return {};
    return Currency::fromRaw(borner(diviserDemiPair(p, puissance10(-e))));
}

Currency operator/(const Currency &a, const Currency &b)
{
    if (b.m_raw == 0)
        return {};
    return Currency::fromRaw(borner(diviserDemiPair(i128(a.m_raw) * Currency::Echelle, b.m_raw)));
}

Currency operator/(const Currency &a, double b)
{
    i128 m;
    int e;
    if (!decomposer(b, m, e) || m == 0)
        return {};
    // a / (m * 10^e) = a * 10^-e / m
    if (e <= 0) {
        if (nbChiffres(a.m_raw) + (-e) > 38)
            throw DepassementMonnaie();
        return Currency::fromRaw(borner(diviserDemiPair(i128(a.m_raw) * puissance10(-e), m)));
    }
    if (nbChiffres(m) + e > 38) // divisor above 10^38: the quotient rounds to 0
        return {};
    return Currency::fromRaw(borner(diviserDemiPair(a.m_raw, m * puissance10(e))));
}

Currency Currency::arrondiCentime(Currency x)
{
    // 100 * (x + 0.005) in ten-thousandths is (raw + 50) / 100 hundredths; Int floors it.
    const i128 n = i128(x.m_raw) + 50;
    // Division truncates toward zero, so a negative remainder needs one step down to reach the
    // floor: -1.006 is raw -10060, n = -10010, q = -100 then -101, giving -1.01.
    i128 q = n / 100;
    if (n % 100 != 0 && n < 0)
        --q;
    return fromRaw(borner(q * 100));
}

std::optional<Currency> Currency::produit(const Currency &a, const Currency &b)
{
    try {
        return a * b;
    } catch (const DepassementMonnaie &) {
        return std::nullopt;
    }
}

std::optional<Currency> Currency::somme(const Currency &a, const Currency &b)
{
    try {
        return a + b;
    } catch (const DepassementMonnaie &) {
        return std::nullopt;
    }
}

} // namespace plat

/*
 * Converts numbers to plain text and back. Printing goes through imprimer, which rounds to a set
 * number of significant digits and chooses between plain and exponent notation. Reading goes
 * through detail::lireTexte, after which versDouble or lireEntier checks that the value fits.
 * IsNumeric and Val are built on lireNombre, so they agree on what counts as a number.
 */
#include "platform/values/nombre.h"
#include "platform/values/decimal.h"
#include <charconv>
#include <cmath>
#include <limits>

namespace plat {

namespace {

// Digits rounded to `precision` significant digits, then written plainly.
QString imprimer(double v, int precision, int limiteFixe, const QString &sep)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    if (v == 0)
        return QStringLiteral("0");
    char buf[64];
    // Scientific form has one digit before the point, so precision - 1 after it gives precision
    // significant digits.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
    std::string s(buf, r.ptr);
    bool negatif = false;
    if (!s.empty() && s[0] == '-') {
        negatif = true;
        s.erase(0, 1);
    }
    const std::size_t posE = s.find('e');
    int exp = std::stoi(s.substr(posE + 1));
    std::string chiffres;
    for (std::size_t i = 0; i < posE; ++i)
        if (s[i] != '.')
            chiffres.push_back(s[i]);
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();
    QString out;
    // Outside this range the exponent form is used: with a limit of 15, 1e15 prints as "1E+15",
    // while 0.00001 has exponent -5 and stays plain.
    if (exp >= limiteFixe || exp < -5) {
        out = QString::fromLatin1(chiffres.substr(0, 1));
        if (chiffres.size() > 1)
            out += sep + QString::fromLatin1(chiffres.substr(1));
        out += QStringLiteral("E%1%2")
                   .arg(exp < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                   .arg(std::abs(exp), 2, 10, QLatin1Char('0'));
    } else if (exp < 0) {
        // The first significant digit stands at decimal -exp: 0.00125 has exponent -3, so two
        // zeros come before "125".
        out = QLatin1Char('0') + sep + QString(-exp - 1, QLatin1Char('0')) +
              QString::fromLatin1(chiffres);
    } else {
        // The integer part has exp + 1 digits. 12.5 has digits "125" and exponent 1, so it is cut
        // after "12"; 1200 has digits "12" and exponent 3, so it gets two zeros.
        const std::size_t entiers = std::size_t(exp) + 1;
        if (chiffres.size() <= entiers) {
            out = QString::fromLatin1(chiffres) +
                  QString(int(entiers - chiffres.size()), QLatin1Char('0'));
        } else {
            out = QString::fromLatin1(chiffres.substr(0, entiers)) + sep +
                  QString::fromLatin1(chiffres.substr(entiers));
        }
    }
    return negatif ? QLatin1Char('-') + out : out;
}

double versDouble(const detail::Decimal &d)
{
    if (d.estZero())
        return 0.0;
    // The digits are reread as one text so that from_chars rounds once to the nearest double,
    // whatever the locale.
    const std::string t = d.chiffres + 'e' + std::to_string(d.exposant);
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as 0; overflow is not a number we can hold.
        v = (d.exposant < 0) ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return d.negatif ? -v : v;
}

template <typename T> std::optional<T> lireEntier(const QString &texte)
{
    const auto d = detail::lireTexte(texte);
    if (!d)
        return std::nullopt;
    // Halves go to the even neighbour: 2,5 reads as 2 and 3,5 as 4.
    const detail::Decimal a = detail::arrondir(*d, 0, detail::Arrondi::DemiPair);
    // Eighteen digits fit a long long. The exposant is not read below, so the rounded digits have
    // to count whole units.
    if (a.chiffres.size() > 18)
        return std::nullopt;
    long long m = 0;
    if (!a.estZero())
        std::from_chars(a.chiffres.data(), a.chiffres.data() + a.chiffres.size(), m);
    if (a.negatif)
        m = -m;
    // Tested after the sign is applied, since the negative side reaches one further: -32768 fits
    // 16 bits, 32768 does not.
    if (m < std::numeric_limits<T>::min() || m > std::numeric_limits<T>::max())
        return std::nullopt;
    return T(m);
}

} // namespace

QString texteNombre(double v, const QString &sep)
{
    return imprimer(v, 15, 15, sep);
}

QString texteNombre(float v, const QString &sep)
{
    // The float's own shortest digits, held to 7 significant ones.
    char buf[64];
    // Six digits after the point make seven in all. Reading them back as a double lets 0.1f print
    // from 0.1 rather than from its widened binary value.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return imprimer(std::isfinite(v) ? d : double(v), 7, 7, sep);
}

QString texteNombre(qint64 v)
{
    return QString::number(v);
}

QString texteNombre(const Currency &v, const QString &sep)
{
    return v.toString(sep);
}

std::optional<double> lireNombre(const QString &texte)
{
    const auto d = detail::lireTexte(texte);
    if (!d)
        return std::nullopt;
    const double v = versDouble(*d);
    // A number too large for a double came back as infinity and is refused, so IsNumeric is false
    // for it.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

bool IsNumeric(const QString &texte)
{
    return lireNombre(texte).has_value();
}

double Val(const QString &texte)
{
    // The whole text is tried first, then ever shorter beginnings down to one character. An empty
    // text skips the loop and gives 0.
    if (auto v = lireNombre(texte))
        return *v;
    // Longest numeric start.
    for (qsizetype n = texte.size() - 1; n > 0; --n) {
        if (auto v = lireNombre(texte.left(n)))
            return *v;
    }
    return 0.0;
}

std::optional<qint16> lireEntier16(const QString &texte)
{
    return lireEntier<qint16>(texte);
}
std::optional<qint32> lireEntier32(const QString &texte)
{
    return lireEntier<qint32>(texte);
}

} // namespace plat

/*
 * Parses, rounds and splits decimal numbers held as a digit string, a sign and a power of ten.
 * Doubles, integers and text are all brought to one normal form, without zeros at either end and
 * with zero unsigned. Rounding then cuts the string at the wanted decimal and leaves a fixed
 * exponent, on which the split into integer and fraction digits and the conversion to
 * ten-thousandths build.
 */
#include "platform/values/decimal.h"
#include <charconv>
#include <cmath>
#include <limits>

namespace plat::detail {

namespace {

bool estBlanc(QChar c)
{
    // Digit groups may come with the no-break blanks other programs print.
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

void normaliser(Decimal &d)
{
    // A zero loses its sign and exponent here, so -0,00 reads as plain zero. Otherwise 00120 with
    // exponent -1 becomes 120, then 12 with exponent 0.
    std::size_t debut = d.chiffres.find_first_not_of('0');
    if (debut == std::string::npos) {
        d.chiffres.clear();
        d.exposant = 0;
        d.negatif = false;
        return;
    }
    d.chiffres.erase(0, debut);
    // Trailing zeros go into the exponent so that values compare by their digits.
    std::size_t fin = d.chiffres.find_last_not_of('0');
    const std::size_t zeros = d.chiffres.size() - fin - 1;
    d.chiffres.resize(fin + 1);
    d.exposant += int(zeros);
}

// Parses the "d.ddde+xx" text of std::to_chars(scientific).
Decimal depuisScientifique(const char *debut, const char *fin)
{
    Decimal d;
    const char *p = debut;
    if (p < fin && *p == '-') {
        d.negatif = true;
        ++p;
    }
    int apresPoint = 0;
    bool point = false;
    for (; p < fin && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        d.chiffres.push_back(*p);
        if (point)
            ++apresPoint;
    }
    int exp = 0;
    if (p < fin && *p == 'e')
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), fin, exp);
    d.exposant = exp - apresPoint;
    normaliser(d);
    return d;
}

} // namespace

Decimal depuisDouble(double v)
{
    if (!std::isfinite(v))
        return {};
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return depuisScientifique(buf, r.ptr);
}

Decimal depuisDouble(double v, int chiffres)
{
    if (!std::isfinite(v))
        return {};
    char buf[64];
    // The precision counts digits after the point and one stands before it, hence chiffres - 1;
    // chiffres must be at least 1.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, chiffres - 1);
    return depuisScientifique(buf, r.ptr);
}

Decimal depuisEntier(qint64 mantisse, int exposant)
{
    Decimal d;
    d.negatif = mantisse < 0;
    // Magnitude through unsigned arithmetic so that the smallest value has one too.
    quint64 m = d.negatif ? quint64(0) - quint64(mantisse) : quint64(mantisse);
    d.chiffres = std::to_string(m);
    d.exposant = exposant;
    normaliser(d);
    return d;
}

std::optional<Decimal> lireTexte(const QString &texte)
{
    qsizetype i = 0, n = texte.size();
    // Only plain spaces are dropped at the ends; a no-break blank there makes the text
    // non-numeric.
    while (i < n && texte.at(i) == QLatin1Char(' '))
        ++i;
    while (n > i && texte.at(n - 1) == QLatin1Char(' '))
        --n;
    Decimal d;
    if (i < n && (texte.at(i) == QLatin1Char('-') || texte.at(i) == QLatin1Char('+'))) {
        d.negatif = texte.at(i) == QLatin1Char('-');
        ++i;
        while (i < n && estBlanc(texte.at(i)))
            ++i;
    }
    int chiffresEntiers = 0, chiffresFraction = 0;
    // Integer part: digits, blanks allowed between two digits.
    while (i < n) {
        const QChar c = texte.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            d.chiffres.push_back(char(c.unicode()));
            ++chiffresEntiers;
            ++i;
        } else if (estBlanc(c) && chiffresEntiers > 0) {
            qsizetype j = i;
            while (j < n && estBlanc(texte.at(j)))
                ++j;
            // A run of blanks must lead to another digit: 1 234 is read as 1234, but 12 ,5 is
            // refused.
            if (j < n && texte.at(j).isDigit() && texte.at(j).unicode() < 128)
                i = j;
            else
                return std::nullopt;
        } else {
            break;
        }
    }
    if (i < n && (texte.at(i) == QLatin1Char(',') || texte.at(i) == QLatin1Char('.'))) {
        ++i;
        while (i < n && texte.at(i).isDigit() && texte.at(i).unicode() < 128) {
            d.chiffres.push_back(char(texte.at(i).unicode()));
            ++chiffresFraction;
            ++i;
        }
    }
    if (chiffresEntiers + chiffresFraction == 0)
        return std::nullopt;
    long exp = 0;
    if (i < n && (texte.at(i) == QLatin1Char('e') || texte.at(i) == QLatin1Char('E'))) {
        ++i;
        bool negatif = false;
        if (i < n && (texte.at(i) == QLatin1Char('-') || texte.at(i) == QLatin1Char('+'))) {
            negatif = texte.at(i) == QLatin1Char('-');
            ++i;
        }
        int nb = 0;
        while (i < n && texte.at(i).isDigit() && texte.at(i).unicode() < 128) {
            // Once exp reaches 100000, further digits are consumed but not added, so it stays
            // below a million and cannot overflow however long the exponent is.
            if (exp < 100000)
                exp = exp * 10 + texte.at(i).digitValue();
            ++nb;
            ++i;
        }
        if (nb == 0)
            return std::nullopt;
        if (negatif)
            exp = -exp;
    }
    if (i != n)
        return std::nullopt;
    // For 1 234,50 the digits are 123450 with 2 after the comma, giving exponent -2, which
    // normaliser turns into 12345 and -1.
    d.exposant = int(exp) - chiffresFraction;
    normaliser(d);
    return d;
}

Decimal arrondir(const Decimal &d, int decimales, Arrondi mode)
{
    if (d.estZero())
        return d;
    Decimal r = d;
    // Nothing to round: zeros fill the missing decimals, so 12 at 2 decimals becomes 1200 with
    // exponent -2.
    if (r.exposant >= -decimales) {
        r.chiffres.append(std::size_t(r.exposant + decimales), '0');
        r.exposant = -decimales;
        return r;
    }
    const std::size_t coupe = std::size_t(-decimales - r.exposant);
    std::string garde, reste;
    if (coupe >= r.chiffres.size()) {
        garde.clear();
        // The zeros restore the true first dropped digit: 0.000005 at 4 decimals gives 05, not 5,
        // which would look like a half.
        reste = std::string(coupe - r.chiffres.size(), '0') + r.chiffres;
    } else {
        garde = r.chiffres.substr(0, r.chiffres.size() - coupe);
        reste = r.chiffres.substr(r.chiffres.size() - coupe);
    }
    bool monter = false;
    const bool resteNonNul = reste.find_first_not_of('0') != std::string::npos;
    switch (mode) {
    case Arrondi::Plancher:
        // Raising the magnitude of a negative value lowers it, which is the floor; positive values
        // just lose the dropped digits.
        monter = r.negatif && resteNonNul;
        break;
    case Arrondi::DemiLoinDeZero:
        monter = reste[0] >= '5';
        break;
    case Arrondi::DemiPair: {
        const bool auDela = reste[0] > '5' || (reste[0] == '5' && reste.find_first_not_of('0', 1) !=
                                                                      std::string::npos);
        const bool moitie = reste[0] == '5' && !auDela;
        // An empty garde stands for a kept 0 and counts as even, so 0.00005 at 4 decimals goes to
        // 0, while 0.00015, keeping 1, goes to 2.
        const bool impair = !garde.empty() && ((garde.back() - '0') % 2 == 1);
        monter = auDela || (moitie && impair);
        break;
    }
    }
    if (monter) {
        int k = int(garde.size()) - 1;
        while (k >= 0 && garde[std::size_t(k)] == '9') {
            garde[std::size_t(k)] = '0';
            --k;
        }
        // Either the kept digits were all 9 or none was kept: 99 becomes 100 and an empty string
        // becomes 1.
        if (k < 0)
            garde.insert(garde.begin(), '1');
        else
            ++garde[std::size_t(k)];
    }
    r.chiffres = garde;
    r.exposant = -decimales;
    const bool negatif = r.negatif;
    // A value rounded to nothing loses its sign. Trailing zeros stay, unlike in normaliser,
    // because the exponent has to remain -decimales.
    std::size_t debut = r.chiffres.find_first_not_of('0');
    if (debut == std::string::npos) {
        r.chiffres.clear();
        r.negatif = false;
        r.exposant = 0;
    } else {
        r.chiffres.erase(0, debut);
        r.negatif = negatif;
    }
    return r;
}

void decouper(const Decimal &a, int decimales, std::string &entier, std::string &fraction)
{
    std::string c = a.chiffres;
    if (!a.estZero() && a.exposant > -decimales)
        c.append(std::size_t(a.exposant + decimales), '0');
    // Zeros in front guarantee at least one integer digit: 5 with exponent -2 and 2 decimals
    // becomes 005, split into 0 and 05. The sign is left to the caller.
    if (c.size() < std::size_t(decimales) + 1)
        c.insert(0, std::size_t(decimales) + 1 - c.size(), '0');
    entier = c.substr(0, c.size() - std::size_t(decimales));
    fraction = c.substr(c.size() - std::size_t(decimales));
    std::size_t debut = entier.find_first_not_of('0');
    entier = debut == std::string::npos ? std::string("0") : entier.substr(debut);
}

std::optional<qint64> versDixMillieme(const Decimal &d)
{
    const Decimal a = arrondir(d, 4, Arrondi::DemiPair);
    if (a.estZero())
        return qint64(0);
    std::string c = a.chiffres;
    if (a.exposant > -4)
        c.append(std::size_t(a.exposant + 4), '0');
    // A number of 19 digits still fits the unsigned 64-bit variable read below, so the exact limit
    // can be tested there.
    if (c.size() > 19)
        return std::nullopt;
    quint64 m = 0;
    std::from_chars(c.data(), c.data() + c.size(), m);
    // The negative side reaches one further, to 2^63, and the unsigned subtraction at the end
    // yields that lowest value without signed overflow.
    const quint64 limite = a.negatif ? quint64(std::numeric_limits<qint64>::max()) + 1
                                     : quint64(std::numeric_limits<qint64>::max());
    if (m > limite)
        return std::nullopt;
    return a.negatif ? qint64(quint64(0) - m) : qint64(m);
}

} // namespace plat::detail

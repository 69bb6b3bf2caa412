/*
 * Converts amounts between francs and euros in integer arithmetic. Amount and rate become a
 * Mantisse, an integer with a power of ten, and centimes turns the conversion into a single
 * fraction that is rounded once, to the cent. Anything that does not fit ends as nullopt, which
 * the text version returns as an empty string.
 */
#include "platform/values/jumeau.h"
#include "platform/values/decimal.h"
#include "platform/values/format.h"
#include "platform/values/texte.h"

namespace plat {

namespace {

using Entier = __int128;

// A decimal as an integer and a power of ten; nullopt when its digits do not fit.
struct Mantisse
{
    Entier m = 0;
    int exposant = 0;
};

std::optional<Mantisse> mantisse(const detail::Decimal &d)
{
    // Thirty digits stay well within a signed 128-bit integer, which holds any number of 38.
    if (d.chiffres.size() > 30)
        return std::nullopt;
    Mantisse r;
    for (char c : d.chiffres)
        r.m = r.m * 10 + (c - '0');
    if (d.negatif)
        r.m = -r.m;
    r.exposant = d.exposant;
    return r;
}

std::optional<Entier> puissanceDix(int n)
{
    if (n < 0 || n > 36)
        return std::nullopt;
    Entier p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// num / den rounded half away from zero (den > 0).
Entier diviserArrondi(Entier num, Entier den)
{
    const bool negatif = num < 0;
    const Entier a = negatif ? -num : num;
    // Adding half of den before dividing, with both sides doubled to stay whole: 1 / 2 becomes (2
    // + 2) / 4 = 1.
    const Entier q = (2 * a + den) / (2 * den);
    return negatif ? -q : q;
}

std::optional<Mantisse> taux(const QString &tauxEuro)
{
    const auto d = detail::lireTexte(tauxEuro);
    // A zero rate is refused here because it becomes the divisor towards euros.
    if (!d || d->estZero())
        return std::nullopt;
    return mantisse(*d);
}

std::optional<Entier> produit(Entier a, Entier b)
{
    Entier r;
    if (__builtin_mul_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

// The twin in cents of the amount by the rate; nullopt when it would not fit.
std::optional<qint64> centimes(const Mantisse &montant, const Mantisse &t, bool versEuros)
{
    // euros x 100 = m x 10^(em - et + 2) / t, francs x 100 = m x t x 10^(em + et + 2)
    std::optional<Entier> num = montant.m;
    std::optional<Entier> den = 1;
    int k;
    if (versEuros) {
        // diviserArrondi needs a positive divisor, so a negative rate passes its sign to the
        // numerator.
        den = t.m < 0 ? -t.m : t.m;
        if (t.m < 0)
            num = -*num;
        k = montant.exposant - t.exposant + 2;
    } else {
        num = produit(montant.m, t.m);
        k = montant.exposant + t.exposant + 2;
    }
    // The power of ten goes on whichever side keeps it whole. For 100 francs at 6,55957, 1000000 x
    // 10^-4 over 655957 x 10^-5 gives k = 3, and 1000000000 / 655957 rounds to 1524 cents.
    const auto p = puissanceDix(k < 0 ? -k : k);
    if (!num || !p)
        return std::nullopt;
    if (k >= 0)
        num = produit(*num, *p);
    else
        den = produit(*den, *p);
    if (!num || !den)
        return std::nullopt;
    const Entier c = diviserArrondi(*num, *den);
    // The limit leaves room for the callers, which multiply the cents by 100 to get
    // ten-thousandths.
    if (c > Entier(INT64_MAX / 100) || c < -Entier(INT64_MAX / 100))
        return std::nullopt;
    return qint64(c);
}

} // namespace

bool tauxUtilisable(const QString &tauxEuro)
{
    return taux(tauxEuro).has_value();
}

std::optional<Currency> convertirJumeau(const Currency &montant, const QString &tauxEuro,
                                        bool versEuros)
{
    const auto t = taux(tauxEuro);
    if (!t)
        return std::nullopt;
    const auto c = centimes(Mantisse{montant.raw(), -4}, *t, versEuros);
    if (!c)
        return std::nullopt;
    return Currency::fromRaw(*c * 100);
}

QString convertirJumeau(const QString &saisie, const QString &tauxEuro, bool versEuros,
                        const QString &sep)
{
    const auto d = detail::lireTexte(saisie);
    const auto t = taux(tauxEuro);
    if (!d || !t)
        return {};
    const auto m = mantisse(*d);
    if (!m)
        return {};
    const auto c = centimes(*m, *t, versEuros);
    if (!c)
        return {};
    // Trim removes the blank that MotifMontant writes before amounts under 1000, as in " 15,24".
    return Trim(Format(Currency::fromRaw(*c * 100), MotifMontant, sep));
}

} // namespace plat

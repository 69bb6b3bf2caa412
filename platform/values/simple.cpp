/*
 * Converts a typed or stored amount between francs and euros in float arithmetic: both conversions
 * take their rate from the same reader, do one multiplication or division, and round by printing
 * the result with a fixed pattern.
 */
#include "platform/values/simple.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"

namespace plat {

namespace {

float jumeau(float montant, float taux, bool versEuros)
{
    // volatile keeps each step in single precision whatever the optimiser does.
    volatile float m = montant, t = taux;
    volatile float r = versEuros ? m / t : m * t;
    return r;
}

} // namespace

float versSimple(const QString &texte) { return float(Val(texte)); }

std::optional<float> tauxSimple(const QString &tauxEuro)
{
    const auto t = lireNombre(tauxEuro);
    if (!t)
        return std::nullopt;
    const float f = float(*t);
    // The zero test comes after the narrowing, so a rate too small for a float, such as 1E-50, is
    // refused as well and jumeau() is not handed a zero divisor.
    if (f == 0.0f)
        return std::nullopt;
    return f;
}

QString convertirJumeau(const QString &saisie, const QString &tauxEuro, bool versEuros,
                        const QString &sep)
{
    const auto m = lireNombre(saisie);
    const auto t = tauxSimple(tauxEuro);
    if (!m || !t)
        return {};
    return Trim(Format(jumeau(float(*m), *t, versEuros), MotifMontant, sep));
}

std::optional<Currency> convertirJumeau(const Currency &montant, const QString &tauxEuro, bool versEuros)
{
    const auto t = tauxSimple(tauxEuro);
    if (!t)
        return std::nullopt;
    const float r = jumeau(float(montant.toDouble()), *t, versEuros);
    return Currency::fromText(Format(r, MotifMontant));
}

} // namespace plat

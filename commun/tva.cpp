#include "commun/tva.h"
#include <limits>

namespace facturation {

using plat::Currency;

namespace {

using i128 = __int128;

i128 puissance10(int n)
{
    i128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// a / b rounded half to even (b > 0).
i128 diviserPair(i128 a, i128 b)
{
    const bool negatif = a < 0;
    if (negatif)
        a = -a;
    i128 q = a / b;
    const i128 r = a - q * b;
    if (2 * r > b || (2 * r == b && (q % 2) != 0))
        ++q;
    return negatif ? -q : q;
}

} // namespace

Currency tva(const Currency &ht, const Currency &tauxPourcent)
{
    // ht.raw * taux.raw is in 10^-8 of a percent, that is 10^-10 of the amount.
    const i128 produit = i128(ht.raw()) * i128(tauxPourcent.raw());
    const i128 dixMilliemes = diviserPair(produit, puissance10(6));
    const i128 max = std::numeric_limits<qint64>::max();
    if (dixMilliemes > max || dixMilliemes < -max)
        throw plat::DepassementMonnaie();
    return Currency::arrondiCentime(Currency::fromRaw(qint64(dixMilliemes)));
}

} // namespace facturation

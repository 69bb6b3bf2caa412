#include "commun/regletarif.h"
#include "commun/montants.h"

namespace saisie {

static bool renseigne(const QVariant &v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

QString formaterMontant(const QVariant &valeur)
{
    if (!renseigne(valeur))
        return QString();
    return formater(monnaie(valeur));
}

Taux regleTarif(const QVariant &usuel, const QVariant &usuelEuro, bool affecterLu,
                const QVariant &tarif, const QVariant &tarifEuro)
{
    if (affecterLu && renseigne(tarif))
        return {formaterMontant(tarif), formaterMontant(tarifEuro)};
    return {formaterMontant(usuel), formaterMontant(usuelEuro)};
}

} // namespace saisie

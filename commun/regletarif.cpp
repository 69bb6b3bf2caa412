/*
 * Chooses between the usual rate and the one assigned to a project, once for display as texts and
 * once for computing the amounts of a line. In both cases the franc rate alone decides, and the
 * euro rate then comes from the same source. A rate of zero counts as given, while null or blank
 * does not.
 */
#include "commun/regletarif.h"
#include "commun/montants.h"

namespace saisie {

static bool renseigne(const QVariant &v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

QString formaterMontant(const QVariant &valeur)
{
    // Keeps a missing amount blank, where monnaie would turn null into a displayed zero.
    if (!renseigne(valeur))
        return QString();
    return formater(monnaie(valeur));
}

Taux regleTarif(const QVariant &usuel, const QVariant &usuelEuro, bool affecterLu,
                const QVariant &tarif, const QVariant &tarifEuro)
{
    // An assigned franc rate without a euro one leaves the euro text empty; the usual euro rate is
    // not mixed in.
    if (affecterLu && renseigne(tarif))
        return {formaterMontant(tarif), formaterMontant(tarifEuro)};
    return {formaterMontant(usuel), formaterMontant(usuelEuro)};
}

} // namespace saisie

Valorisation valoriser(const plat::Currency &temps, const plat::Currency &usuel,
                       const plat::Currency &usuelEuro,
                       const std::optional<plat::Currency> &tarifAffecte,
                       const std::optional<plat::Currency> &tarifAffecteEuro)
{
    Valorisation v;
    if (tarifAffecte) {
        v.tarif = *tarifAffecte;
        // With a time of 2 and an assigned rate of 50 but no euro rate, the amounts are 100 and 0.
        v.tarifEuro = tarifAffecteEuro.value_or(plat::Currency());
    } else {
        v.tarif = usuel;
        v.tarifEuro = usuelEuro;
    }
    v.montant = temps * v.tarif;
    v.montantEuro = temps * v.tarifEuro;
    return v;
}

std::optional<plat::Currency> tarifRenseigne(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    // Only texts can be blank; a stored number passes straight on, zero included.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return std::nullopt;
    return plat::Currency::fromVariant(v);
}

#pragma once
// Rate of a line for an individual on a project: the individual-project rate when its francs
// rate is set, else the individual's usual rates. The pair is taken whole from one source.
#include "platform/values/currency.h"
#include <QString>
#include <QVariant>
#include <optional>

namespace saisie {

struct Taux
{
    QString francs; // "# ##0.00", empty when the source holds no value
    QString euros;
};

// usuel / usuelEuro: individus.tarif_usuel / tarif_Euro (null when not read);
// affecterLu: a row of affecter exists for the pair; tarif / tarifEuro: its two columns.
Taux regleTarif(const QVariant &usuel, const QVariant &usuelEuro, bool affecterLu,
                const QVariant &tarif, const QVariant &tarifEuro);

// A stored money value shown "# ##0.00"; Null (or a blank text) gives an empty text.
QString formaterMontant(const QVariant &valeur);

} // namespace saisie

// The rates and amounts of a time line written by an import or an export: the
// individual-project pair when its franc rate is set, else the individual's usual pair; the
// amounts are time x rate in four decimals.
struct Valorisation
{
    plat::Currency tarif, tarifEuro, montant, montantEuro;
};
Valorisation valoriser(const plat::Currency &temps, const plat::Currency &usuel,
                       const plat::Currency &usuelEuro,
                       const std::optional<plat::Currency> &tarifAffecte,
                       const std::optional<plat::Currency> &tarifAffecteEuro);
// A stored rate: nullopt for Null or a blank text.
std::optional<plat::Currency> tarifRenseigne(const QVariant &v);

#pragma once
// Rate of a line for an individual on a project: the individual-project rate when its francs
// rate is set, else the individual's usual rates. The pair is taken whole from one source.
#include <QString>
#include <QVariant>

namespace saisie {

struct Taux
{
    QString francs;   // "# ##0.00", empty when the source holds no value
    QString euros;
};

// usuel / usuelEuro: individus.tarif_usuel / tarif_Euro (null when not read);
// affecterLu: a row of affecter exists for the pair; tarif / tarifEuro: its two columns.
Taux regleTarif(const QVariant &usuel, const QVariant &usuelEuro, bool affecterLu,
                const QVariant &tarif, const QVariant &tarifEuro);

// A stored money value shown "# ##0.00"; Null (or a blank text) gives an empty text.
QString formaterMontant(const QVariant &valeur);

} // namespace saisie

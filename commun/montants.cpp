#include "commun/montants.h"
#include "commun/etat.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/jumeau.h"

namespace saisie {

static QString separateurDecimal()
{
    return etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal;
}

bool numerique(const QString &texte)
{
    return plat::IsNumeric(texte);
}

plat::Currency monnaie(const QString &texte)
{
    return plat::Currency::fromText(texte).value_or(plat::Currency());
}

plat::Currency monnaie(const QVariant &valeur)
{
    return plat::Currency::fromVariant(valeur);
}

QString formater(const plat::Currency &m)
{
    return plat::Format(m, plat::MotifMontant, separateurDecimal()).trimmed();
}

QString imprimer(const plat::Currency &m)
{
    return plat::texteNombre(m, separateurDecimal());
}

QString jumeau(const QString &saisie, const QString &tauxEuro, bool versEuros)
{
    return plat::convertirJumeau(saisie, tauxEuro, versEuros, separateurDecimal());
}

plat::Currency totaliser(const QStringList &cellules)
{
    plat::Currency somme;
    for (const QString &c : cellules) {
        if (const auto m = plat::Currency::fromText(c))
            somme += *m;
    }
    return somme;
}

} // namespace saisie

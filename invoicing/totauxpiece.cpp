#include "invoicing/totauxpiece.h"
#include "platform/values/jumeau.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"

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

QString formater(const Currency &m, const QString &sep)
{
    return plat::Trim(plat::Format(m, plat::MotifMontant, sep));
}

bool nonNul(const QString &texte, Currency *valeur)
{
    const auto v = Currency::fromText(texte);
    if (!v || v->isZero())
        return false;
    *valeur = *v;
    return true;
}

} // namespace

Currency tauxDeLaPiece(const QVariant &tauxStocke, const QString &tauxTVA)
{
    if (tauxStocke.isNull() || plat::Trim(tauxStocke.toString()).isEmpty())
        return Currency::fromText(tauxTVA).value_or(Currency());
    return Currency::fromVariant(tauxStocke);
}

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

void CalculTva(Totaux &t, bool soumis, const Currency &tauxPourcent)
{
    const Currency ht = t.htHonoraires + t.htDebours;
    const Currency htEuro = t.htHonorairesEuro + t.htDeboursEuro;
    t.tva = soumis ? tva(ht, tauxPourcent) : Currency();
    t.tvaEuro = soumis ? tva(htEuro, tauxPourcent) : Currency();
    t.ttc = ht + t.tva;
    t.ttcEuro = htEuro + t.tvaEuro;
}

bool estHonoraires(const QString &nature, const QString &natureHonoraires)
{
    return plat::Trim(nature).compare(plat::Trim(natureHonoraires), Qt::CaseInsensitive) == 0;
}

void ajouterLigne(Totaux &t, const MontantsLigne &l, const QString &natureHonoraires, int signe)
{
    const Currency f = signe < 0 ? -l.francs : l.francs;
    const Currency e = signe < 0 ? -l.euros : l.euros;
    if (estHonoraires(l.nature, natureHonoraires)) {
        t.htHonoraires += f;
        t.htHonorairesEuro += e;
    } else {
        t.htDebours += f;
        t.htDeboursEuro += e;
    }
}

Totaux totauxDesLignes(const QList<MontantsLigne> &lignes, const QString &natureHonoraires,
                       bool soumis, const Currency &tauxPourcent)
{
    Totaux t;
    for (const MontantsLigne &l : lignes)
        ajouterLigne(t, l, natureHonoraires);
    CalculTva(t, soumis, tauxPourcent);
    return t;
}

void CalculMontantLigne(SaisieLigne &l, ChampLigne champ, bool francs, const QString &tauxEuro,
                        const QString &sep)
{
    QString &tarifMontre = francs ? l.tarif : l.tarifEuro;
    QString &tarifAutre = francs ? l.tarifEuro : l.tarif;
    QString &montantMontre = francs ? l.montant : l.montantEuro;
    QString &montantAutre = francs ? l.montantEuro : l.montant;
    auto deriver = [&](const QString &source, QString &cible) {
        if (const auto v = Currency::fromText(source))
            if (const auto j = plat::convertirJumeau(*v, tauxEuro, francs))
                cible = formater(*j, sep);
    };
    if (champ == ChampLigne::Tarif)
        deriver(tarifMontre, tarifAutre);
    if (champ == ChampLigne::Montant) {
        deriver(montantMontre, montantAutre);
        return;
    }
    Currency temps, tarif;
    if (nonNul(l.temps, &temps) && nonNul(l.tarif, &tarif))
        l.montant = formater(temps * tarif, sep);
    if (nonNul(l.temps, &temps) && nonNul(l.tarifEuro, &tarif))
        l.montantEuro = formater(temps * tarif, sep);
}

} // namespace facturation

#include "entry/cascadesoustraitance.h"
#include "commun/montants.h"

namespace saisie {

void CascadeSousTraitance::changer(Champ champ, const QString &texte)
{
    fixer(champ, texte);
}

void CascadeSousTraitance::vider()
{
    for (QString &v : m_valeurs)
        v.clear();
}

void CascadeSousTraitance::fixer(Champ champ, const QString &texte)
{
    // Every assignment counts as a change, even of the text a box already held: so the last
    // amount set in the currency shown always brings its twin along.
    m_valeurs[champ] = texte;
    suivre(champ);
}

void CascadeSousTraitance::suivre(Champ champ)
{
    const QString v = m_valeurs[champ];
    switch (champ) {
    case Temps:
        calculerMontants();
        break;
    case TauxFrancs:
        if (m_remplissage)
            break;
        if (!m_euros && numerique(v))
            fixer(TauxEuros, jumeau(v, m_tauxEuro, true));
        calculerMontants();
        break;
    case TauxEuros:
        if (m_remplissage)
            break;
        if (m_euros && numerique(v))
            fixer(TauxFrancs, jumeau(v, m_tauxEuro, false));
        calculerMontants();
        break;
    case MontantFrancs:
        if (!m_remplissage && !m_euros && numerique(v))
            fixer(MontantEuros, jumeau(v, m_tauxEuro, true));
        break;
    case MontantEuros:
        if (!m_remplissage && m_euros && numerique(v))
            fixer(MontantFrancs, jumeau(v, m_tauxEuro, false));
        break;
    case NbChamps:
        break;
    }
}

void CascadeSousTraitance::calculerMontants()
{
    const QString t = m_valeurs[Temps];
    auto produit = [&](Champ taux, Champ montant) {
        const QString r = m_valeurs[taux];
        if (!numerique(t) || !numerique(r))
            return;
        const plat::Currency mt = monnaie(t), mr = monnaie(r);
        if (mt == plat::Currency() || mr == plat::Currency())
            return;
        // A product beyond the amount bound leaves the amount empty: the line check names
        // the time or rate at fault rather than show a wrong amount.
        const auto m = produitBorne(t, r);
        fixer(montant, m ? formater(*m) : QString());
    };
    produit(TauxFrancs, MontantFrancs);
    produit(TauxEuros, MontantEuros);
}

} // namespace saisie

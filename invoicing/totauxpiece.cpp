/*
 * Works out a piece's money in francs and euros side by side. ajouterLigne sorts a line into fees
 * or disbursements and adds it to the sums before tax; CalculTva then derives the tax and the
 * totals from those sums, so it has to run again after lines are added or removed.
 * CalculMontantLigne serves the line editor and works on texts.
 */
#include "invoicing/totauxpiece.h"
#include "platform/values/jumeau.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"

namespace facturation {

using plat::Currency;

namespace {

QString formater(const Currency &m, const QString &sep)
{
    return plat::Trim(plat::Format(m, plat::MotifMontant, sep));
}

// Leaves *valeur untouched when it returns false, which covers a text that gives no amount as well
// as zero.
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
    // A stored rate of 0 is not blank, so it stays in force and the setting does not replace it.
    if (tauxStocke.isNull() || plat::Trim(tauxStocke.toString()).isEmpty())
        return Currency::fromText(tauxTVA).value_or(Currency());
    return Currency::fromVariant(tauxStocke);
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
    // The twin rate comes first because the euro and franc products below read it: with time 2 and
    // a franc rate changed to 100, montant becomes 200 and montantEuro is 2 times the new
    // tarifEuro.
    if (champ == ChampLigne::Tarif)
        deriver(tarifMontre, tarifAutre);
    // Returning here keeps a typed amount from being overwritten by time x rate.
    if (champ == ChampLigne::Montant) {
        deriver(montantMontre, montantAutre);
        return;
    }
    // When the time or a rate is blank or zero, the amount already in the box stays.
    Currency temps, tarif;
    if (nonNul(l.temps, &temps) && nonNul(l.tarif, &tarif))
        l.montant = formater(temps * tarif, sep);
    if (nonNul(l.temps, &temps) && nonNul(l.tarifEuro, &tarif))
        l.montantEuro = formater(temps * tarif, sep);
}

} // namespace facturation

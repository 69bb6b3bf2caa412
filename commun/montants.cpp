/*
 * Turns box and cell texts into money, prints money back and checks amounts against the bounds of
 * a day sheet line. The refusal functions return a message to show, or an empty text when there is
 * nothing to object to. Texts that are not numeric pass these checks silently, so a caller that
 * needs a number has to test for one separately. Printing takes its decimal separator from the
 * shared state, which must therefore be loaded first.
 */
#include "commun/montants.h"
#include "commun/etat.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/jumeau.h"

namespace saisie {

QString separateurDecimal()
{
    return etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal;
}

bool numerique(const QString &texte)
{
    return plat::IsNumeric(texte);
}

plat::Currency monnaie(const QString &texte)
{
    // Unreadable text becomes zero, so the result alone cannot tell a typed 0 from a bad entry.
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
        // A cell that cannot be read as money is skipped and does not spoil the total: "10", "",
        // "5" give 15.
        if (const auto m = plat::Currency::fromText(c))
            somme += *m;
    }
    return somme;
}

static plat::Currency borne(Grandeur g)
{
    switch (g) {
    case Grandeur::Temps:
        return TempsMax;
    case Grandeur::Taux:
        return TauxMax;
    case Grandeur::Montant:
        break;
    }
    // Placed after the switch so that every path returns a value; Montant arrives here through its
    // break.
    return MontantMax;
}

static QString texteBorne(const plat::Currency &b)
{
    return plat::Format(b, QStringLiteral("#,##0"), separateurDecimal());
}

// Both ends are included, and an empty optional counts as out of bounds, so a number that could
// not be held as money is refused too.
static bool dansBorne(const std::optional<plat::Currency> &m, const plat::Currency &b)
{
    return m && *m <= b && -b <= *m;
}

QString refusBorne(Grandeur g, const QString &texte, const QString &nom)
{
    if (!numerique(texte) || dansBorne(plat::Currency::fromText(texte), borne(g)))
        return QString();
    const QString b = texteBorne(borne(g));
    // Both texts go into one arg call, so a percent mark inside the field name is not taken for a
    // placeholder.
    return QStringLiteral("%1 doit être compris entre -%2 et %2").arg(nom, b);
}

QString refusBornePaire(const QString &francs, const QString &euros, Grandeur g, const QString &nom)
{
    // Francs are checked first and euros only if francs pass, so one message at most is shown.
    QString refus = refusBorne(g, francs, nom + QStringLiteral(" en francs"));
    if (refus.isEmpty())
        refus = refusBorne(g, euros, nom + QStringLiteral(" en euros"));
    return refus;
}

std::optional<plat::Currency> produitBorne(const QString &temps, const QString &taux)
{
    const auto t = plat::Currency::fromText(temps);
    const auto r = plat::Currency::fromText(taux);
    if (!t || !r)
        return std::nullopt;
    const auto m = plat::Currency::produit(*t, *r);
    // Factors that each fit can still give too much: 10 000 of time at a rate of 10 000 000 makes
    // 100 000 000 000, ten times MontantMax.
    if (!dansBorne(m, MontantMax))
        return std::nullopt;
    return m;
}

QString refusProduit(const QString &temps, const QString &taux, const QString &nomMontant)
{
    // An empty result of produitBorne also covers unreadable factors, hence the numeric tests
    // first: after them it means that the amount does not fit.
    if (!numerique(temps) || !numerique(taux) || produitBorne(temps, taux))
        return QString();
    return QStringLiteral("%1 (temps × taux) dépasserait %2 : la ligne n'est pas enregistrée")
        .arg(nomMontant, texteBorne(MontantMax));
}

} // namespace saisie

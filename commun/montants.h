#pragma once
// Money as the day sheets handle it: the texts of their boxes and cells turned into money,
// printed back, converted into the other currency, and totalled.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include "platform/values/currency.h"

namespace saisie {

// The Windows decimal separator of the amounts shown ("," when the settings give none).
QString separateurDecimal();

bool numerique(const QString &texte);
// Money of a numeric text (0 for any other text).
plat::Currency monnaie(const QString &texte);
// Money of a stored value (0 for Null).
plat::Currency monnaie(const QVariant &valeur);
// "# ##0.00", without the blank the pattern leaves before a short number
QString formater(const plat::Currency &m);
// As the platform prints a money value, trimmed, without grouping ("7,5").
QString imprimer(const plat::Currency &m);

// Twin of an amount typed in one currency: euros = francs / taux, francs = euros * taux, exact
// to the cent (platform/values/jumeau.h), "# ##0.00", trimmed. Without a usable rate (empty, not
// numeric or zero) there is no conversion and the twin is empty.
QString jumeau(const QString &saisie, const QString &tauxEuro, bool versEuros);

// Sum of the numeric texts of a column; empty cells count for nothing.
plat::Currency totaliser(const QStringList &cellules);

// What one line of a day sheet may hold, in absolute value (docs/formats-valeurs.md): far
// above a firm's real figures, far below the money range, so that years of lines still add up.
inline constexpr plat::Currency TempsMax =
    plat::Currency::fromRaw(10'000LL * plat::Currency::Echelle);
inline constexpr plat::Currency TauxMax =
    plat::Currency::fromRaw(10'000'000LL * plat::Currency::Echelle);
inline constexpr plat::Currency MontantMax =
    plat::Currency::fromRaw(10'000'000'000LL * plat::Currency::Echelle);

enum class Grandeur { Temps, Taux, Montant };
// The message refusing a numeric text beyond the bound of its kind, "" when it fits. `nom`
// names the field as the user knows it ("Le temps", "Le taux en francs").
QString refusBorne(Grandeur g, const QString &texte, const QString &nom);
// The same for a francs/euros pair: `nom` + " en francs" or " en euros" for the one at fault.
QString refusBornePaire(const QString &francs, const QString &euros, Grandeur g,
                        const QString &nom);
// The message refusing a time x rate whose amount would pass the amount bound, "" when it
// fits; `nomMontant` names the amount ("Le montant en francs").
QString refusProduit(const QString &temps, const QString &taux, const QString &nomMontant);
// The product of two numeric texts when it stays within the amount bound.
std::optional<plat::Currency> produitBorne(const QString &temps, const QString &taux);

} // namespace saisie

#pragma once
// The money of a piece: the eight totals from its lines, the VAT of each currency, a line's
// amounts from its time and rates, and the exact francs/euros twin.
#include "commun/tva.h"
#include "platform/values/currency.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace facturation {

// The eight totals of a piece, as factures stores them.
struct Totaux
{
    plat::Currency htHonoraires, htDebours, tva, ttc; // francs
    plat::Currency htHonorairesEuro, htDeboursEuro, tvaEuro, ttcEuro;
    friend bool operator==(const Totaux &, const Totaux &) = default;
};

// The VAT rate of a piece in percent: its stored taux_tva, the setting TauxTVA when it is
// blank (a rate changed in the settings never mixes two rates on one piece).
plat::Currency tauxDeLaPiece(const QVariant &tauxStocke, const QString &tauxTVA);

// VAT and TTC of each currency from that currency's HT totals; without VAT both VATs are 0.
void CalculTva(Totaux &t, bool soumis, const plat::Currency &tauxPourcent);

// A fee line: its nature (trimmed, case ignored) is the first nature name.
bool estHonoraires(const QString &nature, const QString &natureHonoraires);

struct MontantsLigne
{
    QString nature;
    plat::Currency francs, euros;
};
// The totals of a set of lines: HT per nature (fees, every other nature as disbursements),
// then the VAT.
Totaux totauxDesLignes(const QList<MontantsLigne> &lignes, const QString &natureHonoraires,
                       bool soumis, const plat::Currency &tauxPourcent);
// A line added to (signe 1) or taken from (signe -1) the HT totals, VAT not recomputed.
void ajouterLigne(Totaux &t, const MontantsLigne &l, const QString &natureHonoraires,
                  int signe = 1);

// The line editor's amounts, as texts of the boxes ("# ##0.00", trimmed, with sepDecimal).
struct SaisieLigne
{
    QString temps, tarif, tarifEuro, montant, montantEuro;
};
enum class ChampLigne { Temps, Tarif, Montant };
// After the user changed `champ` in the currency shown (francs when `francs`): a changed rate
// or amount gives its twin in the other currency; a changed time or rate gives, when the time
// and a rate are both numeric and not zero, amount = time x rate in each currency (so the
// amount of the other currency is the time times the derived rate).
void CalculMontantLigne(SaisieLigne &l, ChampLigne champ, bool francs, const QString &tauxEuro,
                        const QString &sepDecimal = QStringLiteral(","));

} // namespace facturation

#pragma once
// Invoices made without typing: a schedule line falling due, a subscription's period, what
// remains on a project, or a whole month at once. Each is one factures header and one
// operations line, written together through the piece writer, the already-invoiced test and
// the number taken inside the same transaction.
#include "platform/db/base.h"
#include "platform/values/currency.h"
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace facturation {

// First and last day of a month.
QDate premierJourMois(int annee, int mois);
QDate dernierJourMois(int annee, int mois);

// The billing date of a subscription for the period of its periodicity ("M", "T", "S", "A",
// trimmed, exact case) that holds `reference`: its first day when billed in advance
// (`aEchoir`), its last day otherwise; nullopt for any other periodicity.
std::optional<QDate> DateAbonnement(const QString &periodicite, bool aEchoir,
                                    const QDate &reference);
// The line label of a periodicity ("Abonnement mensuel" ...), "" for an unknown one.
QString libelleAbonnement(const QString &periodicite);
QString libellePeriodicite(const QString &periodicite); // "Périodicité : Mensuelle" ...

// The balance of a project: its time value against the net fees invoiced on it, in francs
// and euros. The fee lines are piece lines (no_piece not blank) whose type is in typop with
// the first nature and a piece use: "FACTURE" adds, any other use (credit notes) subtracts.
// A line whose type is missing from typop is left out.
struct Solde
{
    plat::Currency tempsFrancs, tempsEuros, factureFrancs, factureEuros;
    plat::Currency francs() const { return tempsFrancs - factureFrancs; }
    plat::Currency euros() const { return tempsEuros - factureEuros; }
    // There is something to invoice: some time and a franc balance above zero.
    bool aFacturer() const { return !tempsFrancs.isZero() && factureFrancs < tempsFrancs; }
};
// One project, with rows dated up to `finMois` only when it is given.
Solde SoldeProjet(const plat::Base &base, const QString &projet, const QString &natureHonoraires,
                  const std::optional<QDate> &finMois = std::nullopt);
// Every project of the clients of a company (closed ones included), rows up to `finMois`:
// two aggregating queries, whatever the number of projects. Projects in the order of their
// clients, then of their codes.
QList<QPair<QString, Solde>> soldesSociete(const plat::Base &base, const QString &societe,
                                           const QString &natureHonoraires, const QDate &finMois);

// The header and line of a generated invoice, as the window or the run fills them.
struct PieceGeneree
{
    QString noPiece;  // typed number; empty: taken inside the write for `dateNumero`
    QDate dateNumero; // "YYMM" of a number taken inside the write
    QString societe, donneur, projet;
    QDate date, echeance;
    std::array<QString, 5> lignes;
    QString raisonSociale, adresse1, adresse2, codePostal, ville, cptClient;
    bool soumis = true;
    QString taux; // the rate text written to taux_tva ("0" without VAT)
    plat::Currency ht;
    QString typeOperation; // trimmed
    QString texteLigne;
};

enum class Refus { Aucun, DejaFacturee, SansNumero, TauxEuro };
struct Creation
{
    Refus refus = Refus::Aucun;
    QString numero;
};

// Whether the project already has a line of that type at that date.
bool dejaFacturee(const plat::Base &base, const QString &projet, const QDate &date,
                  const QString &type);

// The totals of a one-line invoice: VAT to the cent at the rate, each euro twin exact.
struct TotauxGeneres
{
    plat::Currency ht, tva, ttc, htEuro, tvaEuro, ttcEuro;
};
std::optional<TotauxGeneres> totauxGeneres(const plat::Currency &ht, bool soumis,
                                           const QString &taux, const QString &tauxEuro);

// Header and line in one transaction: the already-invoiced test (project, date, type), the
// number when none is typed, then the two rows. Nothing is written on a refusal; a database
// error (a typed duplicate number: 3022) throws plat::ErreurBase, nothing written.
Creation ecrirePieceGeneree(const plat::Base &base, const PieceGeneree &p, const QString &tauxEuro);

// The monthly run.
enum class Source { Abonnements = 1, Echeances = 2, Soldes = 4 };
struct ParametresMois
{
    QString societe;
    int annee = 0, mois = 0;
    int sources = 0;                                 // Source flags; balances are listed alone
    QString typeAbonnement, typeEcheance, typeSolde; // trimmed
    QString natureHonoraires;                        // trimmed
    QString tauxEuro, tauxTVA, clauseReglement;
};
struct Candidat
{
    QString type; // operation type, trimmed
    QDate date;
    QString projet;
    plat::Currency francs, euros;
};
// The invoices due in the month for the company, not invoiced yet: subscriptions, then
// schedules, or the month-end balances. Each source is one query (and one for what is
// invoiced already). `progression` is told the candidates found.
QList<Candidat> candidatsMois(const plat::Base &base, const ParametresMois &p,
                              const std::function<void(int)> &progression = {});

// One candidate made whole (header and line) or not at all, its tests repeated inside the
// write. Throws plat::ErreurBase.
Creation CreeFacture(const plat::Base &base, const ParametresMois &p, const Candidat &c);

struct EchecCandidat
{
    Candidat candidat;
    QString raison;
};
struct BilanRun
{
    QStringList numeros;          // written, in order
    QList<EchecCandidat> echecs;  // not made, with their reason
    bool arretSansNumero = false; // the run stopped: no number could be given
};
// The marked candidates in order, each committed as it is made; `progression(i)` after each.
BilanRun facturerCandidats(const plat::Base &base, const ParametresMois &p,
                           const QList<Candidat> &candidats,
                           const std::function<void(int)> &progression = {});

} // namespace facturation

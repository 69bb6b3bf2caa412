#pragma once
// The computations of the analyses, without widgets: the work in progress of a month (`WIP`),
// each individual's time over a year (`tps`), the time on twelve project categories for a month
// per individual (`cumproj`) or for each month of a year (`annproj`).
//
// Each reads its rows in one pass per table (the small tables once, into memory), sums in
// plat::Currency, reports progress from 0 to 100 by callback, and replaces the rows of its
// period in one transaction of the analysis database, so a failure leaves the former rows whole.
// Database failures are thrown as plat::ErreurBase.
#include "platform/db/base.h"
#include "platform/values/currency.h"
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace analyse {

using Progression = std::function<void(int pourcent)>;
using Douze = std::array<plat::Currency, 12>;

// --- work in progress

struct DemandeWip
{
    QString societe;                // trimmed company code
    QDate premier, dernier;         // the month's first and last day
    bool francs = true;             // the currency of the amounts written
    plat::Currency ecart;           // [Wip] Ecart
    std::array<QString, 5> natures; // fees, disbursements, provisions, adjustments, others
};

struct LigneWip
{
    QString projet, donneur, individu, codeRegroup;
    plat::Currency moins1, temps, sousTrait, factures, ajustement, encours, provisions;
};

// [Wip] Ecart: a number in the user's format, else 0.
plat::Currency lireEcart(const QString &valeur);

// The rows of the month, in the order of the company's clients and their open projects.
std::vector<LigneWip> evaluerWip(const plat::Base &principale, const DemandeWip &d,
                                 const Progression &p = {});
bool wipExiste(const plat::Base &analyse, const QString &societe, const QDate &premier);
// Deletes the company's rows of the month and writes `lignes`, in one transaction.
void remplacerWip(const plat::Base &analyse, const QString &societe, const QDate &premier,
                  const std::vector<LigneWip> &lignes);
// Both; the number of rows written.
int CalculeWip(const plat::Base &principale, const plat::Base &analyse, const DemandeWip &d,
               const Progression &p = {});

// --- each individual's time, month by month

struct LigneTps
{
    QString individu;
    Douze tps{};
};

// Every individual of the company with some time in the year (any project, any company's).
std::vector<LigneTps> evaluerTps(const plat::Base &principale, const QString &societe, int annee,
                                 const Progression &p = {});
bool tpsExiste(const plat::Base &analyse, const QString &societe, const QString &annee);
void remplacerTps(const plat::Base &analyse, const QString &societe, const QString &annee,
                  const std::vector<LigneTps> &lignes);
int CalculeTps(const plat::Base &principale, const plat::Base &analyse, const QString &societe,
               const QString &annee, const Progression &p = {});

// The individual's time of each month of the year (the year as typed: a text that is not four
// digits matches no line), whatever the project.
Douze tempsParMois(const plat::Base &principale, const QString &individu, const QString &annee);

// --- time on twelve project categories

struct Categorie
{
    QString code;  // a project code (genre "P") or a project type (genre "T")
    QString genre; // any other genre, or an empty code, holds nothing
    bool vide() const;
};
using Categories = std::array<Categorie, 12>;

// A settings value: "code,genre" gives both upper-cased, not trimmed; a value without a comma
// is a project code, as written.
Categorie lireCategorie(const QString &valeur);

struct LigneCumul
{
    QString individu; // cumproj only
    QDate mois;       // the first day of the month
    Douze cumul{};
};

// Only the company's staff count: an individual of the company whose type exists and is not
// that of subcontractors. The categories name projects of any company.
std::vector<LigneCumul> evaluerCumproj(const plat::Base &principale, const QString &societe,
                                       const QDate &premier, const QDate &dernier,
                                       const Categories &c, const Progression &p = {});
std::vector<LigneCumul> evaluerAnnproj(const plat::Base &principale, const QString &societe,
                                       int annee, const Categories &c, const Progression &p = {});
bool cumprojExiste(const plat::Base &analyse, const QString &societe, const QDate &premier);
bool annprojExiste(const plat::Base &analyse, const QString &societe, int annee);
void remplacerCumproj(const plat::Base &analyse, const QString &societe, const QDate &premier,
                      const std::vector<LigneCumul> &lignes);
void remplacerAnnproj(const plat::Base &analyse, const QString &societe, int annee,
                      const std::vector<LigneCumul> &lignes);
int CalculeCumproj(const plat::Base &principale, const plat::Base &analyse, const QString &societe,
                   const QDate &premier, const QDate &dernier, const Categories &c,
                   const Progression &p = {});
int CalculeAnnproj(const plat::Base &principale, const plat::Base &analyse, const QString &societe,
                   int annee, const Categories &c, const Progression &p = {});

// The calendar's capacity of a month (0 when Null); nullopt when the year has no row.
std::optional<double> capaciteMois(const plat::Base &principale, const QString &annee, int mois);
// "Cal = 7.5": the capacity with a point, 1 in place of 0.
QString formuleCapacite(double capacite);

} // namespace analyse

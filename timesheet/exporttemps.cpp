/*
 * Turns the rows of a sheet into exportable time, in two forms that share one reading step.
 * lignesPeriode loads a month or a week from the local database as uniform rows. ligneTemps and
 * ecrireFichierTemps make text lines of them, while tempsTravail totals each row and adds the
 * client and the rates from the main database, for ecrireTempsTravail to insert. The Periode
 * passed along tells the kind of sheet, the date to load from and the date to write at.
 */
#include "timesheet/exporttemps.h"
#include "timesheet/reglesfeuille.h"
#include "timesheet/stockagefeuilles.h"
#include "platform/files/fichiers.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QSqlQuery>
#include <algorithm>

namespace exporttemps {

// Any day of the month will do: 15/02/2024 gives debut 01/02/2024 and, the month having 29 days,
// date = debut + 28 = 29/02/2024.
Periode periodeMois(const QDate &premier)
{
    const QDate debut(premier.year(), premier.month(), 1);
    return {false, debut, debut.addDays(debut.daysInMonth() - 1)};
}

// The date is taken as it comes: it is not moved back to a Monday, so the caller must pass one.
Periode periodeSemaine(const QDate &lundi)
{
    return {true, lundi, lundi};
}

QString textePeriode(const Periode &p)
{
    return p.hebdo ? feuille::textePeriode(p.debut) : feuille::texteMois(p.debut);
}

std::optional<Periode> lirePeriode(const QString &entree, bool hebdo)
{
    const QString t = plat::Trim(entree);
    const QDate d = hebdo ? feuille::lirePeriode(t) : feuille::lireMois(t);
    // Both readers report a bad entry by an invalid date, so a Periode returned from here has
    // valid dates.
    if (!d.isValid())
        return std::nullopt;
    return hebdo ? periodeSemaine(d) : periodeMois(d);
}

QList<Periode> periodesSaisies(const plat::Base &locale, const QString &individu, bool hebdo)
{
    QList<Periode> r;
    for (const QDate &d :
         hebdo ? feuille::semainesSaisies(locale, individu) : feuille::moisSaisis(locale, individu))
        r << (hebdo ? periodeSemaine(d) : periodeMois(d));
    return r;
}

QString nomFichierTemps(const QString &individu, const Periode &p)
{
    // Only a week needs the day. A code shorter than four characters is kept whole: "AB" for
    // February 2024 gives "AB2402.tps".
    const QString jour = p.hebdo ? p.debut.toString(QStringLiteral("dd")) : QString();
    return plat::Trim(individu).left(4) + p.debut.toString(QStringLiteral("yyMM")) + jour +
           QStringLiteral(".tps");
}

plat::Currency LigneFeuille::total() const
{
    plat::Currency t;
    for (const plat::Currency &v : valeurs)
        t += v;
    return t;
}

QVector<LigneFeuille> lignesPeriode(const plat::Base &locale, const QString &individu,
                                    const Periode &p)
{
    QVector<LigneFeuille> r;
    if (!p.hebdo) {
        for (const feuille::LigneMois &m : feuille::chargerMois(locale, individu, p.debut)) {
            LigneFeuille l{m.projet, QString(), {}};
            for (const plat::Currency &j : m.jours)
                l.valeurs << j;
            r << l;
        }
    } else {
        for (const feuille::LigneSemaine &s :
             feuille::chargerSemaine(locale, individu, p.debut).lignes) {
            // The days are added into a single value because the whole week is written at its
            // Monday: 8, 8, 7.5, 8, 4, 0, 0 become 35.5.
            plat::Currency t;
            for (const plat::Currency &j : s.jours)
                t += j;
            r << LigneFeuille{s.projet, s.tache, {t}};
        }
    }
    // In the order of the sheet's key, so a period gives the same file each time.
    std::sort(r.begin(), r.end(), [](const LigneFeuille &a, const LigneFeuille &b) {
        // The task is compared only when the projects match regardless of case. Two equal rows
        // give false both ways, as std::sort requires.
        const int c = QString::compare(a.projet, b.projet, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a.tache, b.tache, Qt::CaseInsensitive) < 0;
    });
    return r;
}

// Each line gets exactly kJoursTemps values whatever the row holds: missing ones are filled and
// any beyond that number would be left out.
LigneTemps ligneTemps(const QString &individu, const Periode &p, const LigneFeuille &l,
                      const SeparateursEchange &s)
{
    LigneTemps t;
    t.individu = individu;
    t.date = plat::dateCourte(p.date, s.date);
    t.projet = l.projet;
    t.tache = p.hebdo ? l.tache : QStringLiteral(" ");
    // A day never typed counts 0, as the time import reads it.
    for (int j = 0; j < kJoursTemps; ++j)
        t.valeurs[size_t(j)] = j < l.valeurs.size() ? plat::texteNombre(l.valeurs.at(j), s.decimal)
                                                    : QStringLiteral("0");
    return t;
}

bool ecrireFichierTemps(const QString &chemin, const QString &individu, const Periode &p,
                        const QVector<LigneFeuille> &lignes, const SeparateursEchange &s,
                        QString *erreur)
{
    plat::EcritureTexte f;
    if (!f.ouvrir(chemin, erreur))
        return false;
    for (const LigneFeuille &l : lignes)
        f.ecrireLigne(ecrireLigneTemps(ligneTemps(individu, p, l, s)));
    // The verdict on the file comes from this last step, so its result must be passed on to the
    // caller.
    return f.terminer(erreur);
}

QVector<TempsTravail> tempsTravail(const plat::Base &principale, const QString &individu,
                                   const Periode &p, const QVector<LigneFeuille> &lignes)
{
    // The usual rates are read once for all rows, and an unknown individual throws before any row
    // is valued.
    QSqlQuery qi = principale.executer(
        QStringLiteral("SELECT tarif_usuel, tarif_Euro FROM individus WHERE individu = ?"),
        {individu});
    if (!qi.next())
        throw plat::ErreurBase(
            plat::erreurs::NoEnrCourant,
            QStringLiteral("Individu %1 absent de la base principale").arg(individu));
    const plat::Currency usuel = plat::Currency::fromVariant(qi.value(0));
    const plat::Currency usuelEuro = plat::Currency::fromVariant(qi.value(1));
    QVector<TempsTravail> r;
    for (const LigneFeuille &l : lignes) {
        const plat::Currency temps = l.total();
        // The test is on the total, so a row whose values cancel out, such as 2 and -2, gives no
        // time line either.
        if (temps.isZero())
            continue;
        // Both stay unset when affecter has no row for the pair; valoriser then works from the
        // usual rates.
        std::optional<plat::Currency> tarif, tarifEuro;
        QSqlQuery qa = principale.executer(
            QStringLiteral("SELECT tarif, tarif_euro FROM affecter WHERE individu = ? "
                           "AND projet = ?") +
                plat::Base::ordreEcriture(),
            {individu, l.projet});
        // If the pair appears more than once, only the first row in the order of ordreEcriture()
        // counts.
        if (qa.next()) {
            tarif = tarifRenseigne(qa.value(0));
            tarifEuro = tarifRenseigne(qa.value(1));
            // A franc rate without its euro rate stops the whole export. A euro rate alone passes,
            // and the usual pair applies, since the franc rate decides.
            if (tarif && !tarifEuro)
                throw plat::ErreurBase(plat::erreurs::ValeurNulle,
                                       QStringLiteral("Tarif en euros de %1 sur %2 non renseigné")
                                           .arg(individu, l.projet));
        }
        // A Null client, a blank one and an unknown project all end as an empty string, replaced
        // by one blank below.
        const QString donneur = plat::Trim(
            principale
                .valeur(QStringLiteral("SELECT donneur FROM projets WHERE projet = ?"), {l.projet})
                .toString());
        r << TempsTravail{individu,
                          p.date,
                          l.projet,
                          donneur.isEmpty() ? QStringLiteral(" ") : donneur,
                          p.hebdo ? l.tache : QStringLiteral("DIVERS"),
                          temps,
                          valoriser(temps, usuel, usuelEuro, tarif, tarifEuro)};
    }
    return r;
}

bool tempsExistants(const plat::Base &principale, const QString &individu, const QDate &date)
{
    // The constant 1 is selected so that a Null result can only mean that no row matches. The date
    // is compared in the ISO form that ecrireTempsTravail inserts, and the two must stay alike.
    return !principale
                .valeur(
                    QStringLiteral(
                        "SELECT 1 FROM travailler WHERE individu = ? AND date_travail = ? LIMIT 1"),
                    {individu, plat::dateIso(date)})
                .isNull();
}

bool ecrireTempsTravail(const plat::Base &principale, const QString &individu, const QDate &date,
                        const QVector<TempsTravail> &lignes)
{
    // The early return and any exception leave the block before valider(), which is what keeps the
    // lines from being recorded in part.
    plat::Transaction t(principale);
    if (tempsExistants(principale, individu, date))
        return false;
    plat::Instruction ajout(
        principale,
        QStringLiteral(
            "INSERT INTO travailler (individu, donneur, projet, TACHE, date_travail, "
            "tarif_travail, tarif_euro, "
            "temps_travail, montant_travail, Mnt_Euro) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Values are bound by position and must follow the column list above: the rates come before
    // the time, unlike the order of fields in TempsTravail.
    for (const TempsTravail &l : lignes)
        ajout.executer({l.individu, l.donneur, l.projet, l.tache, plat::dateIso(l.date),
                        l.v.tarif.toVariant(), l.v.tarifEuro.toVariant(), l.temps.toVariant(),
                        l.v.montant.toVariant(), l.v.montantEuro.toVariant()});
    t.valider();
    return true;
}

} // namespace exporttemps

/*
 * Finds what can be invoiced for a company in a month and writes the invoices. candidatsMois only
 * reads: it builds candidates from balances, or from subscriptions and schedules, and leaves out
 * those already invoiced. facturerCandidats then takes the chosen ones and calls CreeFacture,
 * which gathers the customer and the texts and hands a PieceGeneree to ecrirePieceGeneree. That
 * last step works out the totals, checks again for an existing invoice and writes inside a
 * transaction. Project, date and operation type together identify an invoice, both when listing
 * and when writing.
 */
#include "invoicing/facturesgenerees.h"
#include "invoicing/ecriturepiece.h"
#include "invoicing/numeropiece.h"
#include "invoicing/totauxpiece.h"
#include "platform/values/dates.h"
#include "platform/values/jumeau.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QElapsedTimer>
#include <QSet>
#include <QSqlQuery>

namespace facturation {

using plat::Currency;

QDate premierJourMois(int annee, int mois)
{
    return QDate(annee, mois, 1);
}

QDate dernierJourMois(int annee, int mois)
{
    return QDate(annee, mois, plat::joursDansMois(annee, mois));
}

// Finds the period of the calendar year that contains the reference, then gives its first day if
// billed in advance, or its last day if billed in arrears. An unknown code or an invalid reference
// gives nothing.
std::optional<QDate> DateAbonnement(const QString &periodicite, bool aEchoir,
                                    const QDate &reference)
{
    const QString p = plat::Trim(periodicite);
    int duree = 0; // months in a period
    if (p == QLatin1String("M"))
        duree = 1;
    else if (p == QLatin1String("T"))
        duree = 3;
    else if (p == QLatin1String("S"))
        duree = 6;
    else if (p == QLatin1String("A"))
        duree = 12;
    if (duree == 0 || !reference.isValid())
        return std::nullopt;
    // The integer division brings the month back to the start of its period. For "T" in May: (5 -
    // 1) / 3 * 3 + 1 = 4, so 1 April in advance, or 30 June (4 + 3 - 1 = 6) in arrears.
    const int premier = (reference.month() - 1) / duree * duree + 1;
    if (aEchoir)
        return premierJourMois(reference.year(), premier);
    return dernierJourMois(reference.year(), premier + duree - 1);
}

namespace {
// Column 0 is the code, 1 the name of the subscription and 2 the periodicity text. The codes must
// stay the same as those DateAbonnement knows.
const char *const Periodicites[][3] = {
    {"M", "Abonnement mensuel", "Périodicité : Mensuelle"},
    {"T", "Abonnement trimestriel", "Périodicité : Trimestrielle"},
    {"S", "Abonnement semestriel", "Périodicité : Semestrielle"},
    {"A", "Abonnement annuel", "Périodicité : Annuelle"},
};
// colonne is 1 or 2. An unknown code gives an empty string, so callers need no separate test.
QString periodicite(const QString &code, int colonne)
{
    for (const auto &p : Periodicites)
        if (plat::Trim(code) == QLatin1String(p[0]))
            return QString::fromUtf8(p[colonne]);
    return {};
}

// Amounts summed as whole ten-thousandths, so a year of rows adds up to the exact cent.
const QString SommeF = QStringLiteral("sum(CAST(round(%1 * 10000) AS INTEGER))");

// SommeF already yields ten-thousandths, the raw unit of Currency, so 12.34 arrives as 123400 and
// needs no conversion through a floating-point number. The SQL sum is NULL when all its values are
// NULL, and that counts as zero.
Currency brut(const QVariant &v)
{
    return Currency::fromRaw(v.isNull() ? 0 : v.toLongLong());
}

// Time value and net fees, grouped by project, for the projects `filtre` selects (an SQL
// condition on a column named projet, with its parameters).
QMap<QString, Solde> soldes(const plat::Base &base, const QString &filtreTemps,
                            const QString &filtreOps, const QVariantList &params,
                            const QString &nature, const std::optional<QDate> &fin)
{
    // Keyed by the trimmed, upper-cased project code, the form in which callers must look it up.
    QMap<QString, Solde> r;
    QVariantList pt = params;
    QString sqlT = QStringLiteral("SELECT t.projet, %1, %2 FROM travailler t WHERE %3")
                       .arg(SommeF.arg(QStringLiteral("t.montant_travail")),
                            SommeF.arg(QStringLiteral("t.Mnt_Euro")), filtreTemps);
    if (fin) {
        // The placeholders are positional, so the date is added after the parameters of the
        // filter, in the same order as in the SQL. Without fin, rows of any date are counted.
        sqlT += QStringLiteral(" AND t.date_travail <= ?");
        pt << plat::dateIso(*fin);
    }
    QSqlQuery qt = base.executer(sqlT + QStringLiteral(" GROUP BY t.projet"), pt);
    while (qt.next()) {
        // SQL groups "abc" and "ABC" apart, but both reach the same entry here. The amounts are
        // therefore added, not assigned.
        Solde &s = r[plat::Trim(qt.value(0).toString()).toUpper()];
        s.tempsFrancs += brut(qt.value(1));
        s.tempsEuros += brut(qt.value(2));
    }
    // The nature comes first because its placeholder stands before the filter in the SQL below.
    QVariantList po{plat::Trim(nature)};
    po << params;
    // An invoice counts as plus and any other piece type as minus: an invoice of 1000 and another
    // piece of 200 leave 800 invoiced. Rows without a piece type are excluded in the query, as
    // they would otherwise fall into the ELSE branch.
    const QString signe =
        QStringLiteral("CASE WHEN upper(y.type_piece) = 'FACTURE' THEN 1 ELSE -1 END * ");
    // Only operations that carry a piece number count as invoiced, and only those whose type has
    // the requested nature.
    QString sqlO =
        QStringLiteral(
            "SELECT o.projet, %1, %2 FROM operations o JOIN typop y ON y.type_operation = "
            "o.type_operation "
            "WHERE o.no_piece IS NOT NULL AND trim(o.no_piece) <> '' "
            "AND y.nature IS NOT NULL AND trim(y.nature) = ? AND y.type_piece IS NOT NULL AND %3")
            .arg(SommeF.arg(signe + QStringLiteral("o.mnt_operation")),
                 SommeF.arg(signe + QStringLiteral("o.Mnt_Euro")), filtreOps);
    if (fin) {
        sqlO += QStringLiteral(" AND o.date_operation <= ?");
        po << plat::dateIso(*fin);
    }
    QSqlQuery qo = base.executer(sqlO + QStringLiteral(" GROUP BY o.projet"), po);
    while (qo.next()) {
        Solde &s = r[plat::Trim(qo.value(0).toString()).toUpper()];
        s.factureFrancs += brut(qo.value(1));
        s.factureEuros += brut(qo.value(2));
    }
    return r;
}
} // namespace

QString libelleAbonnement(const QString &p)
{
    return periodicite(p, 1);
}

QString libellePeriodicite(const QString &p)
{
    return periodicite(p, 2);
}

// The SQL compares the trimmed code as given, while the result is looked up in upper case to match
// the keys of soldes. A project with no time and no invoice gives a default Solde.
Solde SoldeProjet(const plat::Base &base, const QString &projet, const QString &nature,
                  const std::optional<QDate> &finMois)
{
    const QString code = plat::Trim(projet);
    return soldes(base, QStringLiteral("t.projet = ?"), QStringLiteral("o.projet = ?"), {code},
                  nature, finMois)
        .value(code.toUpper());
}

// Reads the whole company with two grouped queries instead of two for each project. The project
// list is then read separately, which sets the order and keeps projects that have no movement.
QList<QPair<QString, Solde>> soldesSociete(const plat::Base &base, const QString &societe,
                                           const QString &nature, const QDate &finMois)
{
    // Used as a subquery in both filters and again as the listing itself. It holds a single
    // placeholder, the company, so the same params serve each of the three queries.
    static const QString projets =
        QStringLiteral("SELECT p.projet FROM projets p JOIN donneurs d ON d.donneur = p.donneur "
                       "WHERE d.societe IS NOT NULL AND trim(d.societe) = ?");
    const QVariantList params{plat::Trim(societe)};
    const QMap<QString, Solde> s = soldes(
        base, QStringLiteral("t.projet IN (") + projets + QStringLiteral(")"),
        QStringLiteral("o.projet IN (") + projets + QStringLiteral(")"), params, nature, finMois);
    QList<QPair<QString, Solde>> r;
    QSqlQuery q = base.executer(projets + QStringLiteral(" ORDER BY d.donneur, p.projet"), params);
    while (q.next()) {
        const QString code = plat::Trim(q.value(0).toString());
        r << qMakePair(code, s.value(code.toUpper()));
    }
    return r;
}

// The query returns the constant 1, so a null value can only mean that no row matched.
bool dejaFacturee(const plat::Base &base, const QString &projet, const QDate &date,
                  const QString &type)
{
    return !base.valeur(QStringLiteral(
                            "SELECT 1 FROM operations WHERE projet = ? AND date_operation = ? "
                            "AND type_operation = ? LIMIT 1"),
                        {plat::Trim(projet), plat::dateIso(date), plat::Trim(type)})
                .isNull();
}

std::optional<TotauxGeneres> totauxGeneres(const Currency &ht, bool soumis, const QString &taux,
                                           const QString &tauxEuro)
{
    // The euro amount must be known before CalculTva, which fills in the tax and the totals of
    // both currencies from t. An unusable euro rate gives no totals at all, whereas an unreadable
    // tax rate counts as zero.
    const auto htEuro = plat::convertirJumeau(ht, tauxEuro, true);
    if (!htEuro)
        return std::nullopt;
    Totaux t;
    t.htHonoraires = ht;
    t.htHonorairesEuro = *htEuro;
    CalculTva(t, soumis, Currency::fromText(taux).value_or(Currency()));
    return TotauxGeneres{t.htHonoraires, t.tva, t.ttc, t.htHonorairesEuro, t.tvaEuro, t.ttcEuro};
}

// Either writes the whole piece or returns the reason for the refusal. The totals are worked out
// first, so an unusable euro rate is refused without opening a transaction.
Creation ecrirePieceGeneree(const plat::Base &base, const PieceGeneree &p, const QString &tauxEuro)
{
    const auto t = totauxGeneres(p.ht, p.soumis, p.taux, tauxEuro);
    if (!t)
        return {Refus::TauxEuro, {}};
    plat::Transaction tr(base);
    // Checked inside the transaction that writes the piece, because the piece may have been
    // created since the candidates were listed.
    if (dejaFacturee(base, p.projet, p.date, p.typeOperation))
        return {Refus::DejaFacturee, {}};
    auto monnaie = [](const Currency &c) { return c.toVariant(); };
    // The header of the piece, keyed by column name. Without a valid due date the piece date is
    // used, and texts are cut to the lengths given here, such as 30 characters for the name and 6
    // for the postal code.
    QVariantMap e{
        {QStringLiteral("donneur"), plat::Trim(p.donneur)},
        {QStringLiteral("societe"), plat::Trim(p.societe)},
        {QStringLiteral("date_piece"), plat::dateIso(p.date)},
        {QStringLiteral("date_echeance"),
         plat::dateIso(p.echeance.isValid() ? p.echeance : p.date)},
        {QStringLiteral("soumis"), p.soumis ? -1 : 0},
        {QStringLiteral("HT_honoraires"), monnaie(t->ht)},
        {QStringLiteral("HT_Euro_Hono"), monnaie(t->htEuro)},
        {QStringLiteral("HT_debours"), 0},
        {QStringLiteral("HT_Euro_Debours"), 0},
        {QStringLiteral("TVA"), monnaie(t->tva)},
        {QStringLiteral("TVA_Euro"), monnaie(t->tvaEuro)},
        {QStringLiteral("TTC"), monnaie(t->ttc)},
        {QStringLiteral("TTC_Euro"), monnaie(t->ttcEuro)},
        {QStringLiteral("interface"), 0},
        {QStringLiteral("raison_sociale"), plat::Left(p.raisonSociale, 30)},
        {QStringLiteral("adresse_1"), plat::Left(p.adresse1, 30)},
        {QStringLiteral("adresse_2"), plat::Left(p.adresse2, 30)},
        {QStringLiteral("code_postal"), plat::Left(p.codePostal, 6)},
        {QStringLiteral("ville"), plat::Left(p.ville, 30)},
        {QStringLiteral("cpt_client"), plat::Left(p.cptClient, 8)},
        {QStringLiteral("taux_tva"), Currency::fromText(p.taux).value_or(Currency()).toVariant()},
        {QStringLiteral("type_piece"), QStringLiteral("Facture")},
        {QStringLiteral("acompte"), 0},
        {QStringLiteral("acompte_Euro"), 0},
    };
    for (int i = 0; i < 5; ++i)
        e.insert(QStringLiteral("ligne%1").arg(i + 1), plat::Left(p.lignes[size_t(i)], 80));
    // Either the header carries a number given by the caller, or creer receives a date to number
    // from, never both. The date is that of the piece unless dateNumero is valid.
    std::optional<QDate> dateNumero;
    if (plat::Trim(p.noPiece).isEmpty())
        dateNumero = p.dateNumero.isValid() ? p.dateNumero : p.date;
    else
        e.insert(QStringLiteral("no_piece"), plat::RTrim(p.noPiece));
    // A generated invoice has one line, which carries the full amount before tax, so the line and
    // the header agree in both currencies.
    LignePiece l;
    l.projet = plat::Trim(p.projet);
    l.typeOperation = plat::Trim(p.typeOperation);
    l.montant = t->ht;
    l.montantEuro = t->htEuro;
    l.texte = p.texteLigne;
    l.lettrage = QStringLiteral("");
    const auto numero = EcriturePiece(base).creer(e, {l}, dateNumero);
    if (!numero)
        return {Refus::SansNumero, {}};
    // Reached only when a number was obtained. The refusals above return before it, so nothing
    // they did is committed.
    tr.valider();
    return {Refus::Aucun, *numero};
}

// Balances come alone, while subscriptions and schedules can be combined and are listed in that
// order. A month outside 1 to 12 gives an empty list.
QList<Candidat> candidatsMois(const plat::Base &base, const ParametresMois &p,
                              const std::function<void(int)> &progression)
{
    QList<Candidat> r;
    if (p.mois < 1 || p.mois > 12)
        return r;
    const QDate debut = premierJourMois(p.annee, p.mois);
    const QDate fin = dernierJourMois(p.annee, p.mois);
    const QVariantList societe{plat::Trim(p.societe)};
    // Ends both the subscription and the schedule query, which is why each names its table x. The
    // company is its only parameter and comes first.
    static const QString DeLaSociete = QStringLiteral(
        " JOIN projets p ON p.projet = x.projet JOIN donneurs d ON d.donneur = p.donneur "
        "WHERE d.societe IS NOT NULL AND trim(d.societe) = ?");
    auto signaler = [&] {
        if (progression)
            progression(int(r.size()));
    };
    // What is invoiced already in the month, for one type: "project|date".
    auto factures = [&](const QString &type) {
        // Read once for each type, so each candidate is then checked in memory without a query of
        // its own. The type is bound as received, so it must already be trimmed, as
        // facauto::parametres() does.
        QSet<QString> deja;
        QSqlQuery q = base.executer(
            QStringLiteral("SELECT projet, date_operation FROM operations "
                           "WHERE type_operation = ? AND date_operation BETWEEN ? AND ?"),
            {type, plat::dateIso(debut), plat::dateIso(fin)});
        while (q.next())
            deja.insert(plat::Trim(q.value(0).toString()).toUpper() + QLatin1Char('|') +
                        q.value(1).toString());
        return deja;
    };
    // Must build exactly the same text as factures does, with the project trimmed and in upper
    // case and the date in ISO form. Otherwise invoiced items would be offered again.
    auto cle = [](const QString &projet, const QDate &d) {
        return plat::Trim(projet).toUpper() + QLatin1Char('|') + plat::dateIso(d);
    };
    // A balance takes in everything up to the last day of the month, earlier months included, and
    // the candidate is dated that day. This branch returns by itself, so other bits set in sources
    // are ignored.
    if (p.sources & int(Source::Soldes)) {
        const QSet<QString> deja = factures(p.typeSolde);
        for (const auto &[projet, s] : soldesSociete(base, p.societe, p.natureHonoraires, fin)) {
            if (!s.aFacturer() || deja.contains(cle(projet, fin)))
                continue;
            const Currency f = s.francs();
            // With an unusable euro rate the candidate is still listed, with zero euros. Creating
            // the invoice then fails with Refus::TauxEuro.
            r << Candidat{p.typeSolde, fin, projet, f,
                          plat::convertirJumeau(f, p.tauxEuro, true).value_or(Currency())};
            signaler();
        }
        return r;
    }
    if (p.sources & int(Source::Abonnements)) {
        const QSet<QString> deja = factures(p.typeAbonnement);
        QSqlQuery q = base.executer(
            QStringLiteral("SELECT x.projet, x.periodicite, x.terme, x.montant, x.mnt_Euro "
                           "FROM abonnement x") +
                DeLaSociete + QStringLiteral(" ORDER BY x.rowid"),
            societe);
        while (q.next()) {
            // The period around the first day of the month gives one billing date, and the
            // subscription is kept only if that date falls in the month. A quarterly one in
            // arrears gives 31 March for January, February and March, so it is listed in March
            // only.
            const auto date =
                DateAbonnement(q.value(1).toString(), q.value(2).toLongLong() != 0, debut);
            if (!date || date->month() != p.mois || date->year() != p.annee)
                continue;
            const QString projet = plat::Trim(q.value(0).toString());
            if (deja.contains(cle(projet, *date)))
                continue;
            r << Candidat{p.typeAbonnement, *date, projet, Currency::fromVariant(q.value(3)),
                          Currency::fromVariant(q.value(4))};
            signaler();
        }
    }
    // A schedule already has its own date, which becomes the invoice date. Both ends of the month
    // are included, and a row whose date cannot be read is skipped.
    if (p.sources & int(Source::Echeances)) {
        const QSet<QString> deja = factures(p.typeEcheance);
        QSqlQuery q = base.executer(
            QStringLiteral("SELECT x.projet, x.date_echeance, x.Montant, x.Mnt_Euro "
                           "FROM echeances x") +
                DeLaSociete +
                QStringLiteral(" AND x.date_echeance BETWEEN ? AND ? ORDER BY x.rowid"),
            {societe.first(), plat::dateIso(debut), plat::dateIso(fin)});
        while (q.next()) {
            const auto date = plat::lireDateIso(q.value(1).toString());
            const QString projet = plat::Trim(q.value(0).toString());
            if (!date || deja.contains(cle(projet, *date)))
                continue;
            r << Candidat{p.typeEcheance, *date, projet, Currency::fromVariant(q.value(2)),
                          Currency::fromVariant(q.value(3))};
            signaler();
        }
    }
    return r;
}

// Gathers what the piece needs from the project, the customer and the source of the candidate.
// Only the franc amount is taken from the candidate, as totauxGeneres works out the euros again
// from the rate.
Creation CreeFacture(const plat::Base &base, const ParametresMois &p, const Candidat &c)
{
    PieceGeneree g;
    g.societe = plat::Trim(p.societe);
    g.projet = plat::Trim(c.projet);
    g.date = c.date;
    g.dateNumero = c.date;
    g.ht = c.francs;
    g.soumis = true;
    g.taux = p.tauxTVA;
    g.typeOperation = plat::Trim(c.type);
    QSqlQuery pr = base.executer(
        QStringLiteral("SELECT donneur, intitule, descriptif_1, descriptif_2 FROM projets "
                       "WHERE projet = ?"),
        {g.projet});
    QString intitule, d1, d2;
    if (pr.next()) {
        g.donneur = plat::Trim(pr.value(0).toString());
        intitule = pr.value(1).toString();
        d1 = pr.value(2).toString();
        d2 = pr.value(3).toString();
    }
    g.lignes[4] = p.clauseReglement;
    g.echeance = c.date;
    QSqlQuery cl = base.executer(
        QStringLiteral(
            "SELECT raison_sociale, adresse_1, adresse_2, code_postal, ville, "
            "cpt_client, clause_paiement, jours_paiement FROM donneurs WHERE donneur = ?"),
        {g.donneur});
    if (cl.next()) {
        g.raisonSociale = cl.value(0).toString();
        g.adresse1 = cl.value(1).toString();
        g.adresse2 = cl.value(2).toString();
        g.codePostal = cl.value(3).toString();
        g.ville = cl.value(4).toString();
        g.cptClient = cl.value(5).toString();
        if (!cl.value(6).isNull())
            g.lignes[4] = cl.value(6).toString();
        // Plain calendar days: 30 days from 31 March give 30 April. A value that is not a whole
        // number leaves the due date on the invoice date.
        if (const auto j = plat::lireEntier32(cl.value(7).toString()))
            g.echeance = c.date.addDays(*j);
    }
    // The operation type tells which source the candidate came from. Subscriptions carry their own
    // four lines, while the other two sources use the title and descriptions of the project and
    // differ only in the fourth line.
    if (g.typeOperation == plat::Trim(p.typeAbonnement)) {
        QSqlQuery a = base.executer(
            QStringLiteral(
                "SELECT ligne1, ligne2, ligne3, ligne4 FROM abonnement WHERE projet = ?"),
            {g.projet});
        if (a.next())
            for (int i = 0; i < 4; ++i)
                g.lignes[size_t(i)] = a.value(i).toString();
    } else {
        g.lignes[0] = intitule;
        g.lignes[1] = d1;
        g.lignes[2] = d2;
        if (g.typeOperation == plat::Trim(p.typeEcheance))
            g.lignes[3] =
                base.valeur(
                        QStringLiteral(
                            "SELECT ligne4 FROM echeances WHERE projet = ? AND date_echeance = ?"),
                        {g.projet, plat::dateIso(c.date)})
                    .toString();
        else
            g.lignes[3] = QStringLiteral("Solde au ") + plat::dateCourte(c.date);
    }
    // The label of the operation type becomes the text of the single invoice line.
    g.texteLigne =
        base.valeur(QStringLiteral("SELECT libelle_typop FROM typop WHERE type_operation = ?"),
                    {g.typeOperation})
            .toString();
    return ecrirePieceGeneree(base, g, p.tauxEuro);
}

BilanRun facturerCandidats(const plat::Base &base, const ParametresMois &p,
                           const QList<Candidat> &candidats,
                           const std::function<void(int)> &progression)
{
    // Candidates are committed by small groups (a fifth of a second of work at most), each one
    // inside its own savepoint: a refused one is undone alone, the writes of the others reach
    // the disk without a commit each, and no other program waits long for the database.
    BilanRun b;
    std::optional<plat::Transaction> lot;
    // Each index here matches one number at the end of b.numeros, and valider relies on this when
    // a commit fails.
    QList<qsizetype> duLot; // candidates written in the open group
    QElapsedTimer depuis;
    // Commits the open group, if there is one. If the commit fails, none of the group is kept:
    // with candidates 4 and 6 written and 5 refused, the last two numbers are removed, and 4 and 6
    // join the failures beside 5.
    auto valider = [&] {
        if (!lot)
            return;
        try {
            lot->valider();
        } catch (const plat::ErreurBase &e) {
            for (qsizetype i : std::as_const(duLot)) {
                b.numeros.removeLast();
                b.echecs << EchecCandidat{
                    candidats.at(i),
                    QStringLiteral("Erreur N°%1 %2").arg(e.numero()).arg(e.texte())};
            }
        }
        // The transaction object must be gone before the locks are released. An empty lot also
        // makes the next candidate open a new group.
        lot.reset();
        duLot.clear();
        plat::libererVerrous();
    };
    for (qsizetype i = 0; i < candidats.size(); ++i) {
        const Candidat &c = candidats.at(i);
        try {
            // Opened inside the try, so a failure to open is charged to this candidate alone. lot
            // then stays empty and the next candidate tries again.
            if (!lot) {
                lot.emplace(base);
                depuis.start();
            }
            const Creation r = CreeFacture(base, p, c);
            switch (r.refus) {
            case Refus::Aucun:
                b.numeros << r.numero;
                duLot << i;
                break;
            case Refus::DejaFacturee:
                b.echecs << EchecCandidat{c, QStringLiteral("déjà facturé")};
                break;
            case Refus::TauxEuro:
                b.echecs << EchecCandidat{c, QStringLiteral("taux de l'euro inutilisable")};
                break;
            // Stops the run, since the next candidates would need a number too. The group is
            // committed first, so invoices already made are kept. Candidates after this one are
            // not tried and do not appear in the failures.
            case Refus::SansNumero:
                b.echecs << EchecCandidat{
                    c, QStringLiteral("aucun numéro de pièce ne peut être donné")};
                b.arretSansNumero = true;
                valider();
                return b;
            }
        } catch (const plat::ErreurBase &e) {
            // Only this candidate is recorded as failed. The group stays open, and the loop goes
            // on to the next one.
            b.echecs << EchecCandidat{
                c, QStringLiteral("Erreur N°%1 %2").arg(e.numero()).arg(e.texte())};
        }
        // Tested between two candidates, so a group ends after a complete one, even if that one
        // took longer than the limit.
        if (depuis.elapsed() > 200)
            valider();
        // Counts the candidates handled, refused ones included, so the bar reaches its end even
        // when some fail.
        if (progression)
            progression(int(i + 1));
    }
    // The last group has usually not reached the time limit, and without this call its invoices
    // would not be committed.
    valider();
    return b;
}

} // namespace facturation

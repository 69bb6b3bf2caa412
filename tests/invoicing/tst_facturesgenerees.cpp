// Generated invoices without their windows: subscription dates, balances, the month's
// candidates, one invoice written whole, and a run that survives a refused header.
#include "invoicing/facturesgenerees.h"
#include "platform/db/base.h"
#include "support/fixturebase.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace facturation;
using plat::Currency;

// The date test passes an optional date through its data table, and addColumn and QFETCH carry
// values through Qt's meta-type system, so the type is declared to it here.
Q_DECLARE_METATYPE(std::optional<QDate>)

namespace {
// Expected amounts are written as French text with a decimal comma, "1067,14" for instance, and
// parsed into a Currency, so comparisons are made on the money type and not on floating-point
// values.
Currency m(const char *t)
{
    return Currency::fromText(QString::fromUtf8(t)).value();
}
} // namespace

// Tests of the invoice generator called directly on a database. Each test adds its own rows to the
// reference data laid down by init(), calls the generator, then compares the returned values and
// often the stored rows. Candidates flow from candidatsMois() to CreeFacture() or
// facturerCandidats(), and listing the month again shows what is still to be invoiced.
class TstFacturesGenerees : public QObject, public FixtureBase
{
    Q_OBJECT
    ParametresMois mois(int annee, int mois, int sources) const
    {
        // Builds the parameters of one month's run for company ALPHA. The sources argument is a
        // bit mask of Source values, and the three type codes must match rows that init() puts in
        // typop, since operations are written and looked up under them.
        ParametresMois p;
        p.societe = "ALPHA";
        p.annee = annee;
        p.mois = mois;
        p.sources = sources;
        p.typeAbonnement = "ABO";
        p.typeEcheance = "ECH";
        p.typeSolde = "SOL";
        p.natureHonoraires = "Honoraires";
        p.tauxEuro = "6,55957";
        p.tauxTVA = "20,6";
        p.clauseReglement = "A réception";
        return p;
    }
    static QStringList textes(const QList<Candidat> &c)
    {
        // Flattens each candidate to "type date project francs euros" and keeps the list's order,
        // so one comparison checks content, order and count together. Amounts lose their trailing
        // zeros: 0.30 reads "0,3".
        QStringList r;
        for (const Candidat &x : c)
            r << x.type + ' ' + x.date.toString("dd/MM/yyyy") + ' ' + x.projet + ' ' +
                     x.francs.toString() + ' ' + x.euros.toString();
        return r;
    }

private slots:
    // QTest runs this before each test function and each data row, so no test sees rows left by
    // another. If the base cannot be created, the failed QVERIFY keeps the test itself from
    // running.
    void init()
    {
        QVERIFY(creerBase());
        // The letter P starts ALPHA's invoice numbers, as in P9904042: letter, two-digit year,
        // month, then a three-digit sequence.
        executer("INSERT INTO societes (societe, raison_soc, lettre_chrono) VALUES ('ALPHA', "
                 "'Alpha', 'P'), "
                 "('BETA', 'Beta', 'B')");
        // DUPONT has 30 days to pay and no payment clause, so an invoice for him takes its due
        // date from the client but its clause from the run's parameters.
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale, jours_paiement, "
                 "clause_paiement) VALUES "
                 "('DUPONT', 'ALPHA', 'Dupont', '30', NULL), ('DURAND', 'BETA', 'Durand', NULL, "
                 "'Clause Durand')");
        // A project reaches its company through its client: PX belongs to DURAND, hence to BETA,
        // and must stay out of ALPHA's lists. PB is closed, which must not keep it out.
        executer(
            "INSERT INTO projets (projet, donneur, intitule, descriptif_1, statut) VALUES "
            "('PA', 'DUPONT', 'Audit', 'Desc 1', NULL), ('PB', 'DUPONT', 'Conseil', NULL, 'Clos'), "
            "('PX', 'DURAND', 'Autre', NULL, NULL)");
        // These rows decide what counts as fees. A 'Facture' of nature Honoraires adds to the
        // invoiced total and an 'Avoir' takes away from it; DEB has another nature and DIV has no
        // piece type, so neither counts.
        executer("INSERT INTO typop (type_operation, libelle_typop, type_piece, nature) VALUES "
                 "('HON', 'Honoraires', 'Facture', 'Honoraires'), ('AVH', 'Avoir honoraires', "
                 "'Avoir', 'Honoraires'), "
                 "('DEB', 'Débours', 'Facture', 'Débours'), ('DIV', 'Divers', NULL, 'Honoraires'), "
                 "('ABO', 'Abonnement', 'Facture', 'Honoraires'), ('ECH', 'Echéance', 'Facture', "
                 "'Honoraires'), "
                 "('SOL', 'Solde', 'Facture', 'Honoraires')");
    }

    void dateAbonnement_data()
    {
        QTest::addColumn<QString>("periodicite");
        QTest::addColumn<bool>("aEchoir");
        QTest::addColumn<QDate>("reference");
        QTest::addColumn<std::optional<QDate>>("attendu");
        const QDate mai(2000, 5, 15), aout(2000, 8, 10);
        // Takes day, month, year, the order in which French dates are read, and swaps them for
        // QDate, which wants the year first.
        auto d = [](int j, int m, int a) { return std::optional<QDate>(QDate(a, m, j)); };
        // The reference is any day of the period, not its edge: 15 May gives 1 May in advance and
        // 31 May in arrears.
        QTest::newRow("monthly in advance") << "M" << true << mai << d(1, 5, 2000);
        QTest::newRow("monthly in arrears") << "M" << false << mai << d(31, 5, 2000);
        // The month end must follow the calendar: 2000 is a leap year, being divisible by 400, and
        // 2001 is not.
        QTest::newRow("February 2000") << "M" << false << QDate(2000, 2, 3) << d(29, 2, 2000);
        QTest::newRow("February 2001") << "M" << false << QDate(2001, 2, 3) << d(28, 2, 2001);
        // Periods are those of the calendar year, not counted from the reference: 10 August falls
        // in July to September, so the dates are 1 July in advance and 30 September in arrears.
        QTest::newRow("quarterly in advance") << "T" << true << aout << d(1, 7, 2000);
        QTest::newRow("quarterly in arrears") << "T" << false << aout << d(30, 9, 2000);
        // A reference on the first day of a quarter belongs to that quarter and not to the one
        // before.
        QTest::newRow("quarterly, April") << "T" << true << QDate(1999, 4, 1) << d(1, 4, 1999);
        QTest::newRow("half-yearly in advance") << "S" << true << aout << d(1, 7, 2000);
        QTest::newRow("half-yearly in arrears") << "S" << false << aout << d(31, 12, 2000);
        QTest::newRow("yearly in advance") << "A" << true << aout << d(1, 1, 2000);
        QTest::newRow("yearly in arrears") << "A" << false << aout << d(31, 12, 2000);
        // Blanks around the code are ignored, while a lower-case or blank code gives no date at
        // all. Callers must therefore handle an empty result.
        QTest::newRow("blanks around") << " T " << false << QDate(2000, 11, 2) << d(31, 12, 2000);
        QTest::newRow("lower case") << "m" << true << mai << std::optional<QDate>();
        QTest::newRow("blank") << " " << true << mai << std::optional<QDate>();
    }
    void dateAbonnement()
    {
        QFETCH(QString, periodicite);
        QFETCH(bool, aEchoir);
        QFETCH(QDate, reference);
        QFETCH(std::optional<QDate>, attendu);
        QCOMPARE(DateAbonnement(periodicite, aEchoir, reference), attendu);
    }

    // Time against net fees; what does not count, and the month end.
    void solde()
    {
        // The time adds up to 6000 + 4000 = 10000 francs. A lettered row counts like an unlettered
        // one, and a row without amounts adds nothing.
        executer("INSERT INTO travailler (individu, projet, date_travail, montant_travail, "
                 "Mnt_Euro, lettrage) VALUES "
                 "('I1', 'PA', '2000-01-10', 6000, 914.69, 'A'), ('I1', 'PA', '2000-02-10', 4000, "
                 "609.80, NULL), "
                 "('I1', 'PA', '2000-03-10', NULL, NULL, NULL)");
        // Only the first two rows count: 4000 invoiced less 1000 credited makes 3000. The others
        // fail one condition each: wrong nature, missing number, blank number, type without a
        // piece type, type unknown to typop. In euros, 1524.49 of time less 457.35 leaves 1067.14.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation, "
                 "Mnt_Euro) VALUES ('P0001001', 'ALPHA', 'PA', 'HON', '2000-01-31', 4000, 609.80), "
                 "('P0002002', 'ALPHA', 'PA', 'AVH', '2000-02-20', 1000, 152.45), "
                 "('P0002003', 'ALPHA', 'PA', 'DEB', '2000-02-20', 500, 76.22), "
                 "(NULL, 'ALPHA', 'PA', 'HON', '2000-02-20', 700, 106.71), "
                 "('  ', 'ALPHA', 'PA', 'HON', '2000-02-20', 700, 106.71), "
                 "('P0002004', 'ALPHA', 'PA', 'DIV', '2000-02-20', 300, 45.73), "
                 "('P0002005', 'ALPHA', 'PA', 'ZZZ', '2000-02-20', 300, 45.73)");
        // The project code is given in lower case with a trailing blank, and must still find the
        // rows stored under 'PA'.
        Solde s = SoldeProjet(base(), "pa ", "Honoraires");
        QCOMPARE(s.tempsFrancs, m("10000"));
        QCOMPARE(s.factureFrancs, m("3000"));
        QCOMPARE(s.francs(), m("7000"));
        QCOMPARE(s.euros(), m("1067,14"));
        QVERIFY(s.aFacturer());
        // The date limit is inclusive and applies to time and invoices alike: 6000 of time up to
        // 31 January less the 4000 invoiced on that very day leaves 2000.
        s = SoldeProjet(base(), "PA", "Honoraires", QDate(2000, 1, 31));
        QCOMPARE(s.francs(), m("2000"));
        QVERIFY(!SoldeProjet(base(), "PB", "Honoraires").aFacturer()); // no time
        // With 7000 more the fees reach 3000 + 7000 = 10000, equal to the time, so nothing is left
        // to invoice. This row gives no euro amount.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation) "
                 "VALUES ('P0003006', 'ALPHA', 'PA', 'HON', '2000-03-01', 7000)");
        QVERIFY(!SoldeProjet(base(), "PA", "Honoraires").aFacturer());
    }

    // The month's candidates: which source, which company, what is invoiced already.
    void candidats()
    {
        // A term of -1 means in advance and 0 in arrears. PX belongs to the other company, and the
        // periodicity 'x' yields no date, so neither of those two rows may ever be listed.
        executer(
            "INSERT INTO abonnement (projet, periodicite, terme, montant, mnt_Euro) VALUES "
            "('PA', 'T', -1, 3000, 457.35), ('PB', 'M', 0, 100, 15.24), ('PX', 'M', -1, 50, 7.62), "
            "('PA', 'x', -1, 10, 1.52)");
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro, ligne4) VALUES "
                 "('PA', '1999-04-15', 1000, 152.45, 'Deuxième tranche'), ('PX', '1999-04-10', 1, "
                 "0.15, NULL), "
                 "('PB', '1999-03-15', 2, 0.3, NULL)");
        const int ae = int(Source::Abonnements) | int(Source::Echeances);
        // A subscription is listed only when its computed date falls in the month asked for. In
        // March PA's quarter gives 1 January, so PA is absent, while PB's month gives the 31st.
        QCOMPARE(textes(candidatsMois(base(), mois(1999, 3, ae))),
                 (QStringList{"ABO 31/03/1999 PB 100 15,24", "ECH 15/03/1999 PB 2 0,3"}));
        // The list is grouped by source, subscriptions before schedule lines, and not sorted by
        // date overall: 30 April comes before 15 April.
        QCOMPARE(textes(candidatsMois(base(), mois(1999, 4, ae))),
                 (QStringList{"ABO 01/04/1999 PA 3000 457,35", "ABO 30/04/1999 PB 100 15,24",
                              "ECH 15/04/1999 PA 1000 152,45"}));
        // An operation with the same project, type and date marks the subscription as invoiced. No
        // amount is needed for that, and PB's line remains.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation) VALUES "
                 "('P9904001', 'ALPHA', 'PA', 'ABO', '1999-04-01')");
        QCOMPARE(textes(candidatsMois(base(), mois(1999, 4, int(Source::Abonnements)))),
                 (QStringList{"ABO 30/04/1999 PB 100 15,24"}));
        QCOMPARE(textes(candidatsMois(base(), mois(2000, 2, int(Source::Abonnements)))),
                 (QStringList{"ABO 29/02/2000 PB 100 15,24"}));

        // Balances: a closed project is listed; a balance invoiced at the month end is not.
        executer("INSERT INTO travailler (individu, projet, date_travail, montant_travail) VALUES "
                 "('I1', 'PB', '1999-04-02', 10000), ('I1', 'PB', '1999-05-02', 999), ('I1', 'PA', "
                 "'1999-04-02', 100)");
        // PB has 10000 of April time; May's 999 lies past the month end. Fees are 8000 - 500 =
        // 7500, the DEB row not counting, so 2500 remains, or 381,12 euros at 6,55957. PA's 100 of
        // time is already invoiced.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation) VALUES "
                 "('P9904002', 'ALPHA', 'PB', 'HON', '1999-04-05', 8000), ('P9904003', 'ALPHA', "
                 "'PB', 'AVH', '1999-04-06', 500), "
                 "('P9904004', 'ALPHA', 'PB', 'DEB', '1999-04-06', 700), ('P9904005', 'ALPHA', "
                 "'PA', 'HON', '1999-04-06', 100)");
        // Balances exclude the other sources: with all three bits set, PB's April subscription,
        // still open, is not listed.
        QCOMPARE(textes(candidatsMois(base(), mois(1999, 4, int(Source::Soldes) | ae))),
                 (QStringList{"SOL 30/04/1999 PB 2500 381,12"}));
        // The amount is 1 so that the balance itself stays well above zero. Changing the type's
        // nature afterwards removes it from the fees as well, which leaves the SOL operation dated
        // at the month end as the sole reason for the empty list.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation) VALUES "
                 "('P9904006', 'ALPHA', 'PB', 'SOL', '1999-04-30', 1)");
        executer("UPDATE typop SET nature = 'Autres' WHERE type_operation = 'SOL'"); // whatever
                                                                                     // typop says
        QVERIFY(candidatsMois(base(), mois(1999, 4, int(Source::Soldes))).isEmpty());
        // A month outside the calendar gives an empty list and no error.
        QVERIFY(candidatsMois(base(), mois(1999, 13, ae)).isEmpty());
    }

    // One invoice: VAT to the cent, exact twins, texts by type, the client's days, the
    // number from the candidate's date; a second time refused.
    void creeFacture()
    {
        // The earlier header fixes the sequence: 041 in March is followed by 042 in April. The
        // counter runs on across months while the year and month digits follow the candidate's
        // date.
        executer("INSERT INTO factures (no_piece, societe, type_piece, date_piece) VALUES "
                 "('P9903041', 'ALPHA', "
                 "'Facture', '1999-03-31')");
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro, ligne4) VALUES "
                 "('PA', '1999-04-15', 1000, 152.45, 'Deuxième tranche')");
        const ParametresMois p = mois(1999, 4, int(Source::Soldes));
        // On 1000 francs at 20,6 % the VAT is 206 and the total 1206. The euro side is computed
        // from its own base: 152.45 gives 31.4047, rounded to 31.40, and 183.85 in all. Thirty
        // days from 30 April is 30 May.
        Creation c = CreeFacture(base(), p,
                                 Candidat{"SOL", QDate(1999, 4, 30), "PA", m("1000"), m("152,45")});
        QCOMPARE(int(c.refus), int(Refus::Aucun));
        QCOMPARE(c.numero, QString("P9904042"));
        // In SQL a single NULL turns the whole concatenation into NULL. The two columns that may
        // be empty go through ifnull, so a NULL in another column makes the comparison fail.
        QCOMPARE(colonne("SELECT HT_honoraires || ' ' || TVA || ' ' || TTC || ' ' || HT_Euro_Hono "
                         "|| ' ' || TVA_Euro "
                         "|| ' ' || TTC_Euro || ' ' || taux_tva || ' ' || soumis || ' ' || "
                         "date_echeance || ' ' || "
                         "ligne1 || ' ' || ligne2 || ' ' || ifnull(ligne3, '') || '|' || ligne4 || "
                         "'|' || ligne5 || "
                         "' ' || donneur || ' ' || ifnull(derniere, 0) FROM factures WHERE "
                         "no_piece = 'P9904042'"),
                 QStringList{
                     "1000 206 1206 152.45 31.4 183.85 20.6 -1 1999-05-30 Audit Desc 1 |Solde au "
                     "30/04/1999|A réception DUPONT 0"});
        // The lettering must be stored as an empty string: a NULL there would wipe out the whole
        // text compared here.
        QCOMPARE(colonne("SELECT projet || type_operation || date_operation || mnt_operation || "
                         "'/' || Mnt_Euro || "
                         "texte_operation || '[' || lettrage || ']' FROM operations WHERE no_piece "
                         "= 'P9904042'"),
                 QStringList{"PASOL1999-04-301000/152.45Solde[]"});
        // The same project, type and date is refused, and the count of 2 is the seeded header plus
        // the one invoice. The refusal uses up no number either, as the next invoice gets 043.
        c = CreeFacture(base(), p,
                        Candidat{"SOL", QDate(1999, 4, 30), "PA", m("1000"), m("152,45")});
        QCOMPARE(int(c.refus), int(Refus::DejaFacturee));
        QCOMPARE(valeur("SELECT count(*) FROM factures").toInt(), 2);

        // The amount comes from the candidate, 123,45 and not the 1000 of the schedule line,
        // whereas the fourth text line is read from that schedule line. VAT is 25.4307, rounded to
        // 25.43, and in euros 3.87692, rounded to 3.88.
        c = CreeFacture(base(), p,
                        Candidat{"ECH", QDate(1999, 4, 15), "PA", m("123,45"), m("18,82")});
        QCOMPARE(c.numero, QString("P9904043"));
        QCOMPARE(
            colonne(
                "SELECT TVA || ' ' || TTC || ' ' || TVA_Euro || ' ' || TTC_Euro || ' ' || ligne4 "
                "FROM factures WHERE no_piece = 'P9904043'"),
            QStringList{"25.43 148.88 3.88 22.7 Deuxième tranche"});
    }

    // A refused third header: the others made, nothing of the third, the reason kept; the
    // month listed again offers exactly what was not made.
    void runAvecRefus()
    {
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro) VALUES "
                 "('PA', '1999-04-01', 100, 15.24), ('PA', '1999-04-02', 200, 30.49), "
                 "('PA', '1999-04-03', 300, 45.73), ('PB', '1999-04-04', 400, 60.98)");
        // RAISE(ABORT) undoes just the failing statement in SQLite and leaves an open transaction
        // standing. The header of the refused invoice therefore disappears only if the generator
        // rolls back the whole invoice.
        executer("CREATE TRIGGER refus BEFORE INSERT ON operations WHEN NEW.mnt_operation = 300 "
                 "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
        const ParametresMois p = mois(1999, 4, int(Source::Echeances));
        const QList<Candidat> c = candidatsMois(base(), p);
        QCOMPARE(c.size(), 4);
        int vus = 0;
        // The callback ends on 4, the number of candidates handled, not the 3 invoices made. The
        // number refused with the third candidate goes to the fourth, so the sequence has no gap.
        const BilanRun b = facturerCandidats(base(), p, c, [&](int i) { vus = i; });
        QCOMPARE(vus, 4);
        QCOMPARE(b.numeros, (QStringList{"P9904001", "P9904002", "P9904003"}));
        QCOMPARE(b.echecs.size(), 1);
        QCOMPARE(b.echecs.first().candidat.date, QDate(1999, 4, 3));
        QVERIFY(b.echecs.first().raison.startsWith("Erreur N°"));
        QCOMPARE(valeur("SELECT count(*) FROM factures").toInt(), 3);
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 3);
        QCOMPARE(textes(candidatsMois(base(), p)), QStringList{"ECH 03/04/1999 PA 300 45,73"});
    }

    // Two connections making the same month: no candidate twice, no number twice.
    void deuxConnexions()
    {
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro) VALUES "
                 "('PA', '1999-04-01', 100, 15.24), ('PA', '1999-04-02', 200, 30.49), ('PB', "
                 "'1999-04-04', 400, 60.98)");
        const ParametresMois p = mois(1999, 4, int(Source::Echeances));
        const plat::Base a = base();
        const plat::Base b = base();
        // Both lists are read before either run starts, so the second still holds the two
        // candidates that the first run is about to invoice.
        const QList<Candidat> ca = candidatsMois(a, p);
        const QList<Candidat> cb = candidatsMois(b, p);
        QCOMPARE(ca.size(), 3);
        const BilanRun ba = facturerCandidats(a, p, ca.mid(0, 2));
        // The stale candidates are checked again at writing time: two are reported as already
        // invoiced, the third is made, and the totals stay at three headers and three operations.
        const BilanRun bb = facturerCandidats(b, p, cb);
        QCOMPARE(ba.numeros.size() + bb.numeros.size(), 3);
        QCOMPARE(bb.echecs.size(), 2);
        QCOMPARE(bb.echecs.first().raison, QString("déjà facturé"));
        QCOMPARE(valeur("SELECT count(DISTINCT no_piece) FROM factures").toInt(), 3);
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 3);
    }
};

// Q_OBJECT is used in a class declared in this .cpp, so the moc output has to be included after it
// for the test to link.
QTEST_MAIN(TstFacturesGenerees)
#include "tst_facturesgenerees.moc"

// The analyses' computations on a small firm: buckets, signs and the tolerance of the work in
// progress, the time sums and categories, the period's rows replaced whole or not at all.
#include "analysis/calculs.h"
#include "platform/db/base.h"
#include "firme.h"
#include "support/basetest.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using plat::Currency;
using namespace analyse;

namespace {

using firme::M;
using firme::Natures;

} // namespace

namespace {
// True when no month holds an amount. Entries are tested one by one and not summed, so a 2 in one
// month and a -2 in another give false where a total would look like zero.
bool toutZero(const Douze &d)
{
    return std::all_of(d.begin(), d.end(), [](const Currency &c) { return c.isZero(); });
}
} // namespace

// Each test fills a fresh main database with the small firm, adds its own rows, then runs a
// computation and checks what it returns or what it wrote to the analysis database. The evaluer
// functions only return lines, so they suit tests of the sums; the Calcule functions also store
// the rows in the second database and return how many they wrote. Expected figures mix the firm's
// own rows with those a test adds, so a change to the firm's data shifts totals in several tests
// at once.
class TstCalculs : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // m_main is the source the computations read, m_ana receives their rows. Both are declared
    // after m_dir, so they are destroyed before it and the folder goes last.
    plat::Base m_main, m_ana;

    // Writes to the main database only; tests that tamper with results call m_ana directly.
    void exec(const QString &sql, const QVariantList &p = {}) { m_main.executerModif(sql, p); }
    // The last three texts are the time, the amount in francs and the amount in euros, with a
    // decimal comma as in "0,25". The individual and the project need not exist, which some tests
    // rely on.
    void temps(const char *ind, const char *date, const char *projet, const char *tps,
               const char *f, const char *e)
    {
        firme::temps(m_main, ind, date, projet, tps, f, e);
    }
    // The amounts are given unsigned; whether they add or subtract comes from the type, as HONP
    // shows in wipSignesEtSousTraitance.
    void operation(const char *projet, const char *date, const char *type, const char *f,
                   const char *e)
    {
        firme::operation(m_main, projet, date, type, f, e);
    }
    // The request most work in progress tests share: the whole of March 2024, with a zero
    // tolerance so that no small amount is dropped. Tests of the tolerance change the copy they
    // get.
    DemandeWip mars(bool francs = true) const
    {
        return DemandeWip{QStringLiteral("DURAND"),
                          QDate(2024, 3, 1),
                          QDate(2024, 3, 31),
                          francs,
                          Currency(),
                          Natures};
    }
    // Gives null when the project has no line, which several tests expect. The pointer aims into
    // the vector passed in, so that vector must be a named variable that outlives it, never a
    // temporary.
    const LigneWip *ligne(const std::vector<LigneWip> &l, const QString &projet)
    {
        for (const LigneWip &x : l)
            if (x.projet == projet)
                return &x;
        return nullptr;
    }

private slots:
    // Runs before every test function and again before every data row, so rows inserted by one
    // case never reach the next. The analysis database starts with no results, and only the main
    // one is filled.
    void init()
    {
        QVERIFY(m_dir.isValid());
        const QString p = support::creerBaseTest(m_dir.path());
        const QString a = support::creerBaseTest(m_dir.path(), schema::Type::Analyse);
        QVERIFY(!p.isEmpty() && !a.isEmpty());
        m_main = plat::Base::ouvrir(p, QString());
        m_ana = plat::Base::ouvrir(a, QString());
        firme::remplir(m_main);
    }
    void cleanup()
    {
        // Both handles are given up after each run, failed runs included, before the next init
        // assigns new ones.
        m_main = {};
        m_ana = {};
    }

    // The same project in both currencies. The amounts are compared exactly, so each currency must
    // be summed from its own column and not converted from the other's total.
    void wipBuckets_data()
    {
        QTest::addColumn<bool>("francs");
        QTest::addColumn<QStringList>(
            "attendu"); // moins_1 temps sous_trait factures ajustement encours provisions
        // The work in progress is the sum of the five buckets before it: -1550 + 3375 + 1300 -
        // 1500 + 100 = 1725. The -5000 of provisions stays apart and does not lower it.
        QTest::newRow("francs") << true << QStringList{"-1550", "3375", "1300", "-1500",
                                                       "100",   "1725", "-5000"};
        // The same sum in euros: -236,30 + 514,50 + 198,18 - 228,67 + 15,24 = 262,95.
        QTest::newRow("euros") << false << QStringList{"-236,30", "514,50", "198,18", "-228,67",
                                                       "15,24",   "262,95", "-762,25"};
    }
    void wipBuckets()
    {
        QFETCH(bool, francs);
        QFETCH(QStringList, attendu);
        QList<int> avance;
        // The callback keeps each progress value so that the whole sequence can be checked, not
        // just its end.
        const int n = CalculeWip(m_main, m_ana, mars(francs), [&](int v) { avance << v; });
        QCOMPARE(n, 2); // DUPCAC and the provision-only project
        QCOMPARE(avance.first(), 0);
        QCOMPARE(avance.last(), 100);
        // Progress may repeat a value but must not go back between 0 and 100.
        QVERIFY(std::is_sorted(avance.begin(), avance.end()));
        QSqlQuery q = m_ana.executer(
            QStringLiteral("SELECT societe, date_wip, donneur, individu, code_regroup, moins_1, "
                           "temps, sous_trait, factures, ajustement,"
                           " encours, provisions FROM WIP WHERE projet = 'DUPCAC'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("DURAND"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("2024-03-01"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("DUPONTSA"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("JDURAND"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("LYON"));
        // Columns 5 to 11 of the SELECT follow the order of the expected list, so the two must
        // change together. Comparing as Currency keeps the check independent of how the column
        // stores its number.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(Currency::fromVariant(q.value(5 + i)), *Currency::fromText(attendu[i]));
        // A project gives a single row however many entries feed it.
        QVERIFY(!q.next());
        QSqlQuery p = m_ana.executer(
            QStringLiteral("SELECT encours, provisions FROM WIP WHERE projet = 'PROV1'"));
        QVERIFY(p.next());
        // PROV1 has nothing in progress, yet its provisions alone are enough to keep the row.
        QCOMPARE(Currency::fromVariant(p.value(0)), Currency());
        QCOMPARE(Currency::fromVariant(p.value(1)), francs ? M("-300") : M("-45,73"));
    }

    // The tolerance drops a small encours only when the other currency adds nothing.
    void wipEcart_data()
    {
        QTest::addColumn<QString>("ecart");
        QTest::addColumn<QString>("euros");
        QTest::addColumn<bool>("ligne");
        // 0,4 franc is under the tolerance of 1 and the euro amount is zero, so the line goes.
        QTest::newRow("sous l'écart") << "1"
                                      << "0" << false;
        // Same francs and same tolerance, but a ten-thousandth of a euro is enough to keep the
        // line.
        QTest::newRow("autre monnaie non nulle") << "1"
                                                 << "0,0001" << true;
        // An empty tolerance, like the unreadable one below, drops nothing: 0,4 franc stays.
        QTest::newRow("écart absent") << ""
                                      << "0" << true;
        QTest::newRow("écart non numérique") << "abc"
                                             << "0" << true;
        // The comparison is strict: 0,40 against a tolerance of 0,40 is not below it, so the line
        // stays.
        QTest::newRow("écart atteint") << "0,40"
                                       << "0" << true;
    }
    void wipEcart()
    {
        QFETCH(QString, ecart);
        QFETCH(QString, euros);
        QFETCH(bool, ligne);
        // ECART has no other amount in March, so this single entry decides whether the line
        // exists.
        exec(QStringLiteral("INSERT INTO travailler (individu, date_travail, projet, "
                            "montant_travail, Mnt_Euro) "
                            "VALUES ('JDURAND','2024-03-08','ECART',0.4,?)"),
             {Currency::fromText(euros)->toVariant()});
        DemandeWip d = mars();
        d.ecart = lireEcart(ecart);
        const auto l = evaluerWip(m_main, d);
        // The fetched bool hides the member function of the same name, hence the explicit this.
        QCOMPARE(this->ligne(l, QStringLiteral("ECART")) != nullptr, ligne);
    }

    // Dates at the month's edges; a fee of a type that adds before the month.
    void wipDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("mois");
        QTest::addColumn<int>("annee");
        QTest::addColumn<QString>("temps");
        QTest::addColumn<QString>("moins1");
        // In 2024 the month runs to the 29th, so the 10 francs belong to the month itself and not
        // to what came before.
        QTest::newRow("29/02 bissextile") << "2024-02-29" << 2 << 2024 << "10"
                                          << "0";
        QTest::newRow("28/02") << "2023-02-28" << 2 << 2023 << "10"
                               << "0";
        // One day before the first of the month is enough to move the amount to the earlier
        // bucket.
        QTest::newRow("dernier jour du mois d'avant") << "2024-01-31" << 2 << 2024 << "0"
                                                      << "10";
        // The day after the month counts in neither bucket.
        QTest::newRow("après le mois") << "2024-03-01" << 2 << 2024 << "0"
                                       << "0";
    }
    void wipDates()
    {
        QFETCH(QString, date);
        QFETCH(int, mois);
        QFETCH(int, annee);
        QFETCH(QString, temps);
        QFETCH(QString, moins1);
        exec(QStringLiteral("INSERT INTO travailler (individu, date_travail, projet, "
                            "montant_travail, Mnt_Euro) "
                            "VALUES ('JDURAND',?,'ECART',10,1)"),
             {date});
        // The last day is found from the first: 1 February 2024 plus a month is 1 March, less a
        // day is 29 February; in 2023 the same steps give the 28th.
        const QDate premier(annee, mois, 1);
        DemandeWip d{QStringLiteral("DURAND"),
                     premier,
                     premier.addMonths(1).addDays(-1),
                     true,
                     Currency(),
                     Natures};
        const auto l = evaluerWip(m_main, d);
        const LigneWip *e = ligne(l, QStringLiteral("ECART"));
        // An entry outside both buckets may leave no line at all, so a missing line is read as
        // zero amounts.
        QCOMPARE(e ? e->temps : Currency(), *Currency::fromText(temps));
        QCOMPARE(e ? e->moins1 : Currency(), *Currency::fromText(moins1));
    }

    // Checks which bucket an entry falls in when its date, its type or its individual is unusual,
    // with everything placed on one project.
    void wipSignesEtSousTraitance()
    {
        operation("ECART", "2024-02-01", "HONP", "70", "10");   // adds before the month
        temps("SOUS", "2024-02-10", "ECART", "1", "5", "1");    // subcontractor before: moins_1
        temps("ORPHEL", "2024-03-10", "ECART", "1", "8", "1");  // type without a row: staff
        temps("INCONNU", "2024-03-11", "ECART", "1", "4", "1"); // individual without a row: staff
        // An entry with no amount at all must add nothing and must not turn the sum into a null.
        exec(QStringLiteral("INSERT INTO travailler (individu, date_travail, projet) VALUES "
                            "('JDURAND','2024-03-12','ECART')"));
        const auto l = evaluerWip(m_main, mars());
        const LigneWip *e = ligne(l, QStringLiteral("ECART"));
        QVERIFY(e);
        // 70 of fees plus the subcontractor's 5: before the month, staff and subcontractors share
        // one bucket.
        QCOMPARE(e->moins1, M("75"));
        // 8 + 4: when the type or the individual cannot be found, the time still counts, as staff
        // time.
        QCOMPARE(e->temps, M("12"));
        // The subcontractor worked only in February, so the month's own subcontracting bucket
        // stays empty.
        QCOMPARE(e->sousTrait, Currency());
        QVERIFY(!ligne(l, QStringLiteral("CLOS1")));
        QVERIFY(!ligne(l, QStringLiteral("DEB1")));
        QVERIFY(!ligne(l, QStringLiteral("MARPRO")));
    }

    // Only the company and month asked are replaced; a failure while writing keeps the former rows.
    void wipRemplacement()
    {
        QCOMPARE(CalculeWip(m_main, m_ana, mars()), 2);
        QVERIFY(wipExiste(m_ana, QStringLiteral("DURAND"), QDate(2024, 3, 1)));
        QVERIFY(!wipExiste(m_ana, QStringLiteral("DURAND"), QDate(2024, 2, 1)));
        // Two rows the next computation must leave alone: another company in the same month, and
        // the same company in another month.
        m_ana.executerModif(
            QStringLiteral("INSERT INTO WIP (societe, date_wip, projet, encours) VALUES "
                           "('AUTRE','2024-03-01','X',1), ('DURAND','2024-02-01','Y',2)"));
        // 42 is a marker no computation would give; finding it later proves the row was not
        // rewritten.
        m_ana.executerModif(QStringLiteral("UPDATE WIP SET encours = 42 WHERE projet = 'DUPCAC'"));
        // Makes the write fail on PROV1 alone. ABORT undoes just the failing statement in SQLite,
        // so rows already deleted or inserted come back only if the computation rolls back its own
        // transaction.
        m_ana.executerModif(
            QStringLiteral("CREATE TRIGGER panne BEFORE INSERT ON WIP WHEN NEW.projet = 'PROV1' "
                           "BEGIN SELECT RAISE(ABORT, 'panne'); END"));
        QVERIFY_THROWS_EXCEPTION(plat::ErreurBase, CalculeWip(m_main, m_ana, mars()));
        QCOMPARE(
            m_ana.valeur(QStringLiteral("SELECT encours FROM WIP WHERE projet = 'DUPCAC'")).toInt(),
            42);
        // The two rows of the first run and the two added by hand: nothing was lost or doubled by
        // the failed run.
        QCOMPARE(m_ana.valeur(QStringLiteral("SELECT COUNT(*) FROM WIP")).toInt(), 4);
        m_ana.executerModif(QStringLiteral("DROP TRIGGER panne"));
        // Without the trigger the same call succeeds, so the failure left the connection usable.
        QCOMPARE(CalculeWip(m_main, m_ana, mars()), 2);
        QCOMPARE(Currency::fromVariant(m_ana.valeur(
                     QStringLiteral("SELECT encours FROM WIP WHERE projet = 'DUPCAC'"))),
                 M("1725"));
        QCOMPARE(m_ana.valeur(QStringLiteral("SELECT COUNT(*) FROM WIP")).toInt(), 4);
    }

    // Hours per individual over one year, a column per month. The company is that of the
    // individual, not that of the project: JDURAND's time on MARPRO counts and PMARTIN's does not.
    void tpsIndividus()
    {
        temps("JDURAND", "2023-12-31", "DUPCAC", "9", "0", "0");    // the year before
        temps("JDURAND", "2024-12-31", "MARPRO", "0,25", "0", "0"); // another company's project
        temps("SANSTYPE", "2024-06-01", "DUPCAC", "2", "0", "0");
        temps("SANSTYPE", "2024-06-02", "DUPCAC", "-2", "0", "0"); // cancels out: no row
        temps("NUL", "2024-05-03", "DUPCAC", "1,5", "0", "0");
        // An entry with no time must not spoil NUL's May total, which stays at 1,5.
        exec(QStringLiteral("INSERT INTO travailler (individu, date_travail, projet) VALUES "
                            "('NUL','2024-05-04','X')"));
        temps("PMARTIN", "2024-05-03", "MARPRO", "4", "0", "0"); // another company's individual
        QList<int> avance;
        // Three rows: JDURAND, NUL and SOUS.
        QCOMPARE(CalculeTps(m_main, m_ana, QStringLiteral("DURAND"), QStringLiteral("2024"),
                            [&](int v) { avance << v; }),
                 3);
        QCOMPARE(avance.last(), 100);
        // Returns the twelve months as text, or an empty list when there is no row, so an absent
        // individual cannot be confused with one whose months are all zero.
        const auto lire = [&](const char *ind) {
            QSqlQuery q = m_ana.executer(
                QStringLiteral("SELECT * FROM tps WHERE individu = ? AND annee = '2024' AND "
                               "societe = 'DURAND'"),
                {QString::fromUtf8(ind)});
            QStringList r;
            if (q.next())
                for (int i = 1; i <= 12; ++i)
                    r << Currency::fromVariant(q.value(QStringLiteral("tps%1").arg(i))).toString();
            return r;
        };
        // JDURAND: 15/02 1, 05/03 7,5 + the closed project's 1, April 2 + 1 (the line without a
        // date left out), 31/12 0,25 on another company's project.
        QCOMPARE(lire("JDURAND"),
                 (QStringList{"0", "1", "8,5", "3", "0", "0", "0", "0", "0", "0", "0", "0,25"}));
        QCOMPARE(lire("NUL"),
                 (QStringList{"0", "0", "0", "0", "1,5", "0", "0", "0", "0", "0", "0", "0"}));
        // Subcontractors are included here, although the work in progress puts them in a separate
        // bucket.
        QCOMPARE(lire("SOUS"),
                 (QStringList{"0", "0", "3", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
        QVERIFY(lire("SANSTYPE").isEmpty());
        QVERIFY(lire("PMARTIN").isEmpty());
        QVERIFY(tpsExiste(m_ana, QStringLiteral("DURAND"), QStringLiteral("2024")));
        // The main database does hold 2023 time, but only the year computed has rows.
        QVERIFY(!tpsExiste(m_ana, QStringLiteral("DURAND"), QStringLiteral("2023")));
    }

    // The same monthly sums read directly for one individual, without writing to the analysis
    // database. Index 0 is January, so t[1] is February and t[11] December.
    void tempsDesMois()
    {
        temps("JDURAND", "2024-03-02", "DEB1", "3,5", "0", "0");
        temps("JDURAND", "2023-12-31", "DUPCAC", "9", "0", "0");
        const Douze t = tempsParMois(m_main, QStringLiteral("JDURAND"), QStringLiteral("2024"));
        QCOMPARE(t[1], M("1"));
        QCOMPARE(t[2], M("12")); // 7,5 + 3,5 + 1 on the closed project
        // The 9 hours of 31 December 2023 must not slip into December 2024.
        QCOMPARE(t[11], Currency());
        QCOMPARE(tempsParMois(m_main, QStringLiteral("JDURAND"), QStringLiteral("2023"))[11],
                 M("9"));
        // A year that is not exactly four digits gives twelve zeros instead of an error or a
        // partial match: "24" must not find 2024.
        for (const char *a : {"24", "2024x", ""})
            QVERIFY(
                toutZero(tempsParMois(m_main, QStringLiteral("JDURAND"), QString::fromUtf8(a))));
    }

    // A value is a code, optionally followed by a comma and a kind: P for a project, T for a
    // project type. Without a comma the kind is P.
    void categories_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<bool>("vide");
        QTest::newRow("projet") << "DUPCAC"
                                << "DUPCAC"
                                << "P" << false;
        QTest::newRow("projet tel qu'écrit") << "dupcac"
                                             << "dupcac"
                                             << "P" << false;
        // The kind is put in capitals, while the code keeps its case, as "dupcac" shows above.
        QTest::newRow("type") << "AU,t"
                              << "AU"
                              << "T" << false;
        // Blanks are not trimmed from the kind, so " T" is not T and the category counts as empty.
        QTest::newRow("blanc après la virgule") << "CO, T"
                                                << "CO"
                                                << " T" << true;
        QTest::newRow("rien") << ""
                              << ""
                              << "P" << true;
        // A code made of blanks is kept as written but counts as empty, even with a valid kind.
        QTest::newRow("code blanc") << "  ,T"
                                    << "  "
                                    << "T" << true;
        QTest::newRow("autre genre") << "AU,X"
                                     << "AU"
                                     << "X" << true;
    }
    void categories()
    {
        QFETCH(QString, valeur);
        const Categorie c = lireCategorie(valeur);
        QTEST(c.code, "code");
        QTEST(c.genre, "genre");
        QTEST(c.vide(), "vide");
    }

    // Time of one month spread over the chosen categories. One entry may feed several of them:
    // DUPCAC is counted by its own code in the first and by its type in the second.
    void cumproj()
    {
        Categories c;
        c[0] = lireCategorie(QStringLiteral("DUPCAC"));
        c[1] = lireCategorie(QStringLiteral("AU,t")); // DUPCAC, CLOS1, MARPRO
        // Read as an empty category because of the blank, so its total must stay zero.
        c[2] = lireCategorie(QStringLiteral("CO, T"));
        temps("NUL", "2024-03-06", "DUPCAC", "5", "0", "0"); // type without the switch: not counted
        temps("SANSTYPE", "2024-03-06", "DUPCAC", "5", "0", "0"); // no type: not counted
        temps("JDURAND", "2024-03-20", "MARPRO", "2", "0", "0"); // another company's project counts
        temps("PMARTIN", "2024-03-20", "MARPRO", "2", "0", "0"); // another company's staff does not
        temps("JDURAND", "2024-02-29", "DUPCAC", "0,5", "0", "0");
        QList<int> avance;
        // JDURAND alone gets a row; the other individuals added above are all left out.
        QCOMPARE(CalculeCumproj(m_main, m_ana, QStringLiteral("DURAND"), QDate(2024, 3, 1),
                                QDate(2024, 3, 31), c, [&](int v) { avance << v; }),
                 1);
        QCOMPARE(avance.last(), 100);
        QSqlQuery q = m_ana.executer(
            QStringLiteral("SELECT societe, annee_mois, individu, cumul1, cumul2, cumul3, "
                           "cumul12 FROM cumproj"));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("2024-03-01"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("JDURAND"));
        // The half hour of 29 February is outside the month, so 7,5 remains.
        QCOMPARE(Currency::fromVariant(q.value(3)), M("7,5"));
        QCOMPARE(Currency::fromVariant(q.value(4)), M("10,5")); // 7,5 + 1 (closed) + 2 (MARPRO)
        QCOMPARE(Currency::fromVariant(q.value(5)), Currency());
        QVERIFY(!q.next());
        // February of a leap year: the 29th counts.
        const auto fev = evaluerCumproj(m_main, QStringLiteral("DURAND"), QDate(2024, 2, 1),
                                        QDate(2024, 2, 29), c);
        QCOMPARE(fev.size(), size_t(1));
        // The firm's 1 hour of 15 February plus the 0,5 added on the 29th.
        QCOMPARE(fev[0].cumul[0], M("1,5"));
    }

    // The same categories over a year, with one row per individual and month that has time. Months
    // without any get no row.
    void annproj()
    {
        Categories c;
        // Slots count from 0 and columns from 1: slot 4 fills cumul5 and slot 11 fills cumul12.
        // Using the last slot checks that none is cut off.
        c[4] = lireCategorie(QStringLiteral("AU,T"));
        c[11] = lireCategorie(QStringLiteral("DEB1"));
        temps("JDURAND", "2024-12-31", "MARPRO", "2", "0", "0");
        // One day past the year; counting it would add a fifth row.
        temps("JDURAND", "2025-01-01", "MARPRO", "2", "0", "0");
        QCOMPARE(CalculeAnnproj(m_main, m_ana, QStringLiteral("DURAND"), 2024, c), 4);
        QSqlQuery q = m_ana.executer(
            QStringLiteral("SELECT annee_mois, cumul5, cumul12 FROM annproj ORDER BY annee_mois"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + QLatin1Char(' ') +
                     Currency::fromVariant(q.value(1)).toString() + QLatin1Char(' ') +
                     Currency::fromVariant(q.value(2)).toString();
        // March is 7,5 + 1 on the closed project. In April the hour on DEB1 goes to its own
        // category, leaving 2 in the other.
        QCOMPARE(r, (QStringList{"2024-02-01 1 0", "2024-03-01 8,5 0", "2024-04-01 2 1",
                                 "2024-12-01 2 0"}));
        QVERIFY(annprojExiste(m_ana, QStringLiteral("DURAND"), 2024));
        QVERIFY(!annprojExiste(m_ana, QStringLiteral("AUTRE"), 2024));
    }

    void capacite()
    {
        // Only months 3 and 4 are given; the other months of the year stay null.
        exec(QStringLiteral(
            "INSERT INTO calendrier (annee, capacite3, capacite4) VALUES ('2024', 151.5, 0)"));
        QCOMPARE(capaciteMois(m_main, QStringLiteral("2024"), 3), std::optional<double>(151.5));
        // The year exists but this month is null, which reads as a capacity of 0.
        QCOMPARE(capaciteMois(m_main, QStringLiteral("2024"), 5), std::optional<double>(0));
        // No row for the year gives an empty optional, which callers can tell apart from a
        // capacity of 0.
        QCOMPARE(capaciteMois(m_main, QStringLiteral("2023"), 3), std::optional<double>());
        // The formula takes a decimal point, not the comma used for amounts elsewhere.
        QCOMPARE(formuleCapacite(151.5), QStringLiteral("Cal = 151.5"));
        // A capacity of zero is written as 1 in the formula.
        QCOMPARE(formuleCapacite(0), QStringLiteral("Cal = 1"));
    }
};

// No window is needed, so the tests run on a core application without a display.
QTEST_GUILESS_MAIN(TstCalculs)
#include "tst_calculs.moc"

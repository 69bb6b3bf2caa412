// The rules of the clients, individuals and subscription windows, as tables of cases.
#include "masterdata/reglesfiches.h"
#include <QTest>

// Holds the expected results of the functions in the fiches namespace as tables of cases, with no
// database or window behind them. Each slot named with _data fills a table, and Qt Test then runs
// the slot of the same name once per row, which fetches the columns and compares them with what
// the function returns. Columns are fetched by name and type, so a renamed column must change in
// both slots. messageSortie has a single case and needs no table. The class has no data members,
// so no row depends on another.
class TstReglesFiches : public QObject
{
    Q_OBJECT
private slots:
    void clause_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("jours");
        QTest::addColumn<QString>("clause");
        QTest::newRow("traite à 30 jours") << "Traite"
                                           << "30"
                                           << "Règlement par Traite à 30 jours";
        QTest::newRow("chèque à réception") << "Chèque"
                                            << "0"
                                            << "Règlement par Chèque à réception facture";
        // The number of days is read with a decimal comma, so "0,0" counts as zero and gives the
        // same wording as "0".
        QTest::newRow("zéro décimal") << "Chèque"
                                      << "0,0"
                                      << "Règlement par Chèque à réception facture";
        // Text that is not a number drops the whole deadline from the clause; it is not taken as
        // zero, which would add "à réception facture".
        QTest::newRow("jours non numériques") << "Virement"
                                              << "abc"
                                              << "Règlement par Virement";
        QTest::newRow("jours vides") << "Virement"
                                     << ""
                                     << "Règlement par Virement";
        QTest::newRow("blancs autour") << "  Traite "
                                       << " 45 "
                                       << "Règlement par Traite à 45 jours";
        QTest::newRow("mode tapé") << "Espèces"
                                   << "10"
                                   << "Règlement par Espèces à 10 jours";
        // An empty mode leaves its place empty, hence the two spaces between "par" and "à" in the
        // expected text.
        QTest::newRow("sans mode") << ""
                                   << "0"
                                   << "Règlement par  à réception facture";
    }
    void clause()
    {
        QFETCH(QString, mode);
        QFETCH(QString, jours);
        QFETCH(QString, clause);
        QCOMPARE(fiches::CalculClause(mode, jours), clause);
    }

    void datesProjet_data()
    {
        QTest::addColumn<QDate>("jour");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QDate>("cloture");
        // The end is the last day of the year ending in 99 of the same century, and the closing
        // date is 31 December of the given year: 14/03/2026 gives 2099 and 2026, while 01/06/2100
        // below gives 2199 and 2100.
        QTest::newRow("2026") << QDate(2026, 3, 14) << QDate(2099, 12, 31) << QDate(2026, 12, 31);
        QTest::newRow("premier jour")
            << QDate(2000, 1, 1) << QDate(2099, 12, 31) << QDate(2000, 12, 31);
        QTest::newRow("dernier jour")
            << QDate(2099, 12, 31) << QDate(2099, 12, 31) << QDate(2099, 12, 31);
        QTest::newRow("siècle suivant")
            << QDate(2100, 6, 1) << QDate(2199, 12, 31) << QDate(2100, 12, 31);
        QTest::newRow("1999") << QDate(1999, 6, 1) << QDate(1999, 12, 31) << QDate(1999, 12, 31);
    }
    void datesProjet()
    {
        QFETCH(QDate, jour);
        QFETCH(QDate, fin);
        QFETCH(QDate, cloture);
        const auto d = fiches::datesProjetDonneur(jour);
        QCOMPARE(d.creation, jour);
        QCOMPARE(d.debut, jour);
        QCOMPARE(d.fin, fin);
        QCOMPARE(d.cloture, cloture);
    }

    void sortie_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<QString>("ecrite");
        QTest::addColumn<QString>("affichee");
        // An exit date left empty is valid: it is written as 31/12/9999 and shown again as an
        // empty box.
        QTest::newRow("vide") << ""
                              << "/" << true << "31/12/9999"
                              << "";
        QTest::newRow("blancs") << "   "
                                << "/" << true << "31/12/9999"
                                << "";
        QTest::newRow("date") << "1/2/2026"
                              << "/" << true << "01/02/2026"
                              << "01/02/2026";
        QTest::newRow("autre séparateur") << "01-02-2026"
                                          << "-" << true << "01-02-2026"
                                          << "01-02-2026";
        // Typing the far date by hand has the same effect as leaving the box empty.
        QTest::newRow("sans sortie tapée") << "31/12/9999"
                                           << "/" << true << "31/12/9999"
                                           << "";
        // A day that the month lacks is refused, not carried over into March.
        QTest::newRow("impossible") << "31/02/2000"
                                    << "/" << false << ""
                                    << "";
        QTest::newRow("lettres") << "bientôt"
                                 << "/" << false << ""
                                 << "";
    }
    void sortie()
    {
        QFETCH(QString, saisie);
        QFETCH(QString, sep);
        QFETCH(bool, valide);
        QFETCH(QString, ecrite);
        QFETCH(QString, affichee);
        const auto e = fiches::sortieEcrite(saisie, sep);
        QCOMPARE(e.has_value(), valide);
        // The refused rows hold no value to dereference, so their last two columns are not
        // compared.
        if (valide) {
            QCOMPARE(*e, ecrite);
            QCOMPARE(fiches::sortieAffichee(*e, sep), affichee);
        }
    }

    void messageSortie()
    {
        QCOMPARE(fiches::messageSortie("-"),
                 QStringLiteral("La date de sortie \ndoit être au format jj-mm-aaaa !"));
    }

    void tauxPresence_data()
    {
        QTest::addColumn<double>("taux");
        QTest::addColumn<bool>("valide");
        QTest::newRow("0") << 0.0 << true;
        QTest::newRow("100") << 100.0 << true;
        QTest::newRow("50,5") << 50.5 << true;
        QTest::newRow("101") << 101.0 << false;
        // Just above the bound: the rate is not rounded to 100 before the check.
        QTest::newRow("100,01") << 100.01 << false;
        QTest::newRow("-1") << -1.0 << false;
    }
    void tauxPresence()
    {
        QFETCH(double, taux);
        QFETCH(bool, valide);
        QCOMPARE(fiches::tauxPresenceValide(taux), valide);
    }

    void periodicite_data()
    {
        QTest::addColumn<QString>("lettre");
        QTest::addColumn<int>("option");
        QTest::newRow("M") << "M" << 0;
        QTest::newRow("T") << "T" << 1;
        QTest::newRow("S") << "S" << 2;
        QTest::newRow("A trimmed") << " A " << 3;
        QTest::newRow("minuscule") << "m" << -1;
        QTest::newRow("autre") << "X" << -1;
        QTest::newRow("vide") << "" << -1;
    }
    void periodicite()
    {
        QFETCH(QString, lettre);
        QFETCH(int, option);
        QCOMPARE(fiches::optionPeriodicite(lettre), option);
        // Options 0 to 3 must map back to their letter; " A " comes back as "A", hence the trim.
        // Rows with -1 have no letter to compare.
        if (option >= 0)
            QCOMPARE(fiches::lettrePeriodicite(option), lettre.trimmed());
        // 4 is the first option past the known ones.
        QCOMPARE(fiches::lettrePeriodicite(4), QString());
    }

    void prochaineEcheance_data()
    {
        QTest::addColumn<QDate>("derniere");
        QTest::addColumn<QDate>("proposee");
        QTest::newRow("15/01/2000") << QDate(2000, 1, 15) << QDate(2000, 2, 15);
        // The day is cut to the length of the next month, February counting 28 days even in 2000
        // and 2004, which are leap years.
        QTest::newRow("31/01/2000") << QDate(2000, 1, 31) << QDate(2000, 2, 28);
        QTest::newRow("31/01/2004, février à 28 jours") << QDate(2004, 1, 31) << QDate(2004, 2, 28);
        QTest::newRow("31/03/2000") << QDate(2000, 3, 31) << QDate(2000, 4, 30);
        QTest::newRow("15/12/1999") << QDate(1999, 12, 15) << QDate(2000, 1, 15);
        QTest::newRow("31/12/1999") << QDate(1999, 12, 31) << QDate(2000, 1, 31);
        QTest::newRow("sans échéance") << QDate() << QDate(2026, 3, 14);
    }
    void prochaineEcheance()
    {
        QFETCH(QDate, derniere);
        QFETCH(QDate, proposee);
        // A table column holds a plain QDate, so an invalid one stands for no due date; the
        // function then proposes the reference day, 14/03/2026.
        const auto d = derniere.isValid() ? std::optional<QDate>(derniere) : std::nullopt;
        QCOMPARE(fiches::ProposerDateEcheance(d, QDate(2026, 3, 14)), proposee);
    }
};

QTEST_MAIN(TstReglesFiches)
#include "tst_reglesfiches.moc"

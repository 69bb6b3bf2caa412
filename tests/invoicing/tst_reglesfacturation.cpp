// The rules of pieces without their windows: numbering, totals and VAT, a line's amounts, the
// exact twins, and the writer (one transaction per piece).
#include "invoicing/ecriturepiece.h"
#include "invoicing/generation.h"
#include "invoicing/numeropiece.h"
#include "invoicing/totauxpiece.h"
#include "platform/db/base.h"
#include "platform/values/format.h"
#include "support/fixturebase.h"
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using facturation::ClePiece;
using facturation::LignePiece;
using facturation::Totaux;
using plat::Currency;

// Makes std::optional<QString> known to Qt's metatype system, through which addColumn and QFETCH
// carry the cells of a data row. The expected number in numerotation_data is of this type, so that
// "no number" can be a cell like the others.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// Takes value() without a check, so the literals passed here must be ones fromText accepts. They
// use the decimal comma, as in "20,6".
Currency m(const char *texte)
{
    return Currency::fromText(QString::fromUtf8(texte)).value();
}
// The pattern uses a comma for thousands and a point for decimals, but the result follows French
// usage: 1000 gives "1 000,00", the form expected in totauxDesLignes_data.
QString f(const Currency &c)
{
    return plat::Format(c, QStringLiteral("#,##0.00"));
}
} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name. QObject has to stay the first base, because moc requires it.
class TstReglesFacturation : public QObject, public FixtureBase
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test and again before each data row, so counts such as "2
    // operations" in the tests rely on starting from these rows alone. If it fails, the test
    // function is not run.
    void init()
    {
        QVERIFY(creerBase());
        // ALPHA has a letter and BETA a blank one, which gives the two shapes of number: P0104001
        // with eight characters and 0104001 with seven.
        executer("INSERT INTO societes (societe, raison_soc, lettre_chrono) VALUES ('ALPHA', "
                 "'Alpha', 'P'), "
                 "('BETA', 'Beta', ' ')");
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES ('DUPONT', "
                 "'ALPHA', 'Dupont'), "
                 "('DIVERS', 'ALPHA', 'Divers')");
        // PA and PB are both open, one with NULL and the other with blanks, since both forms have
        // to count as "not closed". PC was closed by another piece, X0001001. PD and PE belong to
        // DIVERS. 2999-12-31 is the date an open project carries.
        executer(
            "INSERT INTO projets (projet, donneur, statut, derniere_piece, cloture) VALUES "
            "('PA', 'DUPONT', NULL, NULL, '2999-12-31'), ('PB', 'DUPONT', ' ', ' ', '2999-12-31'), "
            "('PC', 'DUPONT', 'Clos', 'X0001001', '2000-01-01'), ('PD', 'DIVERS', NULL, NULL, "
            "'2999-12-31'), "
            "('PE', 'DIVERS', 'Clos', NULL, '1999-01-01')");
    }

    void numerotation_data()
    {
        QTest::addColumn<QString>("lettre");
        QTest::addColumn<QDate>("date");
        // The company's own numbers, from which the latest counter is found. Those in the next
        // column only make a candidate unavailable.
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QStringList>("autresPieces"); // other companies' numbers
        QTest::addColumn<std::optional<QString>>("attendu");
        const QDate avril(2001, 4, 10);
        QTest::newRow("first piece")
            << "P" << avril << QStringList{} << QStringList{} << std::optional<QString>("P0104001");
        // The counter goes on from the highest one while the period comes from the date: P0103041
        // in March is followed by P0104042 in April.
        QTest::newRow("no restart per month")
            << "P" << avril << QStringList{"P0103041", "P0102040"} << QStringList{}
            << std::optional<QString>("P0104042");
        // The counter has three digits, so after 999 the search starts again at 001, which is free
        // here.
        QTest::newRow("after 999") << "P" << avril << QStringList{"P0104999"} << QStringList{}
                                   << std::optional<QString>("P0104001");
        // After the wrap, each candidate is still checked against the taken numbers: 001 is in
        // use, so 002 is given.
        QTest::newRow("after 999, 001 taken")
            << "P" << avril << QStringList{"P0104999", "P0104001"} << QStringList{}
            << std::optional<QString>("P0104002");
        // A blank letter adds nothing in front, not even a space, so the number keeps seven
        // characters.
        QTest::newRow("blank letter") << " " << avril << QStringList{"0104012"} << QStringList{}
                                      << std::optional<QString>("0104013");
        // p0104005 counts as P0104005 despite its small letter, so the next number is 006.
        QTest::newRow("case ignored") << "P" << avril << QStringList{"p0104005", "P0104004"}
                                      << QStringList{} << std::optional<QString>("P0104006");
        QTest::newRow("latest period, not text order")
            << "P" << QDate(2000, 1, 20) << QStringList{"P9912045", "P0001046"} << QStringList{}
            << std::optional<QString>("P0001047");
        // PROV1 does not have the shape of a number and has no counter to go on from, so P0104005
        // alone decides the result.
        QTest::newRow("odd number ignored") << "P" << avril << QStringList{"PROV1", "P0104005"}
                                            << QStringList{} << std::optional<QString>("P0104006");
        // The company's own latest number leads to 006, but another company holds it, so the
        // search moves on to 007. Numbers are unique across companies.
        QTest::newRow("taken by another company")
            << "P" << avril << QStringList{"P0104005"} << QStringList{"P0104006"}
            << std::optional<QString>("P0104007");
        // Fills every counter of April 2001, P0104001 to P0104999, with the zeros added by arg's
        // width of 3.
        QStringList tous;
        for (int i = 1; i <= 999; ++i)
            tous << QStringLiteral("P0104%1").arg(i, 3, 10, QLatin1Char('0'));
        // With all 999 counters taken, the search has to stop and return an empty optional instead
        // of going round again.
        QTest::newRow("month full")
            << "P" << avril << tous << QStringList{} << std::optional<QString>();
    }
    void numerotation()
    {
        QFETCH(QString, lettre);
        QFETCH(QDate, date);
        QFETCH(QStringList, numeros);
        QFETCH(QStringList, autresPieces);
        QFETCH(std::optional<QString>, attendu);
        // Holds the numbers of all companies in capitals. The lambda below also puts the candidate
        // in capitals, so a number differing only by case counts as taken.
        QSet<QString> pris;
        for (const QString &n : numeros + autresPieces)
            pris.insert(n.toUpper());
        // Only the company's own numbers are passed as the list. The other companies' numbers
        // reach the function through the predicate alone, and so can block a candidate but not
        // move the counter.
        const auto r = facturation::ProchainNumeroPiece(
            lettre, date, numeros, [&](const QString &c) { return pris.contains(c.toUpper()); });
        QCOMPARE(r, attendu);
    }

    // Over the database: the company's numbers only, a number taken anywhere skipped.
    void numerotationSurLaBase()
    {
        executer("INSERT INTO factures (no_piece, societe) VALUES ('P0103041', 'ALPHA'), "
                 "('0103050', 'BETA'), "
                 "('p0104042', 'BETA')");
        // ALPHA's latest is P0103041, so the first candidate is P0104042. BETA holds it in small
        // letters, which is enough to skip it and give 043.
        QCOMPARE(facturation::prochainNumero(base(), "ALPHA", QDate(2001, 4, 2)),
                 std::optional<QString>("P0104043"));
        // BETA goes on from 0103050 to 0104051. Its own p0104042 starts with a letter that BETA
        // does not have, so it plays no part in the count.
        QCOMPARE(facturation::prochainNumero(base(), "BETA", QDate(2001, 4, 2)),
                 std::optional<QString>("0104051"));
    }

    void tva_data()
    {
        QTest::addColumn<QString>("ht");
        QTest::addColumn<QString>("taux");
        QTest::addColumn<QString>("attendu");
        // 1234,56 x 20,6 % = 254,31936, rounded to 254,32.
        QTest::newRow("20,6") << "1234,56"
                              << "20,6"
                              << "254,32";
        // The product is exactly 12,345 and the half cent goes up. Rounding halves to the even
        // digit would give 12,34.
        QTest::newRow("half cent up") << "100"
                                      << "12,345"
                                      << "12,35";
        QTest::newRow("just below") << "100"
                                    << "12,3449"
                                    << "12,34";
        // The VAT of a credit note must mirror that of the invoice, so that the two cancel out to
        // the cent.
        QTest::newRow("credit note") << "-1234,56"
                                     << "20,6"
                                     << "-254,32";
        QTest::newRow("zero rate") << "1000"
                                   << "0"
                                   << "0";
    }
    void tva()
    {
        QFETCH(QString, ht);
        QFETCH(QString, taux);
        QFETCH(QString, attendu);
        QCOMPARE(facturation::tva(Currency::fromText(ht).value(), Currency::fromText(taux).value()),
                 Currency::fromText(attendu).value());
    }

    // The eight totals from the lines, by nature, in both currencies; without VAT TTC = HT.
    void totauxDesLignes_data()
    {
        QTest::addColumn<bool>("soumis");
        QTest::addColumn<QStringList>("attendu"); // HT hono, HT deb, TVA, TTC, then euros
        // In francs, (1000 + 200) x 20,6 % = 247,20, and the total with VAT is 1447,20. In euros,
        // 152,45 + 30,49 = 182,94, whose VAT of 37,68564 is rounded to 37,69, giving 220,63.
        QTest::newRow("subject") << true << QStringList{"1 000,00", "200,00", "247,20", "1 447,20",
                                                        "152,45",   "30,49",  "37,69",  "220,63"};
        // The test still passes the 20,6 rate for this row, so it is the flag alone that brings
        // VAT to zero.
        QTest::newRow("not subject")
            << false << QStringList{"1 000,00", "200,00", "0,00", "1 200,00",
                                    "152,45",   "30,49",  "0,00", "182,94"};
    }
    void totauxDesLignes()
    {
        QFETCH(bool, soumis);
        QFETCH(QStringList, attendu);
        // "honoraires" in small letters adds to the fees, 600 + 400 = 1000 and 91,47 + 60,98 =
        // 152,45, while the padded "Débours" goes to the disbursements. Each line brings its own
        // euro amount, which is summed and not converted again.
        const QList<facturation::MontantsLigne> lignes{{"Honoraires", m("600"), m("91,47")},
                                                       {"Débours   ", m("200"), m("30,49")},
                                                       {"honoraires", m("400"), m("60,98")}};
        const Totaux t = facturation::totauxDesLignes(lignes, "Honoraires", soumis, m("20,6"));
        QCOMPARE(
            (QStringList{f(t.htHonoraires), f(t.htDebours), f(t.tva), f(t.ttc),
                         f(t.htHonorairesEuro), f(t.htDeboursEuro), f(t.tvaEuro), f(t.ttcEuro)}),
            attendu);
    }

    // The piece's own rate comes first, and the default serves only when the piece has none. NULL
    // and a blank text both count as none. The default is read with either a comma or a point.
    void tauxDeLaPiece()
    {
        QCOMPARE(facturation::tauxDeLaPiece(QVariant(19.6), "20,6"), m("19,6"));
        QCOMPARE(facturation::tauxDeLaPiece(QVariant(), "20,6"), m("20,6"));
        QCOMPARE(facturation::tauxDeLaPiece(QVariant(QString(" ")), "20.6"), m("20,6"));
        // Zero is a real rate, not a missing one. Taking it as missing would charge 20,6 % on a
        // piece that carries no VAT.
        QCOMPARE(facturation::tauxDeLaPiece(QVariant(0), "20,6"), Currency());
    }

    void montantLigne_data()
    {
        // The field the user has just changed, which decides what is recalculated. It travels as
        // an int and is cast back to ChampLigne in the test.
        QTest::addColumn<int>("champ");
        // Tells which currency was typed: true derives the euros from the francs, false the francs
        // from the euros.
        QTest::addColumn<bool>("francs");
        QTest::addColumn<QStringList>("saisie"); // time, rate F, rate EUR, amount F, amount EUR
        QTest::addColumn<QStringList>("attendu");
        // 350 / 6,55957 gives 53,36, and each amount is then the time multiplied by the rate in
        // its own currency: 2 x 53,36 = 106,72. Converting the 700 francs directly would give
        // 106,71.
        QTest::newRow("rate in francs")
            << int(facturation::ChampLigne::Tarif) << true << QStringList{"2", "350", "", "", ""}
            << QStringList{"2", "350", "53,36", "700,00", "106,72"};
        // Both amounts are worked out again from the rates already there: 3 x 350 = 1050 and 3 x
        // 53,36 = 160,08. The old amounts are overwritten.
        QTest::newRow("time changed") << int(facturation::ChampLigne::Temps) << true
                                      << QStringList{"3", "350", "53,36", "700,00", "106,72"}
                                      << QStringList{"3", "350", "53,36", "1 050,00", "160,08"};
        // A typed amount is converted on its own, 100 / 6,55957 = 15,24, and neither time nor rate
        // is touched. The typed text stays "100" and is not reformatted.
        QTest::newRow("amount typed, time 0")
            << int(facturation::ChampLigne::Montant) << true << QStringList{"0", "", "", "100", ""}
            << QStringList{"0", "", "", "100", "15,24"};
        // 42,67 / 6,55957 is 6,5049996, just under the half cent, so the twin is 6,50. Rounding
        // first to four decimals would make it 6,5050 and then 6,51, hence the need for a single
        // rounding.
        QTest::newRow("exact twin")
            << int(facturation::ChampLigne::Montant) << true << QStringList{"", "", "", "42,67", ""}
            << QStringList{"", "", "", "42,67", "6,50"};
        // The calculated amount is written with a thousands separator, while the typed one is left
        // as entered.
        QTest::newRow("million") << int(facturation::ChampLigne::Montant) << true
                                 << QStringList{"", "", "", "1000000", ""}
                                 << QStringList{"", "", "", "1000000", "152 449,02"};
        // The same path in the other direction: 100 x 6,55957 is rounded to 655,96, and the amount
        // is 2 x 655,96 = 1311,92, built on the rounded rate.
        QTest::newRow("rate in euros")
            << int(facturation::ChampLigne::Tarif) << false << QStringList{"2", "", "100", "", ""}
            << QStringList{"2", "655,96", "100", "1 311,92", "200,00"};
        // A time of zero does not multiply: 0 x 350 would wipe out an amount entered directly,
        // such as the 12 francs here.
        QTest::newRow("time 0 keeps amounts") << int(facturation::ChampLigne::Temps) << true
                                              << QStringList{"0", "350", "53,36", "12", "1,83"}
                                              << QStringList{"0", "350", "53,36", "12", "1,83"};
    }
    void montantLigne()
    {
        QFETCH(int, champ);
        QFETCH(bool, francs);
        QFETCH(QStringList, saisie);
        QFETCH(QStringList, attendu);
        facturation::SaisieLigne l{saisie[0], saisie[1], saisie[2], saisie[3], saisie[4]};
        // The line is changed in place, so the fields read back below hold both the typed and the
        // calculated texts.
        facturation::CalculMontantLigne(l, facturation::ChampLigne(champ), francs, "6.55957");
        QCOMPARE((QStringList{l.temps, l.tarif, l.tarifEuro, l.montant, l.montantEuro}), attendu);
    }

    // Closing with the last invoice, reopening without it; DIVERS and projects closed
    // elsewhere never change.
    void clotureProjets()
    {
        executer("INSERT INTO factures (no_piece, societe, donneur) VALUES ('P0104001', 'ALPHA', "
                 "'DUPONT')");
        facturation::EcriturePiece e(base());
        const ClePiece piece{"P0104001", "ALPHA", "DUPONT", QDate(2001, 4, 10)};
        // PA is listed twice and the order is not sorted, as may happen when several lines of a
        // piece share a project. The repeat must have no effect.
        const QStringList projets{"PB", "PA", "PC", "PD", "PE", "PA"};
        // A NULL prints as nothing and a blank as one space, so the result tells "PD|||" from "PA|
        // | |". The ORDER BY makes it independent of the order in which projects were updated.
        auto etat = [this] {
            QStringList r;
            QSqlQuery q = base().executer(
                "SELECT projet, statut, derniere_piece, cloture FROM projets ORDER BY projet");
            while (q.next())
                r << QStringLiteral("%1|%2|%3|%4")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString());
            return r;
        };
        // PA and PB take the piece's number and date. PC keeps X0001001 because it is already
        // closed, and PD and PE are left alone because they belong to DIVERS.
        e.ClotureProjets(piece, projets, true);
        QCOMPARE(etat(), (QStringList{"PA|Clos|P0104001|2001-04-10", "PB|Clos|P0104001|2001-04-10",
                                      "PC|Clos|X0001001|2000-01-01", "PD|||2999-12-31",
                                      "PE|Clos||1999-01-01"}));
        // Only projects whose last piece is this one are reopened, so PC stays closed. Status and
        // piece go back to a blank, not to NULL, even for PA, which began with NULL.
        e.ClotureProjets(piece, projets, false);
        QCOMPARE(etat(), (QStringList{"PA| | |2999-12-31", "PB| | |2999-12-31",
                                      "PC|Clos|X0001001|2000-01-01", "PD|||2999-12-31",
                                      "PE|Clos||1999-01-01"}));
    }

    // A lines save that fails on its third row changes nothing: lines, header, projects.
    void enregistrementEchoueSansTrace()
    {
        // The header and its one line stand for an earlier save, with the recognisable amount 5 to
        // look for after the failure.
        executer("INSERT INTO factures (no_piece, societe, donneur, HT_honoraires) VALUES "
                 "('P0104001', 'ALPHA', 'DUPONT', 5)");
        executer(
            "INSERT INTO operations (no_piece, societe, projet, mnt_operation, lettrage) VALUES "
            "('P0104001', 'ALPHA', 'PA', 5, '')");
        // RAISE(ABORT) cancels only the statement that fails and leaves the transaction open with
        // its earlier changes. The state found afterwards therefore depends on the writer rolling
        // back.
        executer(
            "CREATE TRIGGER refus BEFORE INSERT ON operations WHEN NEW.texte_operation = 'trois' "
            "BEGIN SELECT RAISE(ABORT, 'refus'); END");
        facturation::EcriturePiece e(base());
        const ClePiece piece{"P0104001", "ALPHA", "DUPONT", QDate(2001, 4, 10)};
        QList<LignePiece> lignes;
        for (const char *t : {"un", "deux", "trois"}) {
            LignePiece l;
            l.projet = "PA";
            l.montant = m("10");
            l.texte = QString::fromLatin1(t);
            lignes << l;
        }
        Totaux tot;
        tot.htHonoraires = m("30");
        // The last argument asks for the projects to be closed as well, so the failed call has
        // lines, header and project status to leave unchanged.
        QVERIFY_THROWS_EXCEPTION(plat::ErreurBase, e.enregistrerLignes(piece, lignes, tot, true));
        // Only the earlier line is there: "un" and "deux" had gone in before "trois" was refused,
        // and both are gone.
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 1);
        QCOMPARE(valeur("SELECT HT_honoraires FROM factures").toDouble(), 5.0);
        QVERIFY(valeur("SELECT statut FROM projets WHERE projet = 'PA'").isNull());
        // The same writer and the same arguments now succeed, which shows that the failure left no
        // transaction open behind it.
        executer("DROP TRIGGER refus");
        e.enregistrerLignes(piece, lignes, tot, true);
        QCOMPARE(valeur("SELECT group_concat(texte_operation, ',') FROM operations").toString(),
                 QStringLiteral("un,deux,trois"));
        QCOMPARE(valeur("SELECT statut FROM projets WHERE projet = 'PA'").toString(),
                 QStringLiteral("Clos"));
        // The lines were built without a date, so the one stored is the date of the piece.
        QCOMPARE(valeur("SELECT date_operation FROM operations LIMIT 1").toString(),
                 QStringLiteral("2001-04-10"));
    }

    // Deletion: lines, projects reopened with their open date, header; a failure deletes nothing.
    void suppression()
    {
        executer("INSERT INTO factures (no_piece, societe, donneur) VALUES ('P0104001', 'ALPHA', "
                 "'DUPONT')");
        // The second line has the same number under BETA. A piece is identified by number and
        // company together, so this line must survive the deletion.
        executer("INSERT INTO operations (no_piece, societe, projet) VALUES ('P0104001', 'ALPHA', "
                 "'PA'), "
                 "('P0104001', 'BETA', 'PA')");
        executer("UPDATE projets SET statut = 'Clos', derniere_piece = 'P0104001', cloture = "
                 "'2001-04-10' WHERE projet = 'PA'");
        facturation::EcriturePiece e(base());
        const ClePiece piece{"P0104001", "ALPHA", "DUPONT", QDate(2001, 4, 10)};
        // The header goes last, so by the time this trigger refuses it the lines are deleted and
        // the project reopened. Both steps have to be undone.
        executer("CREATE TRIGGER refus BEFORE DELETE ON factures BEGIN SELECT RAISE(ABORT, "
                 "'refus'); END");
        QVERIFY_THROWS_EXCEPTION(plat::ErreurBase, e.supprimer(piece));
        // Both lines are back, ALPHA's and BETA's.
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 2);
        QCOMPARE(valeur("SELECT statut FROM projets WHERE projet = 'PA'").toString(),
                 QStringLiteral("Clos"));
        executer("DROP TRIGGER refus");
        e.supprimer(piece);
        QCOMPARE(valeur("SELECT count(*) FROM factures").toInt(), 0);
        QCOMPARE(valeur("SELECT societe FROM operations").toString(), QStringLiteral("BETA"));
        // In SQL, joining with a NULL gives NULL, so this text can only match if status and piece
        // hold blanks and not NULL.
        QCOMPARE(valeur("SELECT statut || '|' || derniere_piece || '|' || cloture FROM projets "
                        "WHERE projet = 'PA'")
                     .toString(),
                 QStringLiteral(" | |2999-12-31"));
    }

    // A generated piece: the number taken inside the transaction; a failing line leaves nothing.
    void creation()
    {
        executer("INSERT INTO factures (no_piece, societe) VALUES ('P0104041', 'ALPHA')");
        facturation::EcriturePiece e(base());
        // The keys are column names of factures. The number is left out because creer chooses it
        // and returns it.
        QVariantMap entete{{"societe", "ALPHA"},
                           {"donneur", "DUPONT"},
                           {"type_piece", "Facture"},
                           {"date_piece", "2001-04-10"}};
        LignePiece l;
        l.projet = "PA";
        l.texte = "un";
        // P0104041 exists, so the piece becomes P0104042. The same line passed twice gives two
        // rows, with no merging of equal lines.
        QCOMPARE(e.creer(entete, {l, l}, QDate(2001, 4, 10)), std::optional<QString>("P0104042"));
        QCOMPARE(
            valeur(
                "SELECT count(*) FROM operations WHERE no_piece = 'P0104042' AND societe = 'ALPHA'")
                .toInt(),
            2);
        // Lets two lines of a piece in and refuses the third, so the failure comes after the
        // header and part of the lines are written.
        executer("CREATE TRIGGER refus BEFORE INSERT ON operations WHEN (SELECT count(*) FROM "
                 "operations "
                 "WHERE no_piece = NEW.no_piece) = 2 BEGIN SELECT RAISE(ABORT, 'refus'); END");
        QVERIFY_THROWS_EXCEPTION(plat::ErreurBase, e.creer(entete, {l, l, l}, QDate(2001, 4, 10)));
        // The invoice inserted at the start and P0104042 are the only ones left. The header of the
        // failed piece is gone with its two lines.
        QCOMPARE(valeur("SELECT count(*) FROM factures").toInt(), 2);
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 2);
    }

    void texteLigneTiree_data()
    {
        QTest::addColumn<QString>("nature");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("attendu");
        // Spaces around the first name and the name are removed before joining, so a padded column
        // leaves no gap in the text.
        QTest::newRow("first name and name") << "Honoraires"
                                             << " Jean "
                                             << "Dupont  "
                                             << "Honoraires Jean Dupont";
        // An empty first name takes its separating space with it.
        QTest::newRow("no first name") << "Honoraires"
                                       << ""
                                       << "Dupont"
                                       << "Honoraires Dupont";
        // Without a name the first name is dropped too, and the person's code is used instead. The
        // nature is padded to ten characters and followed by a space, hence four spaces after the
        // seven letters of "Débours".
        QTest::newRow("no name") << "Débours"
                                 << "Jean"
                                 << " "
                                 << "Débours    JD";
        // The cut is made on the whole text: 10 + 1 + 13 + 1 + 5 characters reach "La" at exactly
        // 30, and "Fontaine" is lost.
        QTest::newRow("cut to 30") << "Honoraires"
                                   << "Jean-Baptiste"
                                   << "de La Fontaine"
                                   << "Honoraires Jean-Baptiste de La";
    }
    void texteLigneTiree()
    {
        QFETCH(QString, nature);
        QFETCH(QString, prenom);
        QFETCH(QString, nom);
        QFETCH(QString, attendu);
        QCOMPARE(facturation::texteLigneTiree(nature, prenom, nom, "JD"), attendu);
    }

    // Unmatched rows only (Null, empty or blank), of the client's projects whatever their
    // status, never of a project of DIVERS.
    void lignesNonLettrees()
    {
        executer("INSERT INTO typfrais (type_de_frais, libelle_frais) VALUES ('KM', 'Kilomètres')");
        // The first, second and fourth rows are unmatched by NULL, empty and blank in turn. The
        // third is matched. PC is closed yet still counts, and the last row belongs to DIVERS.
        executer("INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
                 "temps_travail, tarif_travail, "
                 "tarif_euro, montant_travail, Mnt_Euro, lettrage) VALUES "
                 "('JD', '2001-03-01', 'PA', 'DUPONT', 'T', 2, 350, 53.36, 700, 106.72, NULL), "
                 "('JD', '2001-03-02', 'PA', 'DUPONT', 'T', 1, 350, 53.36, 350, 53.36, ''), "
                 "('JD', '2001-03-03', 'PA', 'DUPONT', 'T', 1, 350, 53.36, 350, 53.36, 'A'), "
                 "('JD', '2001-03-04', 'PC', 'DUPONT', 'T', 1.5, 100, 15.24, 150, 22.87, ' '), "
                 "('JD', '2001-03-05', 'PD', 'DIVERS', 'T', 1, 100, 15.24, 100, 15.24, NULL)");
        // These rows name no client, so it has to be found through the project: PB leads to DUPONT
        // and PD to DIVERS. The XX row is left out because it is matched.
        executer("INSERT INTO debourser (individu, projet, type_de_frais, date_debours, "
                 "montant_debours, debours_euro, "
                 "no_document, sous_traitant, lettrage) VALUES "
                 "('JD', 'PB', 'KM', '2001-03-01', 120, 18.29, 'F12', 0, NULL), "
                 "('JD', 'PB', 'XX', '2001-03-02', 10, 1.52, NULL, 0, 'B'), "
                 "('JD', 'PD', 'KM', '2001-03-02', 10, 1.52, NULL, 0, NULL)");
        // The last argument is the decimal separator. Times drop useless zeros, "2" and "1,5",
        // while rates and amounts always show two decimals.
        QCOMPARE(facturation::tempsNonLettres(base(), "DUPONT", ","),
                 (QList<QStringList>{
                     {"PA", "01/03/2001", "2", "350,00", "53,36", "700,00", "106,72", "JD"},
                     {"PA", "02/03/2001", "1", "350,00", "53,36", "350,00", "53,36", "JD"},
                     {"PC", "04/03/2001", "1,5", "100,00", "15,24", "150,00", "22,87", "JD"}}));
        QCOMPARE(facturation::deboursNonLettres(base(), "DUPONT", ","),
                 (QList<QStringList>{{"PB", "01/03/2001", "KM", "Kilomètres", "120,00", "18,29",
                                      "F12", "0", "JD"}}));
    }

    // GenerePiece: a credit note, copies for the same and for another client.
    void generePiece_data()
    {
        QTest::addColumn<bool>("avoir");
        QTest::addColumn<QString>("donneur");
        QTest::addColumn<QString>("attendu"); // header as written
        // The text names the source piece and its date in place of a payment clause, and the due
        // date is that of the credit note itself. The 1000 stays positive.
        QTest::newRow("credit note")
            << true << "DUPONT"
            << "P9904004|Avoir|DUPONT|1999-04-02|1999-04-02|Dupont|Remboursement de la facture "
               "P9903012 du 15/03/1999|0|0|1000";
        // The name and clause come from the new client, and its 30 days move the due date from 2
        // April to 2 May.
        QTest::newRow("copy, other client")
            << false << "DURAND"
            << "P9904004|Facture|DURAND|1999-04-02|1999-05-02|Durand|Clause Durand|0|0|1000";
        // DIVERS has no days and no clause of its own, so the due date is the piece's date and the
        // text is the default passed in the request.
        QTest::newRow("copy, days not numeric")
            << false << "DIVERS"
            << "P9904004|Facture|DIVERS|1999-04-02|1999-04-02|Divers|A réception|0|0|1000";
        // For the same client the clause is copied from the source piece, although the client's
        // record now holds another one.
        QTest::newRow("copy, same client")
            << false << "DUPONT"
            << "P9904004|Facture|DUPONT|1999-04-02|1999-04-02|Dupont|Clause source|0|0|1000";
    }
    void generePiece()
    {
        QFETCH(bool, avoir);
        QFETCH(QString, donneur);
        QFETCH(QString, attendu);
        executer("UPDATE donneurs SET jours_paiement = 30, clause_paiement = 'Clause Durand' WHERE "
                 "donneur = 'DUPONT'");
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale, jours_paiement, "
                 "clause_paiement) VALUES "
                 "('DURAND', 'ALPHA', 'Durand', 30, 'Clause Durand')");
        executer("UPDATE donneurs SET jours_paiement = NULL WHERE donneur = 'DIVERS'");
        // Has to follow the first UPDATE, which sets 30 days for DUPONT. With 0 days the due date
        // equals the piece's date.
        executer("UPDATE donneurs SET jours_paiement = 0 WHERE donneur = 'DUPONT'");
        // The source has -1 in interface and derniere, and the new piece must start with 0 in
        // both. P9904003 is there to set the counter, so the next number is 004.
        executer("INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece, "
                 "raison_sociale, ligne5, "
                 "HT_honoraires, interface, derniere) VALUES ('P9903012', 'Facture', 'ALPHA', "
                 "'DUPONT', '1999-03-15', "
                 "'Dupont', 'Clause source', 1000, -1, -1), ('P9904003', 'Facture', 'ALPHA', "
                 "'DUPONT', '1999-04-01', "
                 "'Dupont', '', 0, 0, 0)");
        // The copy must clear the matching mark 'A' of the first line, and must leave out the 5
        // francs of BETA, which share the number but not the company.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation, lettrage) "
                 "VALUES ('P9903012', 'ALPHA', 'PA', 'HON', '1999-03-15', 600, 'A'), "
                 "('P9903012', 'ALPHA', 'PB', 'DEB', '1999-03-15', 400, NULL), "
                 "('P9903012', 'BETA', 'PB', 'DEB', '1999-03-15', 5, NULL)");
        // "AVOI" and "SOLD" are the line types given to the new piece, the first for a credit note
        // and the second for a copy. They replace the source's HON and DEB.
        const facturation::DemandeGeneration d{"P9903012",        "ALPHA", avoir,  donneur,
                                               QDate(1999, 4, 2), "AVOI",  "SOLD", "A réception"};
        QCOMPARE(facturation::GenerePiece(base(), d), std::optional<QString>("P9904004"));
        QCOMPARE(valeur("SELECT no_piece || '|' || type_piece || '|' || donneur || '|' || "
                        "date_piece || '|' || "
                        "date_echeance || '|' || raison_sociale || '|' || ligne5 || '|' || "
                        "interface || '|' || derniere "
                        "|| '|' || HT_honoraires FROM factures WHERE no_piece = 'P9904004'")
                     .toString(),
                 attendu);
        // group_concat skips NULL values, so a line appears here only if its mark is an empty text
        // and not NULL. The lines take the new date and keep their amounts, positive even on a
        // credit note.
        QCOMPARE(valeur("SELECT group_concat(projet || type_operation || date_operation || "
                        "mnt_operation || '[' || lettrage || ']', ',') "
                        "FROM operations WHERE no_piece = 'P9904004'")
                     .toString(),
                 avoir ? QString("PAAVOI1999-04-02600[],PBAVOI1999-04-02400[]")
                       : QString("PASOLD1999-04-02600[],PBSOLD1999-04-02400[]"));
    }

    // No number, no source, a failing line: nothing written; a source without lines gives
    // the header alone; a company without letter a number of 7.
    void generePieceCasLimites()
    {
        executer("INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece) VALUES "
                 "('0103001', 'Facture', 'BETA', 'DUPONT', '2001-03-01'), ('P0103001', 'Facture', "
                 "'ALPHA', 'DUPONT', '2001-03-01')");
        facturation::DemandeGeneration d{"0103001",         "BETA", true,   "DUPONT",
                                         QDate(2001, 4, 2), "AVOI", "SOLD", ""};
        // BETA has no letter, so 0103001 is followed by 0104002. The source has no lines, and that
        // is not an error.
        QCOMPARE(facturation::GenerePiece(base(), d), std::optional<QString>("0104002"));
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 0);
        // No piece bears this number: the result is an empty optional, not an exception.
        d.noPiece = "NUL";
        QCOMPARE(facturation::GenerePiece(base(), d), std::optional<QString>());
        executer("INSERT INTO operations (no_piece, societe, projet, mnt_operation) VALUES "
                 "('P0103001', 'ALPHA', 'PA', 1), ('P0103001', 'ALPHA', 'PA', 2), ('P0103001', "
                 "'ALPHA', 'PA', 3)");
        // Refuses the third copied line. The condition on no_piece confines the refusal to rows
        // written under a new number.
        executer("CREATE TRIGGER refus BEFORE INSERT ON operations WHEN NEW.mnt_operation = 3 AND "
                 "NEW.no_piece <> 'P0103001' "
                 "BEGIN SELECT RAISE(ABORT, 'refus'); END");
        d = {"P0103001", "ALPHA", true, "DUPONT", QDate(2001, 4, 2), "AVOI", "SOLD", ""};
        QVERIFY_THROWS_EXCEPTION(plat::ErreurBase, facturation::GenerePiece(base(), d));
        // The two source pieces and 0104002 from the first call. The failed credit note has left
        // no header.
        QCOMPARE(valeur("SELECT count(*) FROM factures").toInt(), 3);
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 3);
        // Takes all the numbers of April 2001 for the letter P, so that ALPHA has none left for
        // the date of the request.
        executer("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 999) "
                 "INSERT INTO factures (no_piece, societe) SELECT printf('P0104%03d', i), 'ALPHA' "
                 "FROM s");
        // Removed first, so that the empty result below comes from the lack of a number and not
        // from a refused line.
        executer("DROP TRIGGER refus");
        QCOMPARE(facturation::GenerePiece(base(), d), std::optional<QString>());
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 3);
    }
};

// Supplies main() and runs the class. As the class is declared in a .cpp, its moc output has to be
// included after it, on the next line.
QTEST_MAIN(TstReglesFacturation)
#include "tst_reglesfacturation.moc"

/*
 * Checks how entries of time, expenses and operations are chosen and laid out as rows of text. An
 * entry first passes through retenue, which decides whether it belongs to the listing, then champs
 * turns it into fields, while titres and ligneTitres build the matching headings. Entries are
 * built in memory from three sample functions, so no database is involved. The expected texts
 * depend on the separators set once in the shared state before the first test. Fields and headings
 * must follow the same column order, whatever columns, level and currency are chosen.
 */
#include "analysis/encours.h"
#include "commun/etat.h"
#include "fenetres/tableur.h"
#include <QTest>

using namespace encours;

// Needed for these types to serve as columns of test data. The macro has to stand outside any
// namespace and before the first use of the type.
Q_DECLARE_METATYPE(encours::Ligne)
Q_DECLARE_METATYPE(encours::Monnaie)
Q_DECLARE_METATYPE(encours::Niveau)

namespace {

// Order: date, project, title, budget, individual, name, type, time, rate, fees, others, letter.
// Project, title, budget and name are off. Budget, rate, fees and others each become two columns
// when both currencies are shown.
const Colonnes Defaut{true, false, false, false, true, false, true, true, true, true, true, true};

// The base entry the other two samples start from. Its figures agree, 7,5 x 450 = 3375 and 7,5 x
// 68,6 = 514,5, and the client and project carry trailing blanks so that trimming is exercised.
Ligne temps()
{
    Ligne l;
    l.genre = Genre::Temps;
    l.donneur = QStringLiteral("DUPONTSA  ");
    l.projet = QStringLiteral("DUPCAC    ");
    l.date = QStringLiteral("2024-03-05");
    l.individu = QStringLiteral("JDURAND");
    l.individuConnu = true;
    l.societeIndividu = QStringLiteral("DURAND");
    l.temps = 7.5;
    l.tarifF = 450.0;
    l.tarifE = 68.6;
    l.montantF = 3375.0;
    l.montantE = 514.5;
    return l;
}

// Keeps the individual and the date of the time entry but clears time and rates, which must then
// show as blanks and not as zeros.
Ligne debours()
{
    Ligne l = temps();
    l.genre = Genre::Debours;
    l.temps = {};
    l.tarifF = l.tarifE = {};
    l.montantF = 120.0;
    l.montantE = 18.29;
    return l;
}

// Has no individual: its company is its own, padded with a blank. Amounts are stored positive, and
// ajoute tells whether they are shown as they are or negated.
Ligne operation(const QString &nature, bool ajoute)
{
    Ligne l = temps();
    l.genre = Genre::Operation;
    l.individu = {};
    l.individuConnu = false;
    l.societe = QStringLiteral("DURAND ");
    l.typeCode = QStringLiteral("FHON");
    l.typeConnu = true;
    l.typeLibelle = QStringLiteral("Facture d'honoraires");
    l.typeNature = nature;
    l.ajoute = ajoute;
    l.temps = {};
    l.tarifF = l.tarifE = {};
    l.montantF = 1500.0;
    l.montantE = 228.67;
    return l;
}

// Puts a row on one line so that a failure shows every field at once; a blank field appears as a
// single space between bars.
QString joint(const QStringList &l)
{
    return l.join(QLatin1Char('|'));
}

} // namespace

class TstEncours : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These are shared settings read when dates and numbers are formatted; without them texts
        // such as "05/03/2024" and "7,5" would depend on the defaults.
        etat().SepDecimal = QStringLiteral(",");
        etat().SepDate = QStringLiteral("/");
    }

    // With toutes false, only entries without a letter pass and dates are ignored. With it true,
    // letters are ignored and the date must fall within March 2024. In both modes the individual
    // or company must also suit the kind of entry.
    void filtre_data()
    {
        QTest::addColumn<Ligne>("ligne");
        QTest::addColumn<bool>("toutes");
        QTest::addColumn<bool>("attendu");
        const Periode p{true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
        Q_UNUSED(p);
        QTest::newRow("temps non lettré") << temps() << false << true;
        // One entry is altered step by step. Each row stores a copy, so later changes do not reach
        // it, but a change lasts until the entry is built again.
        Ligne l = temps();
        // A letter made only of blanks counts as no letter.
        l.lettrage = QStringLiteral("   ");
        QTest::newRow("lettre de blancs") << l << false << true;
        l.lettrage = QStringLiteral("A");
        QTest::newRow("lettré, non lettrées") << l << false << false;
        QTest::newRow("lettré, période") << l << true << true;
        l = temps();
        l.date = QStringLiteral("2024-03-01");
        QTest::newRow("premier jour") << l << true << true;
        l.date = QStringLiteral("2024-03-31");
        QTest::newRow("dernier jour") << l << true << true;
        l.date = QStringLiteral("2024-02-29");
        QTest::newRow("veille") << l << true << false;
        l.date = QStringLiteral("2024-04-01");
        QTest::newRow("lendemain") << l << true << false;
        // Catches a comparison that looks at month and day but forgets the year.
        l.date = QStringLiteral("2023-03-15");
        QTest::newRow("mois et jour dans la période, autre année") << l << true << false;
        // Without a date an entry can belong to no period, yet it still shows among those without
        // a letter.
        l.date = {};
        QTest::newRow("sans date, période") << l << true << false;
        QTest::newRow("sans date, non lettrées") << l << false << true;
        l = temps();
        l.individu = {};
        QTest::newRow("temps sans individu") << l << false << false;
        l = temps();
        l.individuConnu = false;
        QTest::newRow("temps, individu inconnu") << l << false << false;
        l = temps();
        // Time needs a known individual but not one of the company, whereas expenses further down
        // need both.
        l.societeIndividu = QStringLiteral("AUTRE");
        QTest::newRow("temps d'un individu d'une autre société") << l << false << true;
        l = debours();
        QTest::newRow("débours") << l << false << true;
        l.societeIndividu = QStringLiteral("DURAND   ");
        QTest::newRow("débours, société complétée de blancs") << l << false << true;
        l.societeIndividu = QStringLiteral("AUTRE");
        QTest::newRow("débours d'un individu d'une autre société") << l << false << false;
        l.societeIndividu = {};
        QTest::newRow("débours, individu sans société") << l << false << false;
        l = debours();
        l.individuConnu = false;
        QTest::newRow("débours, individu inconnu") << l << false << false;
        l = operation(QStringLiteral("Honoraires"), false);
        QTest::newRow("opération") << l << false << true;
        // An operation is judged on its own company, and an empty one does not match.
        l.societe = QStringLiteral("AUTRE");
        QTest::newRow("opération d'une autre société") << l << false << false;
        l.societe = {};
        QTest::newRow("opération sans société") << l << false << false;
    }

    void filtre()
    {
        QFETCH(Ligne, ligne);
        QFETCH(bool, toutes);
        QFETCH(bool, attendu);
        Periode p;
        p.toutes = toutes;
        p.du = QDate(2024, 3, 1);
        p.au = QDate(2024, 3, 31);
        // The company is passed without padding, while the entries may carry trailing blanks.
        QCOMPARE(retenue(ligne, p, QStringLiteral("DURAND")), attendu);
    }

    // Both dates must be real days written with the separator given, and the error message shows
    // that same separator.
    void periode_data()
    {
        QTest::addColumn<QString>("du");
        QTest::addColumn<QString>("au");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("message");
        QTest::newRow("deux dates") << "01/01/2024"
                                    << "31/12/2024"
                                    << "/"
                                    << "";
        // 31 February has the right shape but is no real day, so it is refused.
        QTest::newRow("jour impossible") << "31/02/2024"
                                         << "31/12/2024"
                                         << "/"
                                         << "La date doit être au format jj/mm/aaaa !";
        QTest::newRow("texte") << "01/01/2024"
                               << "fin"
                               << "/"
                               << "La date doit être au format jj/mm/aaaa !";
        QTest::newRow("vide") << ""
                              << "31/12/2024"
                              << "/"
                              << "La date doit être au format jj/mm/aaaa !";
        // The first date is good; the second one alone is enough to refuse the period.
        QTest::newRow("autre séparateur") << "01.01.2024"
                                          << "fin"
                                          << "."
                                          << "La date doit être au format jj.mm.aaaa !";
        QTest::newRow("séparateur des réglages") << "01.01.2024"
                                                 << "31.12.2024"
                                                 << "."
                                                 << "";
    }

    void periode()
    {
        QFETCH(QString, du);
        QFETCH(QString, au);
        QFETCH(QString, sep);
        QFETCH(QString, message);
        QString m;
        const auto p = lirePeriode(true, du, au, sep, &m);
        QCOMPARE(m, message);
        // A period comes back exactly when the message is left empty, so a caller may test either.
        QCOMPARE(p.has_value(), message.isEmpty());
        if (p) {
            QCOMPARE(p->du, QDate(2024, 1, 1));
            QCOMPARE(p->au, QDate(2024, 12, 31));
        }
        // Without the period mode the dates are not looked at.
        QVERIFY(lirePeriode(false, QStringLiteral("x"), QString(), sep).has_value());
    }

    // Rows follow the default columns. Amounts below a thousand start with a blank, as in "
    // 450,00", where "3 375,00" has none; this is part of the expected text.
    void champs_data()
    {
        QTest::addColumn<Ligne>("ligne");
        QTest::addColumn<Niveau>("niveau");
        QTest::addColumn<Monnaie>("monnaie");
        QTest::addColumn<QString>("attendu");
        const Niveau P = Niveau::Projet, S = Niveau::Societe;
        const Monnaie F = Monnaie::Francs, E = Monnaie::Euros, D = Monnaie::LesDeux;
        QTest::newRow("temps") << temps() << P << F
                               << "05/03/2024|JDURAND|Temps|7,5| 450,00|3 375,00| | ";
        QTest::newRow("temps, euros")
            << temps() << P << E << "05/03/2024|JDURAND|Temps|7,5| 68,60| 514,50| | ";
        // The company level puts the client, trimmed, in front of the same fields.
        QTest::newRow("temps, société")
            << temps() << S << F << "DUPONTSA|05/03/2024|JDURAND|Temps|7,5| 450,00|3 375,00| | ";
        // With both currencies each amount takes two columns. Expenses go to the others, so the
        // rate and fee columns stay blank.
        QTest::newRow("débours, les deux")
            << debours() << P << D << "05/03/2024|JDURAND|Débours| | | | | | 120,00| 18,29| ";
        // Two separate choices: ajoute false turns 1500 into -1 500,00, and a nature equal to the
        // one asked puts it under fees. Any other nature goes to the others with the same sign
        // rule.
        QTest::newRow("facture, ajoute faux")
            << operation(QStringLiteral("Honoraires"), false) << P << F
            << "05/03/2024| |Facture d'honoraires| | |-1 500,00| | ";
        QTest::newRow("facture, ajoute vrai")
            << operation(QStringLiteral("Honoraires"), true) << P << E
            << "05/03/2024| |Facture d'honoraires| | | 228,67| | ";
        QTest::newRow("autre nature") << operation(QStringLiteral("Provisions"), false) << P << F
                                      << "05/03/2024| |Facture d'honoraires| | | |-1 500,00| ";
        // The nature test is exact: another case is another nature.
        QTest::newRow("nature en minuscules")
            << operation(QStringLiteral("honoraires"), true) << P << F
            << "05/03/2024| |Facture d'honoraires| | | |1 500,00| ";
        Ligne l = operation(QStringLiteral("Honoraires"), false);
        // Without a label the type's code is shown instead.
        l.typeLibelle = {};
        l.lettrage = QStringLiteral("B");
        QTest::newRow("type sans libellé") << l << P << F << "05/03/2024| |FHON| | |-1 500,00| |B";
        l = operation(QStringLiteral("Honoraires"), false);
        // ajoute is still false here, but an unknown type is not negated: 1500 stays positive and
        // goes to the others.
        l.typeConnu = false;
        l.typeLibelle = l.typeNature = {};
        QTest::newRow("type inconnu: non signé, autres")
            << l << P << F << "05/03/2024| |FHON| | | |1 500,00| ";
        l.typeCode = {};
        QTest::newRow("sans type") << l << P << F << "05/03/2024| | | | | |1 500,00| ";
        l = temps();
        // Missing values give blanks, so they cannot be taken for a real zero.
        l.temps = l.tarifF = l.montantF = {};
        QTest::newRow("valeurs manquantes") << l << P << F << "05/03/2024|JDURAND|Temps| | | | | ";
    }

    void champs()
    {
        QFETCH(Ligne, ligne);
        QFETCH(Niveau, niveau);
        QFETCH(Monnaie, monnaie);
        QFETCH(QString, attendu);
        QCOMPARE(
            joint(encours::champs(ligne, Defaut, niveau, monnaie, QStringLiteral("Honoraires"))),
            attendu);
    }

    // Turns every column on, which fixes the full order for both fields and headings.
    void toutesColonnes()
    {
        Colonnes tout;
        tout.fill(true);
        Ligne l = temps();
        // Titles and names are trimmed on both sides before display.
        l.intitule = QStringLiteral("  Commissariat  ");
        l.budgetF = 10000.0;
        l.budgetE = 1524.49;
        l.nomIndividu = QStringLiteral("Durand  ");
        QCOMPARE(joint(encours::champs(l, tout, Niveau::Projet, Monnaie::LesDeux,
                                       QStringLiteral("Honoraires"))),
                 QStringLiteral(
                     "05/03/2024|DUPCAC|Commissariat|10 000,00|1 524,49|JDURAND|Durand|Temps|7,5"
                     "| 450,00| 68,60|3 375,00| 514,50| | | "));
        // The names given for project and client are trimmed too. The client heading comes first
        // because of the company level; the row above, at project level, has none.
        const QStringList t = titres(tout, Niveau::Societe, Monnaie::LesDeux,
                                     QStringLiteral("Projet "), QStringLiteral(" Client"),
                                     QStringLiteral("Individu"), QStringLiteral("Honoraires"));
        QCOMPARE(joint(t),
                 QStringLiteral(
                     "Client|Date|Projet|Intitulé|Budget Francs|Budget Euros|Individu|Nom|Type"
                     "|Temps|Taux Francs|Taux Euros|Honoraires Francs|Honoraires Euros"
                     "|Autres Francs|Autres Euros|Lettre"));
        QVERIFY(ligneTitres(t).endsWith(QStringLiteral("Autres Euros\tLettre")));
        Colonnes sansLettre = Defaut;
        // With the letter column off, the heading line still ends with a tab after the last
        // amount, whereas with it on nothing follows "Lettre".
        sansLettre[CLettre] = false;
        QCOMPARE(ligneTitres(titres(sansLettre, Niveau::Projet, Monnaie::Euros, {}, {},
                                    QStringLiteral("Individu"), QStringLiteral("Honoraires"))),
                 QStringLiteral(
                     "Date\tIndividu\tType\tTemps\tTaux Euros\tHonoraires Euros\tAutres Euros\t"));
    }
};

QTEST_MAIN(TstEncours)
#include "tst_encours.moc"

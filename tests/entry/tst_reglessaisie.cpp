// The rules of the day sheets that need no window: the day typed, the rate of a line, the
// subcontracting amounts, the totals.
#include "entry/cascadesoustraitance.h"
#include "commun/journee.h"
#include "commun/montants.h"
#include "commun/regletarif.h"
#include "commun/etat.h"
#include <QTest>

using Cascade = saisie::CascadeSousTraitance;
Q_DECLARE_METATYPE(Cascade::Champ)

class tst_reglessaisie : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each row. No separator is chosen here, so the texts expected below hold for the
    // state just after a reset.
    void init() { Etat::reinitialiser(); }

    void developperJour_data();
    void developperJour();
    void lireJour_data();
    void lireJour();
    void messageFormatJour();
    void regleTarif_data();
    void regleTarif();
    void cascade_data();
    void cascade();
    void jumeauSansTaux_data();
    void jumeauSansTaux();
    void totaliser();
    void bornes_data();
    void bornes();
};

void tst_reglessaisie::developperJour_data()
{
    // Only six or eight digits are expanded, once outer blanks are removed. Other texts come back
    // unchanged and are left for lireJour to refuse.
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("ddmmyyyy") << "25121998"
                              << "/"
                              << "25/12/1998";
    QTest::newRow("ddmmyyyy, blanks around") << " 25121998 "
                                             << "/"
                                             << "25/12/1998";
    QTest::newRow("ddmmyyyy, other separator") << "25121998"
                                               << "-"
                                               << "25-12-1998";
    // A two-digit year gets "19" in front without any pivot, so 05 is 1905 and not 2005. A day
    // after 1999 needs all eight digits.
    QTest::newRow("ddmmyy lands in the 1900s") << "010105"
                                               << "/"
                                               << "01/01/1905";
    QTest::newRow("ddmmyy 1998") << "251298"
                                 << "/"
                                 << "25/12/1998";
    QTest::newRow("four digits stay") << "2512"
                                      << "/"
                                      << "2512";
    QTest::newRow("seven digits stay") << "2512199"
                                       << "/"
                                       << "2512199";
    // An expanded day passes through unchanged, so expanding the same box twice does no harm.
    QTest::newRow("already a date") << "25/12/1998"
                                    << "/"
                                    << "25/12/1998";
    // This text is six characters long, like ddmmyy, so the length alone cannot decide: the
    // characters must be digits as well.
    QTest::newRow("not numeric") << "25 déc"
                                 << "/"
                                 << "25 déc";
}

void tst_reglessaisie::developperJour()
{
    QFETCH(QString, saisie);
    QFETCH(QString, sep);
    QFETCH(QString, attendu);
    // The local variable and the namespace share a name. Lookup before :: ignores variables, so
    // both can be used in one call.
    QCOMPARE(saisie::developperJour(saisie, sep), attendu);
}

void tst_reglessaisie::lireJour_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QDate>("attendu");
    // Chains the two functions as a typed day would need: lireJour has to read what developperJour
    // produces with the same separator.
    QTest::newRow("expanded day") << saisie::developperJour("25121998", "/") << QDate(1998, 12, 25);
    QTest::newRow("six digits of 2005")
        << saisie::developperJour("010105", "/") << QDate(1905, 1, 1);
    // An impossible day gives an invalid QDate and does not roll over into March. Callers have to
    // test isValid() before using the result.
    QTest::newRow("impossible day") << "31/02/2000" << QDate();
    // developperJour leaves four digits as they are, so this is where such an entry is refused.
    QTest::newRow("four digits") << "2512" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void tst_reglessaisie::lireJour()
{
    QFETCH(QString, texte);
    QFETCH(QDate, attendu);
    QCOMPARE(saisie::lireJour(texte, "/"), attendu);
}

void tst_reglessaisie::messageFormatJour()
{
    // The separator is placed inside the pattern, so the message shows the format that is really
    // expected.
    QCOMPARE(saisie::messageFormatJour("/"), QString("La date doit être au format jj/mm/aaaa !"));
    QCOMPARE(saisie::messageFormatJour("-"), QString("La date doit être au format jj-mm-aaaa !"));
    // Day and month are padded to two digits: 4 March is written "04.03" and not "4.3".
    QCOMPARE(saisie::ecrireJour(QDate(2001, 3, 4), "."), QString("04.03.2001"));
}

void tst_reglessaisie::regleTarif_data()
{
    QTest::addColumn<QVariant>("usuel");
    QTest::addColumn<QVariant>("usuelEuro");
    // Tells whether a rate row was found. When it is false, the two rates that follow are Null and
    // the usual ones apply.
    QTest::addColumn<bool>("affecterLu");
    QTest::addColumn<QVariant>("tarif");
    QTest::addColumn<QVariant>("tarifEuro");
    QTest::addColumn<QString>("francs");
    QTest::addColumn<QString>("euros");
    const QVariant nul;
    QTest::newRow("no rate row: usual rates")
        << QVariant(400.0) << QVariant(60.98) << false << nul << nul << "400,00"
        << "60,98";
    QTest::newRow("rate row wins") << QVariant(400.0) << QVariant(60.98) << true << QVariant(450.0)
                                   << QVariant(68.6) << "450,00"
                                   << "68,60";
    // The francs rate alone decides which source is used, and it decides for both currencies. The
    // 68.6 of the row is ignored and the usual 60,98 is returned, so the two rates always belong
    // together.
    QTest::newRow("Null tarif: usual, even with a euro rate")
        << QVariant(400.0) << QVariant(60.98) << true << nul << QVariant(68.6) << "400,00"
        << "60,98";
    // A rate made of blanks counts as no rate, exactly like a Null.
    QTest::newRow("blank tarif: usual") << QVariant(400.0) << QVariant(60.98) << true
                                        << QVariant(QString("  ")) << QVariant(68.6) << "400,00"
                                        << "60,98";
    // The opposite case: once the row is chosen, its missing euro rate stays empty and is not
    // filled in with the usual 60,98.
    QTest::newRow("tarif set, euro rate Null: both from the row")
        << QVariant(400.0) << QVariant(60.98) << true << QVariant(450.0) << nul << "450,00"
        << "";
    // Rates come back as display text: 1234.5678 gives "1 234,57" and 188.2049 gives "188,20".
    QTest::newRow("rounded to two decimals")
        << QVariant(1234.5678) << QVariant(188.2049) << false << nul << nul << "1 234,57"
        << "188,20";
    // No rate anywhere gives empty texts and not "0,00", so an unknown rate can be told from a
    // rate of zero.
    QTest::newRow("individual without usual rate") << nul << nul << false << nul << nul << ""
                                                   << "";
}

void tst_reglessaisie::regleTarif()
{
    QFETCH(QVariant, usuel);
    QFETCH(QVariant, usuelEuro);
    QFETCH(bool, affecterLu);
    QFETCH(QVariant, tarif);
    QFETCH(QVariant, tarifEuro);
    const saisie::Taux t = saisie::regleTarif(usuel, usuelEuro, affecterLu, tarif, tarifEuro);
    // QTEST reads the expected value from the named column itself, so francs and euros need no
    // QFETCH.
    QTEST(t.francs, "francs");
    QTEST(t.euros, "euros");
}

// Each row: the currency shown, the boxes set in order ("champ=texte", "*" before a step taken
// while the program fills the rates), and the five boxes at the end.
void tst_reglessaisie::cascade_data()
{
    // The currency shown decides which side leads and which one follows, so the same entry gives
    // different results in the F and E rows.
    QTest::addColumn<bool>("euros");
    QTest::addColumn<QString>("taux");
    QTest::addColumn<QStringList>("etapes");
    QTest::addColumn<QStringList>("attendu"); // time, rate F, rate E, amount F, amount E

    // Francs shown: francs amount = time x francs rate, or as typed; euros amount = time x
    // euros rate, or francs amount / rate when the francs amount is typed.
    QTest::newRow("F: time then rate") << false << "6.55957" << QStringList{"T=7,5", "TF=450"}
                                       << QStringList{"7,5", "450", "68,60", "3 375,00", "514,50"};
    // The order of entry does not matter. 450 / 6.55957 gives 68,60, and the euros amount is 7,5 x
    // 68,60 = 514,50. It uses the rounded rate: the unrounded one would give 514,52.
    QTest::newRow("F: rate then time") << false << "6.55957" << QStringList{"TF=450", "T=7,5"}
                                       << QStringList{"7,5", "450", "68,60", "3 375,00", "514,50"};
    // The typed amount stays "4000", without formatting, and replaces time x rate. Euros then
    // follow the amount: 4000 / 6.55957 = 609,80.
    QTest::newRow("F: francs amount typed")
        << false << "6.55957" << QStringList{"T=7,5", "TF=450", "MF=4000"}
        << QStringList{"7,5", "450", "68,60", "4000", "609,80"};
    QTest::newRow("F: amount typed alone")
        << false << "6.55957" << QStringList{"MF=100"} << QStringList{"", "", "", "100", "15,24"};
    // With francs shown, a euros rate changes only the euros side: 2 x 10 = 20,00. The francs rate
    // and amount stay blank.
    QTest::newRow("F: euros rate typed is not followed back")
        << false << "6.55957" << QStringList{"T=2", "TE=10"}
        << QStringList{"2", "", "10", "", "20,00"};
    // Euros shown: francs amount = euros amount x rate; euros amount = time x euros rate, or
    // as typed.
    QTest::newRow("E: time then rate")
        << true << "6.55957" << QStringList{"T=7,5", "TE=68,60"}
        << QStringList{"7,5", "449,99", "68,60", "3 374,90", "514,50"};
    // 68,60 x 6.55957 gives the francs rate 449,99. The francs amount follows the euros amount and
    // not that rate: 600 x 6.55957 = 3 935,74, even though the time is filled in.
    QTest::newRow("E: euros amount typed")
        << true << "6.55957" << QStringList{"T=7,5", "TE=68,60", "ME=600"}
        << QStringList{"7,5", "449,99", "68,60", "3 935,74", "600"};
    QTest::newRow("E: amount typed alone")
        << true << "6.55957" << QStringList{"ME=100"} << QStringList{"", "", "", "655,96", "100"};
    // Conversion runs from the currency shown to the other one only, so the euros amount stays
    // blank.
    QTest::newRow("E: francs amount typed is not followed back")
        << true << "6.55957" << QStringList{"MF=100"} << QStringList{"", "", "", "100", ""};
    // The rates of a project are proposed with nothing following; the next time computes.
    QTest::newRow("F: proposed rates wait for the time")
        << false << "6.55957" << QStringList{"*TF=450,00", "*TE=68,60"}
        << QStringList{"", "450,00", "68,60", "", ""};
    // The starred steps put both rates in place without computing. The time then uses each as
    // given: 2 x 450,00 = 900,00 and 2 x 68,60 = 137,20.
    QTest::newRow("F: proposed rates then time")
        << false << "6.55957" << QStringList{"*TF=450,00", "*TE=68,60", "T=2"}
        << QStringList{"2", "450,00", "68,60", "900,00", "137,20"};
    // The first two steps compute 900,00 and 137,20. The starred rates replace 450 and 68,60 but
    // leave these amounts alone, even though they no longer equal time x rate.
    QTest::newRow("F: new project keeps typed amounts until time changes")
        << false << "6.55957" << QStringList{"T=2", "TF=450", "*TF=500,00", "*TE=76,22"}
        << QStringList{"2", "500,00", "76,22", "900,00", "137,20"};
    // Nothing is computed from a zero time or rate.
    QTest::newRow("F: zero time computes nothing")
        << false << "6.55957" << QStringList{"T=0", "TF=450"}
        << QStringList{"0", "450", "68,60", "", ""};
    // The rate itself is still converted, to "0,00"; it is the amounts that stay blank instead of
    // becoming zero.
    QTest::newRow("F: zero rate computes nothing")
        << false << "6.55957" << QStringList{"T=3", "TF=0"}
        << QStringList{"3", "0", "0,00", "", ""};
    // A line chosen while euros are shown: its francs rate and amount follow the euros ones,
    // even when the boxes already held the line's euros values.
    QTest::newRow("E: line chosen")
        << true << "6.55957"
        << QStringList{"T=7,5", "TF=1 000,00", "TE=68,60", "MF=9 999,00", "ME=514,50"}
        << QStringList{"7,5", "449,99", "68,60", "3 374,90", "514,50"};
    // Boxes are set one by one, so an earlier step may compute a value that a later one replaces.
    // The euros amount comes last and stands at 520,00, although 7,5 x 70,00 is 525,00.
    QTest::newRow("F: line chosen keeps its euros")
        << false << "6.55957"
        << QStringList{"T=7,5", "TF=450,00", "TE=70,00", "MF=3 375,00", "ME=520,00"}
        << QStringList{"7,5", "450,00", "70,00", "3 375,00", "520,00"};
    // Without a usable euro rate there is no conversion.
    QTest::newRow("F: no euro rate")
        << false << "" << QStringList{"MF=100"} << QStringList{"", "", "", "100", ""};
    // Multiplying by a zero rate would give "0,00". The francs box stays empty instead, which
    // shows that nothing was converted.
    QTest::newRow("E: zero euro rate")
        << true << "0" << QStringList{"ME=100"} << QStringList{"", "", "", "", "100"};
}

void tst_reglessaisie::cascade()
{
    QFETCH(bool, euros);
    QFETCH(QString, taux);
    QFETCH(QStringList, etapes);
    QFETCH(QStringList, attendu);
    // Short names for the steps of the table. value() gives the enum's zero value for an unknown
    // name without any error, so a step must use one of these five.
    static const QMap<QString, Cascade::Champ> champs{{"T", Cascade::Temps},
                                                      {"TF", Cascade::TauxFrancs},
                                                      {"TE", Cascade::TauxEuros},
                                                      {"MF", Cascade::MontantFrancs},
                                                      {"ME", Cascade::MontantEuros}};
    Cascade c;
    // The rate and the currency shown come before the steps, since each change is computed with
    // them at once.
    c.setTauxEuro(taux);
    c.setEurosAffiches(euros);
    // Taken by copy, because the star is removed from the text before it is split.
    for (QString e : etapes) {
        const bool remplissage = e.startsWith('*');
        if (remplissage)
            e.remove(0, 1);
        const int egal = e.indexOf('=');
        // Set again for each step, so the silent mode of a starred step does not carry over to the
        // next one.
        c.setRemplissage(remplissage);
        c.changer(champs.value(e.left(egal)), e.mid(egal + 1));
    }
    c.setRemplissage(false);
    // The order must be that of the attendu column: time, both rates, then both amounts.
    const QStringList obtenu{c.valeur(Cascade::Temps), c.valeur(Cascade::TauxFrancs),
                             c.valeur(Cascade::TauxEuros), c.valeur(Cascade::MontantFrancs),
                             c.valeur(Cascade::MontantEuros)};
    QCOMPARE(obtenu, attendu);
}

void tst_reglessaisie::jumeauSansTaux_data()
{
    // Three rates that cannot be used for a conversion. Each must give an empty text in both
    // directions, with no division by zero.
    QTest::addColumn<QString>("taux");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("not numeric") << "EURO";
}

void tst_reglessaisie::jumeauSansTaux()
{
    QFETCH(QString, taux);
    QCOMPARE(saisie::jumeau("100", taux, true), QString());
    QCOMPARE(saisie::jumeau("100", taux, false), QString());
    // The last argument gives the direction: true turns francs into euros, 100 / 6.55957 = 15,24,
    // and false turns euros into francs, 100 x 6.55957 = 655,96. The rate is read with a point or
    // a comma.
    QCOMPARE(saisie::jumeau("100", "6.55957", true), QString("15,24"));
    QCOMPARE(saisie::jumeau("100", "6,55957", false), QString("655,96"));
}

// An empty cell counts as zero and signs are kept: 7,5 + 1 234,50 - 2 + 0,25 = 1240,25.
void tst_reglessaisie::totaliser()
{
    // Cells as the grids hold them: typed times, printed times, formatted amounts, Null cells.
    QCOMPARE(saisie::totaliser({"7,5", "1 234,50", "", "-2", "0,25"}),
             plat::Currency::fromText("1240.25").value());
    // The printed total has no trailing zeros, and an empty list prints "0" and not a blank.
    QCOMPARE(saisie::imprimer(saisie::totaliser({"7,5", "0,5"})), QString("8"));
    QCOMPARE(saisie::imprimer(saisie::totaliser({})), QString("0"));
}

// Creates a core application without a GUI. The macro can stand before the last two functions
// because the class is fully declared above.
QTEST_GUILESS_MAIN(tst_reglessaisie)
void tst_reglessaisie::bornes_data()
{
    QTest::addColumn<QString>("temps");
    QTest::addColumn<QString>("taux");
    // An empty text in these two columns means that the value is accepted.
    QTest::addColumn<QString>("refusTemps");
    QTest::addColumn<QString>("refusProduit");
    // The first words of both messages are the label passed by the caller, as bornes() does with
    // "Le temps" and "Le montant".
    const QString temps = QStringLiteral("Le temps doit être compris entre -10 000 et 10 000");
    const QString produit = QStringLiteral("Le montant (temps × taux) dépasserait 10 000 000 000 : "
                                           "la ligne n'est pas enregistrée");
    QTest::newRow("ordinaire") << "7,5"
                               << "450"
                               << ""
                               << "";
    // The limits themselves are accepted, on the negative side too: -10 000 x 1 000 000 is exactly
    // -10 000 000 000.
    QTest::newRow("bornes exactes") << "-10 000"
                                    << "1 000 000"
                                    << ""
                                    << "";
    // Four decimals are enough to pass the limit. The product, 10 000,0001, is far below its own
    // limit, so only the time is refused.
    QTest::newRow("temps au-dela") << "10000,0001"
                                   << "1" << temps << "";
    // A number too large for the currency type is refused by both checks and is not taken for a
    // text that is not a number.
    QTest::newRow("temps hors monnaie") << "9e99"
                                        << "1" << temps << produit;
    // Each factor looks ordinary, but 10 000 x 1 000 000,01 is 10 000 000 100. The product needs
    // its own check, since the time alone passes.
    QTest::newRow("produit au-dela") << "10000"
                                     << "1000000,01"
                                     << "" << produit;
    // The product is bounded on both sides: -20 000 000 000 is refused like its positive twin.
    QTest::newRow("produit negatif") << "-10000"
                                     << "2000000"
                                     << "" << produit;
    // Text that is not a number gets no message here, so these checks do not replace the one for
    // numeric input.
    QTest::newRow("non numerique: autre controle") << "abc"
                                                   << "1"
                                                   << ""
                                                   << "";
}

void tst_reglessaisie::bornes()
{
    QFETCH(QString, temps);
    QFETCH(QString, taux);
    QFETCH(QString, refusTemps);
    QFETCH(QString, refusProduit);
    QCOMPARE(saisie::refusBorne(saisie::Grandeur::Temps, temps, QStringLiteral("Le temps")),
             refusTemps);
    QCOMPARE(saisie::refusProduit(temps, taux, QStringLiteral("Le montant")), refusProduit);
    // A product exists exactly when it is not refused, except for "abc", which has neither a
    // refusal nor a product. An empty refusal is therefore no proof that produitBorne holds a
    // value.
    QCOMPARE(saisie::produitBorne(temps, taux).has_value(),
             refusProduit.isEmpty() && temps != QLatin1String("abc"));
}

#include "tst_reglessaisie.moc"

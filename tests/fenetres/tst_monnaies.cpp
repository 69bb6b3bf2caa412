// The francs/euros switch of the windows: what it shows, and when a box fills its twin.
#include "fenetres/monnaies.h"
#include "platform/ui/grille.h"
#include "commun/etat.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include "support/monnaie.h"
#include "support/utilisateur.h"

namespace {

// Ways a conversion row can fill the boxes. Typing goes through utilisateur::taper, the others
// through setText(), because the two must differ: typing in the displayed box converts at once,
// while a plain setText() leaves the twin alone unless the pair has aLAffichage set.
enum class Action {
    TaperFrancs, // the user types in the francs box
    TaperEuros,
    CodeFrancs, // code writes the francs box (a row shown, a box trimmed)
    RangeeFrancsPuisEuros,
    RangeeEurosPuisFrancs,
    RangeeAffichee, // a row shown, then the window asks for the twin of what it shows
};

// A window with one francs/euros pair, a grid and a label, all handed to one Monnaies. The
// controls are children of w, which deletes them. Set etat() before building one, since the
// constructor already calls charger().
struct Fenetre
{
    // Must stay the first member: members are initialised in declaration order and the other
    // initialisers take &w as parent.
    QWidget w;
    QLineEdit *francs = new QLineEdit(&w);
    QLineEdit *euros = new QLineEdit(&w);
    QLabel *etiquette = new QLabel(&w);
    plat::Grille *grille = new plat::Grille(&w);
    Monnaies *m = new Monnaies(&w);

    explicit Fenetre(Monnaies::Options o)
    {
        // Three columns, so that indexes 1 (francs) and 2 (euros) exist when ajouterColonnes()
        // names them.
        grille->setCols(3);
        m->ajouterBoites(francs, euros, o);
        m->ajouterColonnes(grille, 1, 2, 1500);
        m->ajouterLegende(etiquette, QStringLiteral("Montant Francs"),
                          QStringLiteral("Montant Euros"), francs, euros);
        m->charger();
        // A child's isVisible() is true only while its parents are shown, so without this the
        // visibility checks would fail for the displayed box too.
        w.show();
    }
};

using utilisateur::taper;

} // namespace

// Has to stand at global scope, ahead of the addColumn<Action>() and QFETCH that carry the enum
// through the data table.
Q_DECLARE_METATYPE(Action)

class tst_monnaies : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void conversion_data();
    void conversion();
    void affichage_data();
    void affichage();
    void basculeEcritMonnaie();
    void saisieApresRefus();
};

// Runs before each data row, because etat() is shared and the tests overwrite Monnaie, TauxEuro
// and EtatControle. The rate is text with a point even though the boxes use the comma of
// SepDecimal.
void tst_monnaies::init()
{
    Etat::reinitialiser();
    etat().TauxEuro = QStringLiteral("6.55957");
    etat().SepDecimal = QStringLiteral(",");
    etat().AutEuros = QStringLiteral("OUI");
}

// The francs and euros columns are what the action writes; the two Attendus columns are what both
// boxes must hold afterwards.
void tst_monnaies::conversion_data()
{
    QTest::addColumn<bool>("enFrancs");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("rogner");
    QTest::addColumn<bool>("aLAffichage");
    QTest::addColumn<QString>("francs");
    QTest::addColumn<QString>("euros");
    QTest::addColumn<QString>("francsAttendus");
    QTest::addColumn<QString>("eurosAttendus");
    const bool F = true, E = false;
    // 100 / 6.55957 = 15.2449, shown as 15,24; the next row goes the other way, 100 x 6.55957 =
    // 655.957, shown as 655,96.
    QTest::newRow("francs shown, typed") << F << Action::TaperFrancs << true << false << "100"
                                         << ""
                                         << "100"
                                         << "15,24";
    QTest::newRow("euros shown, typed") << E << Action::TaperEuros << true << false << ""
                                        << "100"
                                        << "655,96"
                                        << "100";
    // With rogner off the converted text keeps its leading blank.
    QTest::newRow("not trimmed") << F << Action::TaperFrancs << false << false << "100"
                                 << ""
                                 << "100"
                                 << " 15,24";
    // 42.67 / 6.55957 is 6.5049996, just under the half cent. Rounding once to two decimals gives
    // 6,50; rounding first to four would give 6.5050 and could end at 6,51.
    QTest::newRow("exact twin") << F << Action::TaperFrancs << true << false << "42,67"
                                << ""
                                << "42,67"
                                << "6,50";
    // The twin starts at 9, so keeping it shows that unreadable input neither converts nor empties
    // the other box.
    QTest::newRow("not a number") << F << Action::TaperFrancs << true << false << "abc"
                                  << "9"
                                  << "abc"
                                  << "9";
    // Conversion starts from the displayed currency: with francs shown, typing in the euros box
    // leaves francs empty.
    QTest::newRow("hidden box typed") << F << Action::TaperEuros << true << false << ""
                                      << "100"
                                      << ""
                                      << "100";
    QTest::newRow("code fills, francs") << F << Action::CodeFrancs << true << false << "100"
                                        << ""
                                        << "100"
                                        << "";
    QTest::newRow("code fills, euros shown") << E << Action::CodeFrancs << true << false << "100"
                                             << ""
                                             << "100"
                                             << "";
    // Here setText() alone is enough to convert, as no call to convertirAffiches() follows in this
    // action.
    QTest::newRow("code fills, pair converted at display")
        << F << Action::CodeFrancs << true << true << "100"
        << ""
        << "100"
        << "15,24";
    // A stored pair need not agree with the rate: 300 / 6.55957 gives 45,73, not 45,74. The four
    // row cases would lose that cent if either write converted, whatever the order or the currency
    // shown.
    QTest::newRow("row francs first, francs shown")
        << F << Action::RangeeFrancsPuisEuros << true << false << "300,00"
        << "45,74"
        << "300,00"
        << "45,74";
    QTest::newRow("row euros first, francs shown")
        << F << Action::RangeeEurosPuisFrancs << true << false << "300,00"
        << "45,74"
        << "300,00"
        << "45,74";
    QTest::newRow("row francs first, euros shown")
        << E << Action::RangeeFrancsPuisEuros << true << false << "300,00"
        << "45,74"
        << "300,00"
        << "45,74";
    QTest::newRow("row euros first, euros shown")
        << E << Action::RangeeEurosPuisFrancs << true << false << "300,00"
        << "45,74"
        << "300,00"
        << "45,74";
    QTest::newRow("row shown, window converts, francs")
        << F << Action::RangeeAffichee << true << true << "300,00"
        << "45,74"
        << "300,00"
        << "45,73";
    // The displayed euros win: 45.74 x 6.55957 = 300.0347, so francs become 300,03 although 300,00
    // was written last.
    QTest::newRow("row shown, window converts, euros")
        << E << Action::RangeeAffichee << true << true << "300,00"
        << "45,74"
        << "300,03"
        << "45,74";
    // convertirAffiches() is called here too, but leaves a pair without aLAffichage as it was
    // stored.
    QTest::newRow("row shown, pair not asked")
        << F << Action::RangeeAffichee << true << false << "300,00"
        << "45,74"
        << "300,00"
        << "45,74";
}

void tst_monnaies::conversion()
{
    QFETCH(bool, enFrancs);
    QFETCH(Action, action);
    QFETCH(bool, rogner);
    QFETCH(bool, aLAffichage);
    QFETCH(QString, francs);
    QFETCH(QString, euros);
    // Set before the window is built, so that it opens in the currency of the row.
    etat().Monnaie = enFrancs ? QStringLiteral("FRANC") : QStringLiteral("EURO");
    Monnaies::Options o;
    o.rogner = rogner;
    o.aLAffichage = aLAffichage;
    Fenetre f(o);
    QCOMPARE(f.m->enFrancs(), enFrancs);
    switch (action) {
    case Action::TaperFrancs:
        // Puts a starting value in the twin, by code so that it does not count as typing.
        if (!euros.isEmpty())
            f.euros->setText(euros);
        taper(f.francs, francs);
        break;
    case Action::TaperEuros:
        taper(f.euros, euros);
        break;
    case Action::CodeFrancs:
        f.francs->setText(francs);
        break;
    case Action::RangeeFrancsPuisEuros:
        f.francs->setText(francs);
        f.euros->setText(euros);
        break;
    case Action::RangeeEurosPuisFrancs:
    case Action::RangeeAffichee:
        f.euros->setText(euros);
        f.francs->setText(francs);
        if (action == Action::RangeeAffichee)
            f.m->convertirAffiches();
        break;
    }
    QTEST(f.francs->text(), "francsAttendus");
    QTEST(f.euros->text(), "eurosAttendus");
}

void tst_monnaies::affichage_data()
{
    // Comes first because it supplies the columns that the extra row below fills. That row expects
    // blanks and lower case in the settings to be accepted.
    support::lignesMonnaieAffichee();
    QTest::newRow("switch, written loosely") << " oui "
                                             << "franc" << true << true;
}

void tst_monnaies::affichage()
{
    // Applies the row's settings to etat() and returns what the window should show, so it has to
    // precede the construction of f.
    const auto [voirVisible, francs] = support::appliquerMonnaie();
    Fenetre f({});
    QCOMPARE(f.m->Voir->isVisible(), voirVisible);
    QCOMPARE(f.m->Voir->isChecked(), francs);
    QCOMPARE(f.m->Voir->text(), francs ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    QCOMPARE(f.francs->isVisible(), francs);
    QCOMPARE(f.euros->isVisible(), !francs);
    QCOMPARE(f.m->affichee(), francs ? f.francs : f.euros);
    QCOMPARE(f.etiquette->text(),
             francs ? QStringLiteral("Montant Francs") : QStringLiteral("Montant Euros"));
    QCOMPARE(f.etiquette->buddy(), francs ? f.francs : f.euros);
    // The column of the hidden currency is narrowed to 1 rather than 0; the shown one gets the
    // 1500 given to ajouterColonnes().
    QCOMPARE(f.grille->largeurColonne(1), francs ? 1500 : 1);
    QCOMPARE(f.grille->largeurColonne(2), francs ? 1 : 1500);
}

// A click shows the other currency, tells the window and writes Monnaie.
void tst_monnaies::basculeEcritMonnaie()
{
    etat().Monnaie = QStringLiteral("FRANC");
    Fenetre f({});
    QList<bool> bascules;
    // Hooked up after construction, so the list holds just the two clicks: false for euros, then
    // true for francs.
    f.m->surBascule = [&bascules](bool francs) { bascules << francs; };
    QTest::mouseClick(f.m->Voir, Qt::LeftButton);
    QCOMPARE(etat().Monnaie, QStringLiteral("EURO"));
    QVERIFY(f.euros->isVisible());
    QCOMPARE(f.grille->largeurColonne(2), 1500);
    // After the switch the euros box is the source, so typing there now fills francs.
    taper(f.euros, QStringLiteral("100"));
    QCOMPARE(f.francs->text(), QStringLiteral("655,96"));
    QTest::mouseClick(f.m->Voir, Qt::LeftButton);
    QCOMPARE(etat().Monnaie, QStringLiteral("FRANC"));
    QCOMPARE(bascules, (QList<bool>{false, true}));
}

// Typing is the user's work: after a refused check it converts again and EtatControle is back
// to 0; without a usable rate nothing is converted, or the twin emptied when the pair says so.
void tst_monnaies::saisieApresRefus()
{
    etat().Monnaie = QStringLiteral("FRANC");
    Fenetre f({});
    etat().EtatControle = ControleEtat::Refuse;
    taper(f.francs, QStringLiteral("200"));
    QCOMPARE(f.euros->text(), QStringLiteral("30,49"));
    QCOMPARE(etat().EtatControle, qint16(0));
    // A rate of 0 cannot divide. The twin keeps 30,49, the result for the earlier 200, although
    // francs now reads 300.
    etat().TauxEuro = QStringLiteral("0");
    taper(f.francs, QStringLiteral("300"));
    QCOMPARE(f.euros->text(), QStringLiteral("30,49"));

    Monnaies::Options vider;
    vider.viderSansTaux = true;
    // A second window is needed because the options are given when the pair is added, in the
    // constructor.
    Fenetre g(vider);
    g.euros->setText(QStringLiteral("30,49"));
    taper(g.francs, QStringLiteral("300"));
    QVERIFY(g.euros->text().isEmpty());
}

QTEST_MAIN(tst_monnaies)
#include "tst_monnaies.moc"

// The record-search dialog: the condition it builds, its value lists and its two exits.
#include "commun/etat.h"
#include "fenetres/fexpr.h"
#include "platform/db/base.h"
#include "platform/db/condition.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "support/fixturefiches.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QApplication>
#include <QSqlQuery>
#include <QTest>

using plat::TypeChamp;
// The data tables below hold TypeChamp values, and QTest::addColumn and QFETCH carry them inside a
// QVariant, so the type has to be declared to Qt's metatype system. The macro must stand at global
// scope, ahead of the first use as a column type.
Q_DECLARE_METATYPE(plat::TypeChamp)

// The fixture records the messages: no box ever waits for a click.
class TstFexpr : public QObject, public FixtureFiches
{
    Q_OBJECT

    static int indexColonne(Fexpr &d, const QString &colonne)
    {
        // The real column names run parallel to the entries of LibChamp, so a position here is
        // also an index in that list. A name the table does not have gives -1.
        return int(d.nomsColonnes().indexOf(colonne));
    }
    // Stands for the user picking a column. It goes by the real column name, not the label on
    // screen, so a test does not depend on what the dictionary holds.
    static void choisirColonne(Fexpr &d, const QString &colonne)
    {
        const int i = indexColonne(d, colonne);
        // A failure here leaves only this helper: the test is marked failed, but the calling test
        // carries on with its next lines.
        QVERIFY(i >= 0);
        d.LibChamp->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // Without this line the dialog would not react to the new column and would keep its former
        // operators and values.
        emit d.LibChamp->activated(i);
    }
    // Call it after choisirColonne: the operators on offer depend on the type of the column, so an
    // operator looked up too early may not be in the list.
    static void choisirOperateur(Fexpr &d, const QString &op)
    {
        QVERIFY(utilisateur::choisir(d.Operande, op));
    }

private slots:
    // QtTest runs this after each test row, failed or not, so a database and shared state left by
    // one case do not reach the next.
    void cleanup() { finir(); }
    // Runs before each test row. The dialog takes its table from etat().NomTable as it is built,
    // so a test on another table changes the name before it declares its Fexpr.
    void init()
    {
        // When this fails, QtTest skips the test function instead of running it without a
        // database.
        QVERIFY(demarrer());
        etat().NomTable = QStringLiteral("societes");
    }

    // Cases for the two functions behind the dialog, without a window: litteral turns typed text
    // into a literal, condition joins column, operator and literals. `valide` is what is expected
    // of the first literal alone.
    void condition_data()
    {
        QTest::addColumn<TypeChamp>("type");
        QTest::addColumn<QString>("operateur");
        QTest::addColumn<QString>("valeur1");
        QTest::addColumn<QString>("valeur2");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<bool>("valide");

        QTest::newRow("texte égal, blancs ôtés") << TypeChamp::Texte << "égal à"
                                                 << "  DUPONT "
                                                 << ""
                                                 << "c = 'DUPONT'" << true;
        // The apostrophe is doubled inside the quotes: L'ARCHE becomes 'L''ARCHE'. Left single, it
        // would end the literal after the L.
        QTest::newRow("texte avec apostrophe") << TypeChamp::Texte << "différent de"
                                               << "L'ARCHE"
                                               << ""
                                               << "c <> 'L''ARCHE'" << true;
        // "comme" is a search on the beginning of the text: the user types AB and the wildcard is
        // added, giving 'AB*'.
        QTest::newRow("texte comme: joker à la fin") << TypeChamp::Texte << "comme"
                                                     << "AB"
                                                     << ""
                                                     << "c Like 'AB*'" << true;
        QTest::newRow("texte entre") << TypeChamp::Texte << "entre"
                                     << "A"
                                     << "M"
                                     << "c Between 'A' And 'M'" << true;
        QTest::newRow("texte inférieur") << TypeChamp::Texte << "inférieur à"
                                         << "M"
                                         << ""
                                         << "c < 'M'" << true;
        // Both text rules at once: the typed apostrophe is doubled, then the star is added inside
        // the closing quote, so O' gives 'O''*'.
        QTest::newRow("mémo comme") << TypeChamp::Memo << "comme"
                                    << "O'"
                                    << ""
                                    << "c Like 'O''*'" << true;
        // Dates are typed day first and written month first between # signs: 25/12/1998 becomes
        // #12/25/1998#.
        QTest::newRow("date égal") << TypeChamp::Date << "égal à"
                                   << "25/12/1998"
                                   << ""
                                   << "c = #12/25/1998#" << true;
        // A day and month that could be swapped without an error: 1/12/1999 is the 1st of December
        // and must give #12/01/1999#, padded to two digits, not the 12th of January.
        QTest::newRow("date sans zéros: 1er décembre") << TypeChamp::Date << "supérieur ou égal à"
                                                       << "1/12/1999"
                                                       << ""
                                                       << "c >= #12/01/1999#" << true;
        QTest::newRow("date entre") << TypeChamp::Date << "entre"
                                    << "01/01/1999"
                                    << "31/12/1999"
                                    << "c Between #01/01/1999# And #12/31/1999#" << true;
        // Well formed but not in the calendar: the literal is marked invalid and its text is
        // empty, so the condition stops after the operator.
        QTest::newRow("date impossible") << TypeChamp::Date << "égal à"
                                         << "31/02/2000"
                                         << ""
                                         << "c = " << false;
        QTest::newRow("date: pas une date") << TypeChamp::Date << "inférieur ou égal à"
                                            << "hier"
                                            << ""
                                            << "c <= " << false;
        QTest::newRow("oui/non vrai") << TypeChamp::OuiNon << "égal à"
                                      << "Vrai"
                                      << ""
                                      << "c = True" << true;
        // The words are matched whatever their case: fAUX is read as Faux and written False.
        QTest::newRow("oui/non faux, casse libre") << TypeChamp::OuiNon << "différent de"
                                                   << "fAUX"
                                                   << ""
                                                   << "c <> False" << true;
        // The decimal comma typed by the user becomes a point: 15,5 gives 15.5.
        QTest::newRow("nombre à virgule") << TypeChamp::Nombre << "supérieur à"
                                          << "15,5"
                                          << ""
                                          << "c > 15.5" << true;
        // The blank between thousands is dropped and the number rewritten without its trailing
        // zero: 1 234,50 gives 1234.5.
        QTest::newRow("nombre groupé") << TypeChamp::Nombre << "égal à"
                                       << "1 234,50"
                                       << ""
                                       << "c = 1234.5" << true;
        // A minus sign is kept, and a decimal point is accepted as well as a comma.
        QTest::newRow("monnaie entre, négatif") << TypeChamp::Monnaie << "entre"
                                                << "-3"
                                                << "20.25"
                                                << "c Between -3 And 20.25" << true;
        QTest::newRow("nombre: pas un nombre") << TypeChamp::Nombre << "égal à"
                                               << "abc"
                                               << ""
                                               << "c = " << false;
    }
    void condition()
    {
        QFETCH(TypeChamp, type);
        QFETCH(QString, operateur);
        QFETCH(QString, valeur1);
        QFETCH(QString, valeur2);
        QFETCH(QString, attendu);
        QFETCH(bool, valide);
        // The third argument asks for the wildcard of "comme". The second literal never needs it,
        // since a second value serves "entre" alone.
        const auto l1 = recherche::litteral(type, valeur1, operateur == QStringLiteral("comme"));
        const auto l2 = recherche::litteral(type, valeur2, false);
        // Both literals are handed over whatever the operator, so the rows with an empty second
        // value also check that condition leaves it out unless the operator is "entre".
        QCOMPARE(recherche::condition(QStringLiteral("c"), operateur, l1.texte, l2.texte), attendu);
        QCOMPARE(l1.valide, valide);
    }

    // The same conditions built by driving the dialog over a table with a column of each
    // type, then run through the translator as the record windows run them.
    void conditionParLeDialogue_data()
    {
        // `lignes` is how many of the three rows inserted by the test must answer the condition,
        // so a condition with the right text but a wrong translation fails as well.
        QTest::addColumn<QString>("colonne");
        QTest::addColumn<QString>("operateur");
        QTest::addColumn<QString>("valeur1");
        QTest::addColumn<QString>("valeur2");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<int>("lignes");
        QTest::newRow("texte avec apostrophe") << "code"
                                               << "égal à"
                                               << "L'ARCHE"
                                               << ""
                                               << "code = 'L''ARCHE'" << 1;
        QTest::newRow("texte comme") << "code"
                                     << "comme"
                                     << "AB"
                                     << ""
                                     << "code Like 'AB*'" << 1;
        // ABC and L'ARCHE are in. MZ is out, because a longer text starting with M sorts after the
        // bound 'M' itself.
        QTest::newRow("texte entre") << "code"
                                     << "entre"
                                     << "A"
                                     << "M"
                                     << "code Between 'A' And 'M'" << 2;
        QTest::newRow("texte inférieur") << "code"
                                         << "inférieur à"
                                         << "M"
                                         << ""
                                         << "code < 'M'" << 2;
        // L'ARCHE counts as greater than 'L', being longer with the same beginning; MZ is the
        // other row.
        QTest::newRow("texte supérieur") << "code"
                                         << "supérieur à"
                                         << "L"
                                         << ""
                                         << "code > 'L'" << 2;
        // One row, not two: the note of MZ is NULL, and a comparison with NULL is not true, even
        // with <>.
        QTest::newRow("mémo différent") << "note"
                                        << "différent de"
                                        << "autre"
                                        << ""
                                        << "note <> 'autre'" << 1;
        QTest::newRow("mémo comme, apostrophe") << "note"
                                                << "comme"
                                                << "O'"
                                                << ""
                                                << "note Like 'O''*'" << 1;
        QTest::newRow("date égal") << "jour"
                                   << "égal à"
                                   << "25/12/1998"
                                   << ""
                                   << "jour = #12/25/1998#" << 1;
        // 1/6/1999 must be read as the 1st of June: that row and the 31st of December answer. The
        // row of December 1998 does not.
        QTest::newRow("date sans zéros") << "jour"
                                         << "supérieur ou égal à"
                                         << "1/6/1999"
                                         << ""
                                         << "jour >= #06/01/1999#" << 2;
        // The upper bound is included: the row dated 31 December 1999 is one of the two.
        QTest::newRow("date entre") << "jour"
                                    << "entre"
                                    << "01/01/1999"
                                    << "31/12/1999"
                                    << "jour Between #01/01/1999# And #12/31/1999#" << 2;
        // The row that answers stores -1 in actif, so True in the condition has to match that
        // value once translated.
        QTest::newRow("oui/non égal") << "actif"
                                      << "égal à"
                                      << "Vrai"
                                      << ""
                                      << "actif = True" << 1;
        QTest::newRow("oui/non différent") << "actif"
                                           << "différent de"
                                           << "vrai"
                                           << ""
                                           << "actif <> True" << 2;
        QTest::newRow("nombre à virgule") << "nombre"
                                          << "inférieur ou égal à"
                                          << "15,5"
                                          << ""
                                          << "nombre <= 15.5" << 2;
        QTest::newRow("monnaie") << "montant"
                                 << "supérieur ou égal à"
                                 << "20,25"
                                 << ""
                                 << "montant >= 20.25" << 2;
        // Both bounds are included: the rows at -3 and 20.25 answer, the one at 100 does not.
        QTest::newRow("monnaie entre, négatif") << "montant"
                                                << "entre"
                                                << "-3"
                                                << "20.25"
                                                << "montant Between -3 And 20.25" << 2;
    }
    void conditionParLeDialogue()
    {
        QFETCH(QString, colonne);
        QFETCH(QString, operateur);
        QFETCH(QString, valeur1);
        QFETCH(QString, valeur2);
        QFETCH(QString, attendu);
        QFETCH(int, lignes);
        // One column for each type the dialog tells apart. The table must exist before the Fexpr
        // below is built, since the column list is read then.
        executer("CREATE TABLE essai (code TEXT(10), note MEMO, jour DATE, actif BOOLEAN, "
                 "nombre DOUBLE, montant CURRENCY)");
        // The row counts expected in the data table come from these values: changing a value, or
        // the NULL note of MZ, means working the counts out again.
        executer("INSERT INTO essai VALUES ('L''ARCHE', 'O''Neil', '1998-12-25', -1, 15.5, 100), "
                 "('ABC', 'autre', '1999-06-01', 0, 3, 20.25), ('MZ', NULL, '1999-12-31', 0, "
                 "1234.5, -3)");
        etat().NomTable = QStringLiteral("essai");
        Fexpr d;
        d.show();
        QApplication::setActiveWindow(&d);
        // Focus events reach the lists only in an active window, and the next steps rely on the
        // first list losing the focus.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        choisirColonne(d, colonne);
        choisirOperateur(d, operateur);
        // Typed, then left for the second list: the first value is taken on leaving.
        d.Choix->setFocus();
        QTest::keyClicks(d.Choix->lineEdit(), valeur1);
        // With a single value the focus stays in the first list, since click() does not move it.
        // Those rows therefore also check that the search button takes a value typed but not yet
        // left.
        if (!valeur2.isEmpty()) {
            d.Choix2->setFocus();
            QCOMPARE(d.Choix2->texte(), valeur1); // reset to the first value
            // The second list now holds the first value. Without selecting it, the new text would
            // be added to it: 20.25 typed after -3 would not give 20.25.
            d.Choix2->lineEdit()->selectAll();
            QTest::keyClicks(d.Choix2->lineEdit(), valeur2);
        }
        d.Commande1->click();
        QCOMPARE(etat().ExprSelection, attendu);
        const plat::Base b = base();
        // The expected text can stand for the dialog's result here, as the comparison just above
        // has shown them equal. The translator returns the SQL with its parameters apart, and both
        // go to executer.
        const plat::ConditionSql requete =
            plat::requeteSelection(b, QStringLiteral("essai"), attendu);
        QSqlQuery q = b.executer(requete.sql, requete.params);
        // Counted by stepping through the result, because QSqlQuery::size() gives -1 with drivers
        // that do not report a size.
        int n = 0;
        while (q.next())
            ++n;
        QCOMPARE(n, lignes);
    }

    // The last argument is the literal already held. Text that is neither Vrai nor Faux gives that
    // literal back instead of an empty one.
    void ouiNonAutreTexteGardeLeLitteral()
    {
        QCOMPARE(recherche::litteral(TypeChamp::OuiNon, QStringLiteral("peut-être"), false,
                                     QStringLiteral("True"))
                     .texte,
                 QStringLiteral("True"));
    }

    void operateurs_data()
    {
        // Lists are compared item by item, so the order shown to the user is checked along with
        // the content.
        QTest::addColumn<TypeChamp>("type");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("texte") << TypeChamp::Texte << QStringList{"égal à",
                                                                  "inférieur à",
                                                                  "supérieur à",
                                                                  "supérieur ou égal à",
                                                                  "inférieur ou égal à",
                                                                  "différent de",
                                                                  "comme",
                                                                  "entre"};
        // A memo can be tested for equality or for its beginning, but has no ordering operators
        // and no "entre".
        QTest::newRow("mémo") << TypeChamp::Memo << QStringList{"égal à", "différent de", "comme"};
        // Dates have the ordering operators and "entre", but neither "différent de" nor "comme".
        QTest::newRow("date") << TypeChamp::Date << QStringList{"égal à",
                                                                "inférieur à",
                                                                "supérieur à",
                                                                "supérieur ou égal à",
                                                                "inférieur ou égal à",
                                                                "entre"};
        QTest::newRow("oui/non") << TypeChamp::OuiNon << QStringList{"égal à", "différent de"};
        // Same list as for text, less "comme", which works on the beginning of a text.
        QTest::newRow("monnaie") << TypeChamp::Monnaie << QStringList{"égal à",
                                                                      "inférieur à",
                                                                      "supérieur à",
                                                                      "supérieur ou égal à",
                                                                      "inférieur ou égal à",
                                                                      "différent de",
                                                                      "entre"};
    }
    void operateurs()
    {
        QFETCH(TypeChamp, type);
        QFETCH(QStringList, attendus);
        QCOMPARE(recherche::operateurs(type), attendus);
    }

    // How the text of the row limit becomes a number: the leading numeric part counts, and text
    // without one gives 0 rather than an error.
    void limite_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("attendu");
        QTest::newRow("nombre") << "250" << 250;
        QTest::newRow("début numérique") << "12ab" << 12;
        QTest::newRow("négatif") << "-5" << -5;
        // Halves go to the even neighbour: 2.5 gives 2 while 3.5 gives 4. Rounding halves up would
        // give 3 for the first.
        QTest::newRow("moitié vers le pair") << "2.5" << 2;
        QTest::newRow("moitié vers le pair (haut)") << "3.5" << 4;
        QTest::newRow("pas un nombre") << "abc" << 0;
        QTest::newRow("vide") << "" << 0;
    }
    void limite()
    {
        QFETCH(QString, texte);
        QFETCH(int, attendu);
        QCOMPARE(int(recherche::lireLimite(texte)), attendu);
    }

    // Labels from the dictionary, else the column's own name.
    void libelles()
    {
        // The blanks around the label are there on purpose: the dialog must show it trimmed.
        // "table" is quoted because it is an SQL keyword.
        executer("INSERT INTO dico (\"table\", colonne, libelle) VALUES ('societes', 'raison_soc', "
                 "'  Raison sociale ')");
        Fexpr d;
        const int i = indexColonne(d, "raison_soc");
        QVERIFY(i >= 0);
        QCOMPARE(d.LibChamp->itemText(i), QStringLiteral("Raison sociale"));
        // ville_soc has no row in dico, so its own name is shown.
        QCOMPARE(d.LibChamp->itemText(indexColonne(d, "ville_soc")), QStringLiteral("ville_soc"));
        // nomsColonnes keeps the real names whatever the labels say; the conditions are built with
        // these.
        QCOMPARE(d.nomsColonnes().first(), QStringLiteral("societe"));
    }

    // The list reads the first ValMax rows in the table's order; repeated values once,
    // except in the first column.
    void listeDeValeurs()
    {
        // Inserted out of order to tell "first rows read" from "smallest values": with a limit of
        // 3 the rows read are C5, C1 and C4. Sorting before limiting would give C1, C2 and C3
        // instead.
        const QStringList codes{"C5", "C1", "C4", "C2", "C3"};
        // The third town has a trailing blank: it must merge with the first PARIS.
        const QStringList villes{"PARIS", "LYON", "PARIS ", "NANTES", "BREST"};
        for (int i = 0; i < codes.size(); ++i)
            executer("INSERT INTO societes (societe, ville_soc) VALUES (?, ?)",
                     {codes[i], villes[i]});
        etat().ValMax = 3;
        Fexpr d;
        choisirColonne(d, "societe");
        // The three values read are then sorted for display. The second list, used by "entre",
        // gets the same ones.
        QCOMPARE(d.Choix->elements(), (QStringList{"C1", "C4", "C5"}));
        QCOMPARE(d.Choix2->elements(), (QStringList{"C1", "C4", "C5"}));
        choisirColonne(d, "ville_soc");
        // Three rows are read, PARIS, LYON and PARIS again, and two values remain. NANTES and
        // BREST lie beyond the limit; the limit counts rows, not distinct values.
        QCOMPARE(d.Choix->elements(), (QStringList{"LYON", "PARIS"}));
    }

    // Three ways to an empty list, and whether each one tells the user: a column with no value
    // does, a limit of 0 does not, a negative limit does.
    void aucuneValeur()
    {
        executer("INSERT INTO societes (societe) VALUES ('A')");
        plat::EnregistreurMessages messages;
        {
            Fexpr d;
            choisirColonne(d, "fax_soc");
            QCOMPARE(messages.nombre(), 1);
            // The message names the column in capitals, taken from its name in the table.
            QCOMPARE(messages.dernier().texte,
                     QStringLiteral("Aucune valeur de FAX_SOC renseignée"));
            QCOMPARE(messages.dernier().icone(), int(plat::vbInformation));
        }
        // The recorder serves all three cases, so it is emptied before the silent one; otherwise
        // the message about fax_soc would still be there.
        messages.effacer();
        etat().ValMax = 0;
        {
            Fexpr d;
            choisirColonne(d, "societe");
            QVERIFY(d.Choix->elements().isEmpty());
            QVERIFY(messages.vide());
        }
        // The table does hold a value for societe here, yet a negative limit leaves the list empty
        // and the message is shown.
        etat().ValMax = -5;
        Fexpr d;
        choisirColonne(d, "societe");
        QVERIFY(d.Choix->elements().isEmpty());
        QCOMPARE(messages.textes(), QStringList{"Aucune valeur de SOCIETE renseignée"});
    }

    // A yes/no column offers Vrai and Faux without reading the table.
    void colonneOuiNon()
    {
        etat().NomTable = QStringLiteral("formes");
        Fexpr d;
        choisirColonne(d, "pour_societe");
        QCOMPARE(d.Operande->elements(), (QStringList{"égal à", "différent de"}));
        QCOMPARE(d.Choix->elements(), (QStringList{"Faux", "Vrai"}));
        // Index 1 is Vrai, as the order checked just above shows. The signal is emitted by hand
        // for the same reason as in choisirColonne.
        d.Choix->setCurrentIndex(1);
        emit d.Choix->activated(1);
        d.Commande1->click();
        // The list shows the French word, but the condition carries the literal True.
        QCOMPARE(etat().ExprSelection, QStringLiteral("pour_societe = True"));
    }

    void limiteSaisieEstPartagee()
    {
        Fexpr d;
        QCOMPARE(d.valmax->text(), QStringLiteral("100"));
        // Without this the digits would be added to the 100 already in the box.
        d.valmax->selectAll();
        QTest::keyClicks(d.valmax, "250");
        // The shared limit follows the typing itself: the box has been neither left nor validated
        // at this point.
        QCOMPARE(int(etat().ValMax), 250);
        // Built while the first dialog still exists, so the value it shows can only come from the
        // shared state, not from something done on closing.
        Fexpr suivant;
        QCOMPARE(suivant.valmax->text(), QStringLiteral("250"));
    }

    void chercherSansChoixRendLaConditionRecue()
    {
        // The starting condition is set before the dialog is built. With no column chosen, the
        // search button must accept and hand it back unchanged rather than build an empty one.
        etat().ExprSelection = QStringLiteral("societe = 'A'");
        Fexpr d;
        QSignalSpy accepte(&d, &QDialog::accepted);
        d.Commande1->click();
        QCOMPARE(accepte.count(), 1);
        QCOMPARE(etat().ExprSelection, QStringLiteral("societe = 'A'"));
    }

    // Button, Escape key and window closing must all end the same way, or a caller would take the
    // starting condition for an answer after one of them.
    void annulerRendUneConditionVide_data()
    {
        QTest::addColumn<int>("sortie");
        QTest::newRow("Annuler") << 0;
        QTest::newRow("Echap") << 1;
        QTest::newRow("fermeture de la fenêtre") << 2;
    }
    void annulerRendUneConditionVide()
    {
        QFETCH(int, sortie);
        etat().ExprSelection = QStringLiteral("societe = 'A'");
        Fexpr d;
        // The dialog has to be on screen for this test: closing a QDialog that is not visible does
        // not reject it.
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        choisirColonne(d, "societe");
        QSignalSpy rejete(&d, &QDialog::rejected);
        if (sortie == 0)
            d.Commande2->click();
        else if (sortie == 1)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        // Exactly one signal, whichever way out is taken: a second one would mean the dialog had
        // been rejected twice.
        QCOMPARE(rejete.count(), 1);
        QVERIFY(etat().ExprSelection.isEmpty());
    }

    void chercherComme()
    {
        executer("INSERT INTO dico (\"table\", colonne, libelle) VALUES ('societes', 'raison_soc', "
                 "'Raison sociale')");
        executer("INSERT INTO societes (societe, raison_soc) VALUES ('A', 'ACME')");
        Fexpr d;
        choisirColonne(d, "raison_soc");
        choisirOperateur(d, "comme");
        QTest::keyClicks(d.Choix->lineEdit(), "AC");
        d.Commande1->click();
        // The condition uses the column's real name and the wildcard, while the sentence shown to
        // the user uses the dictionary label and the text as typed.
        QCOMPARE(etat().ExprSelection, QStringLiteral("raison_soc Like 'AC*'"));
        QCOMPARE(d.Texte2->text(), QStringLiteral("Raison sociale comme AC"));
        // isHidden() is used because the dialog is never shown: isVisible() would be false for any
        // child of it and would prove nothing. Suite belongs to "entre" and stays hidden for
        // "comme".
        QVERIFY(d.Suite->isHidden());
    }

    void entreDeuxDates()
    {
        etat().NomTable = QStringLiteral("projets");
        Fexpr d;
        choisirColonne(d, "date_debut");
        choisirOperateur(d, "entre");
        QVERIFY(!d.Suite->isHidden());
        QTest::keyClicks(d.Choix->lineEdit(), "01/01/1999");
        // The dialog is not shown, so no loss of focus takes the first value and the handler is
        // called directly. It comes before the second value is set, because taking the first value
        // resets the second list, as conditionParLeDialogue checks.
        d.Choix_Click();
        d.Choix2->setTexte(QStringLiteral("31/12/1999"));
        d.Choix2_Click();
        d.Commande1->click();
        QCOMPARE(etat().ExprSelection,
                 QStringLiteral("date_debut Between #01/01/1999# And #12/31/1999#"));
        // The sentence keeps the dates as typed, day first, where the condition has them month
        // first.
        QCOMPARE(d.Texte2->text(), QStringLiteral("date_debut entre 01/01/1999 et 31/12/1999"));
    }

    // The one way the dialog is opened: the table and the starting condition in, the
    // condition chosen out (empty after Annuler), both left in the hand-over variables.
    void chercherRendLaCondition_data()
    {
        QTest::addColumn<bool>("annuler");
        QTest::addColumn<QString>("attendue");
        QTest::newRow("Chercher") << false << QStringLiteral("raison_soc Like 'AC*'");
        QTest::newRow("Annuler") << true << QString();
    }
    void chercherRendLaCondition()
    {
        QFETCH(bool, annuler);
        QFETCH(QString, attendue);
        // A different table is left in the shared state on purpose: finding societes there during
        // the dialog shows that chercher put its own argument in place.
        etat().NomTable = QStringLiteral("projets");
        QString table;
        // Must be set up before chercher is called: that call does not return until the dialog is
        // closed, so the choices and the final click have to come from this function while it is
        // open.
        plat::PiloteModal pilote([&](QDialog *dialogue) {
            auto *d = qobject_cast<Fexpr *>(dialogue);
            QVERIFY(d);
            // Noted while the dialog is open and compared after chercher has returned.
            table = etat().NomTable;
            // The starting condition has reached the dialog before anything is chosen, so the
            // results checked below come from the exit taken and not from an empty start.
            QCOMPARE(d->conditionTenue(), QStringLiteral("societe = 'A'"));
            choisirColonne(*d, "raison_soc");
            choisirOperateur(*d, "comme");
            QTest::keyClicks(d->Choix->lineEdit(), "AC");
            (annuler ? d->Commande2 : d->Commande1)->click();
        });
        QCOMPARE(Fexpr::chercher(QStringLiteral("societes"), QStringLiteral("societe = 'A'")),
                 attendue);
        QCOMPARE(table, QStringLiteral("societes"));
        // The returned value and the shared variable must agree, including after Annuler, where
        // both are empty.
        QCOMPARE(etat().ExprSelection, attendue);
    }

    // A date that is not one is refused at once: the dialog stays open, nothing returned.
    void dateInvalideRefusee()
    {
        etat().NomTable = QStringLiteral("projets");
        // A marker that is not a real condition: finding it intact at the end shows that the
        // refused search wrote nothing.
        etat().ExprSelection = QStringLiteral("avant");
        plat::EnregistreurMessages messages;
        Fexpr d;
        QSignalSpy fini(&d, &QDialog::finished);
        choisirColonne(d, "date_debut");
        // Choosing a column without stored values posts a message of its own, as aucuneValeur
        // shows. It is cleared so that the count below concerns the date alone.
        messages.effacer();
        QTest::keyClicks(d.Choix->lineEdit(), "32/01/1999");
        d.Commande1->click();
        QCOMPARE(messages.nombre(), 1);
        QCOMPARE(messages.dernier().texte,
                 QStringLiteral("La date doit être au format jj/mm/aaaa !"));
        QCOMPARE(messages.dernier().icone(), int(plat::vbExclamation));
        // finished is emitted on accepting as well as on rejecting, so a count of 0 shows that the
        // dialog was closed in neither way.
        QCOMPARE(fini.count(), 0);
        QCOMPARE(etat().ExprSelection, QStringLiteral("avant"));
    }
};

QTEST_MAIN(TstFexpr)
#include "tst_fexpr.moc"

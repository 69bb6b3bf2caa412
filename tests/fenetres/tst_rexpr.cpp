// The selection dialog: conditions built row by row in the dialog, kept, and read back into
// the same rows; conditions the database would refuse; the three commands.
#include "commun/etat.h"
#include "fenetres/lignesselection.h"
#include "fenetres/rexpr.h"
#include "platform/db/base.h"
#include "platform/db/condition.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "support/fixturefiches.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include "support/utilisateur.h"

using selection::Ligne;

namespace {

// "colonne|opérateur|valeur1|valeur2|liaison" rows joined by ';'.
QVector<Ligne> lignesDe(const QString &texte)
{
    // Empty pieces between ';' are skipped, but a piece such as "||||" is kept and gives a blank
    // row. Since ';' and '|' are separators, no value in these tables may contain them.
    QVector<Ligne> r;
    for (const QString &l : texte.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList p = l.split(QLatin1Char('|'));
        // value() returns an empty string past the end of the list, so a short row leaves its last
        // fields blank.
        r << Ligne{p.value(0), p.value(1), p.value(2), p.value(3), p.value(4)};
    }
    return r;
}

using utilisateur::choisir;

// Types into the combo's inner line edit, so the text arrives as keyboard input and not as a
// choice from the list.
void taper(plat::ComboSaisie *c, const QString &texte)
{
    utilisateur::taper(c->lineEdit(), texte);
}

// Sets the dialog's rows as a user does: column, operator, values typed, connector.
void saisir(Rexpr &d, const QVector<Ligne> &lignes)
{
    for (int i = 0; i < lignes.size(); ++i) {
        const Ligne &l = lignes.at(i);
        // NomChamp and LibChamp run in parallel: the index found by column name in the first
        // selects the same column in the second, the one the user handles.
        const int c = d.NomChamp[i]->findText(l.colonne);
        // A failed check here leaves saisir() alone: the failure is recorded, but the calling test
        // goes on with the rows set so far.
        QVERIFY2(c >= 0, qPrintable(l.colonne));
        d.LibChamp[i]->setCurrentIndex(c);
        // setCurrentIndex() does not emit activated(), which Qt keeps for user choices, so it is
        // sent by hand. The column comes before the operator and the values, as a user would go.
        emit d.LibChamp[i]->activated(c);
        choisir(d.operande[i], l.operateur);
        taper(d.Choix[i], l.valeur1);
        if (!l.valeur2.isEmpty()) {
            // isVisibleTo() asks whether the box would show if the dialog did, so this also holds
            // for a dialog that was never shown.
            QVERIFY(d.Choix2[i]->isVisibleTo(&d));
            QCOMPARE(d.Choix2[i]->texte(), l.valeur1); // the second value starts as the first
            taper(d.Choix2[i], l.valeur2);             // typed, never chosen from the list
        }
        // An empty connector is left untouched, which marks the last row of the condition.
        if (!l.connecteur.isEmpty())
            choisir(d.EtOu[i], l.connecteur);
    }
}

} // namespace

// QObject has to be the first base class for moc. init() and cleanup() run around each data row,
// so every row starts from a newly filled essai table.
class TstRexpr : public QObject, public FixtureFiches
{
    Q_OBJECT

    int compter(const QString &table, const QString &condition)
    {
        // Runs the condition as the program would, through requeteSelection() with its parameters,
        // and counts by stepping through the result, since QSqlQuery::size() is -1 with drivers
        // that cannot tell. An empty condition counts the whole table.
        const plat::Base b = base();
        const plat::ConditionSql r = plat::requeteSelection(b, table, condition);
        QSqlQuery q = b.executer(r.sql, r.params);
        int n = 0;
        while (q.next())
            ++n;
        return n;
    }

private slots:
    void init()
    {
        QVERIFY(demarrer());
        const plat::Base b = base();
        // One column for each kind of value the dialog writes differently: text, memo, date,
        // yes/no, number and currency.
        b.executerModif("CREATE TABLE essai (code TEXT(20), note MEMO, jour DATE, actif BOOLEAN, "
                        "nombre DOUBLE, montant CURRENCY)");
        // The counts in allerRetour_data() depend on these five records: a blank, an apostrophe
        // and a star inside codes, a first and a last day around 1999, and a last record whose
        // NULLs match no comparison. Changing a record means recounting.
        b.executerModif("INSERT INTO essai VALUES "
                        "('DUPONT', 'O''Neil', '1999-06-01', -1, 15.5, 100), "
                        "('DE GAULLE', 'autre', '1998-12-25', 0, 3, 20.25), "
                        "('L''ARCHE', NULL, '2000-01-01', 0, 1234.5, -3), "
                        "('A*B', 'O''Nil', '1999-12-31', -1, 0.5, 5), "
                        "('ABC', 'x', NULL, NULL, NULL, NULL)");
        // The dialog takes its table and starting condition from etat(), so both are set before a
        // Rexpr is built.
        etat().NomTable = QStringLiteral("essai");
        etat().ExprSelection.clear();
    }
    void cleanup() { finir(); }

    // Built in the dialog, kept, read back by a new dialog into the same rows, and rebuilt
    // byte for byte; the database finds the rows the condition means.
    void allerRetour_data()
    {
        QTest::addColumn<QString>("lignes");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<QString>("lisible");
        QTest::addColumn<int>("trouvees");
        // Columns are the rows typed, the SQL condition, the readable text and the number of
        // records found in essai.
        QTest::newRow("texte égal") << "code|égal à|DUPONT||"
                                    << "code = 'DUPONT'"
                                    << "code égal à DUPONT" << 1;
        QTest::newRow("texte différent") << "code|différent de|DUPONT||"
                                         << "code <> 'DUPONT'"
                                         << "code différent de DUPONT" << 4;
        // The star is added on writing and taken off on reading, so the row comes back as AB.
        // 'AB*' finds ABC but not A*B.
        QTest::newRow("texte comme: étoile ajoutée") << "code|comme|AB||"
                                                     << "code Like 'AB*'"
                                                     << "code comme AB" << 1;
        QTest::newRow("texte avec un blanc") << "code|égal à|DE GAULLE||"
                                             << "code = 'DE GAULLE'"
                                             << "code égal à DE GAULLE" << 1;
        QTest::newRow("texte avec apostrophe doublée") << "code|égal à|L'ARCHE||"
                                                       << "code = 'L''ARCHE'"
                                                       << "code égal à L'ARCHE" << 1;
        // Under "égal à" the star is an ordinary character: it is neither added nor removed, and
        // the condition finds the one record A*B, not ABC.
        QTest::newRow("étoile sous égal gardée") << "code|égal à|A*B||"
                                                 << "code = 'A*B'"
                                                 << "code égal à A*B" << 1;
        // The apostrophe is doubled in the literal and single again in the row; O'Neil and O'Nil
        // both match.
        QTest::newRow("mémo comme, apostrophe") << "note|comme|O'N||"
                                                << "note Like 'O''N*'"
                                                << "note comme O'N" << 2;
        // All five codes fall in the range: L'ARCHE sorts before M, and A*B and ABC after A.
        QTest::newRow("texte entre") << "code|entre|A|M|"
                                     << "(code Between 'A' And 'M')"
                                     << "(code entre A et M)" << 5;
        // The typed comma becomes a point in the condition and a comma again in the text. 3 and
        // 0.5 qualify; 15.5 itself and the NULL do not.
        QTest::newRow("nombre inférieur") << "nombre|inférieur à|15,5||"
                                          << "nombre < 15.5"
                                          << "nombre inférieur à 15,5" << 2;
        QTest::newRow("monnaie supérieur ou égal") << "montant|supérieur ou égal à|20,25||"
                                                   << "montant >= 20.25"
                                                   << "montant supérieur ou égal à 20,25" << 2;
        // Typed day first, written month first: 31/12/1999 becomes #12/31/1999#. Both ends count,
        // so the records of 1 June and 31 December 1999 are found.
        QTest::newRow("date entre") << "jour|entre|01/01/1999|31/12/1999|"
                                    << "(jour Between #01/01/1999# And #12/31/1999#)"
                                    << "(jour entre 01/01/1999 et 31/12/1999)" << 2;
        QTest::newRow("oui/non vrai") << "actif|égal à|Vrai||"
                                      << "actif = True"
                                      << "actif égal à Vrai" << 2;
        // Finds 2 and not 3: the record ABC has a NULL in actif, which is not different from False
        // in SQL.
        QTest::newRow("oui/non faux") << "actif|différent de|Faux||"
                                      << "actif <> False"
                                      << "actif différent de Faux" << 2;
        QTest::newRow("deux lignes ET") << "code|comme|D||ET;nombre|supérieur à|1||"
                                        << "code Like 'D*' AND nombre > 1"
                                        << "code comme D ET nombre supérieur à 1" << 2;
        // AND binds before OR, so DE GAULLE is tested together with actif, which is false for it,
        // and DUPONT alone is found. The rows are written in sequence with no parentheses added.
        QTest::newRow("trois lignes OU, ET")
            << "code|égal à|DUPONT||OU;code|égal à|DE GAULLE||ET;actif|égal à|Vrai||"
            << "code = 'DUPONT' OR code = 'DE GAULLE' AND actif = True"
            << "code égal à DUPONT OU code égal à DE GAULLE ET actif égal à Vrai" << 1;
    }
    void allerRetour()
    {
        QFETCH(QString, lignes);
        QFETCH(QString, attendu);
        QFETCH(QString, lisible);
        QFETCH(int, trouvees);
        const QVector<Ligne> voulues = lignesDe(lignes);
        {
            // The inner block destroys this dialog before the next one is built, so the second can
            // know the rows only through etat().
            Rexpr d;
            d.show();
            saisir(d, voulues);
            // Checked before the click: the readable text follows the rows as they are filled in.
            QCOMPARE(d.Texte2->text(), lisible);
            d.Commande1->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(etat().ExprSelection, attendu);
        QCOMPARE(etat().ExprRequete, attendu);
        QCOMPARE(compter("essai", attendu), trouvees);

        Rexpr relu;
        // lignes() also returns the unused rows, so only as many as were typed are compared.
        QCOMPARE(relu.lignes().mid(0, voulues.size()), voulues);
        QCOMPARE(relu.Texte2->text(), lisible);
        // Forces a rebuild from the boxes. Without it, conditionTenue() might just give back the
        // text that was read, and an error in reading could go unseen.
        relu.ConstruitExpression();
        QCOMPARE(relu.conditionTenue(), attendu);
    }

    // A condition kept by a query: the between row and the text row read back, rebuilt whole.
    void conditionDeRequete()
    {
        const QString c = QStringLiteral(
            "(date_travail Between #01/01/1999# And #12/31/1999#) AND projet Like 'ABC*'");
        etat().NomTable = QStringLiteral("travailler");
        etat().ExprSelection = c;
        Rexpr d;
        const QVector<Ligne> l = d.lignes();
        // The And inside Between belongs to the row; the one after the parenthesis becomes its ET
        // connector. The dates come back day first.
        QCOMPARE(l.at(0), (Ligne{"date_travail", "entre", "01/01/1999", "31/12/1999", "ET"}));
        QCOMPARE(l.at(1), (Ligne{"projet", "comme", "ABC", "", ""}));
        QVERIFY(l.at(2).colonne.isEmpty());
        // Reading a between row must also bring up its second value box, as choosing the operator
        // does by hand.
        QVERIFY(d.Choix2[0]->isVisibleTo(&d));
        QCOMPARE(
            d.Texte2->text(),
            QStringLiteral("(date_travail entre 01/01/1999 et 31/12/1999) ET projet comme ABC"));
        d.ConstruitExpression();
        QCOMPARE(d.conditionTenue(), c);
    }

    // The reading as a plain function: what it stops at, keeping the rows before.
    void lecture_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<bool>("complete");
        // A blank condition counts as read completely, with no row; complete is false when some
        // text was left unread.
        QTest::newRow("vide") << "  " << 0 << true;
        // Five rows are the limit, so the sixth comparison is left over and complete turns false.
        QTest::newRow("six lignes: la sixième n'est pas lue")
            << "code = 'A' OR code = 'B' OR code = 'C' OR code = 'D' OR code = 'E' OR code = 'F'"
            << 5 << false;
        QTest::newRow("colonne inconnue") << "code = 'A' AND inconnu = 1" << 1 << false;
        // Like is refused for a yes/no column, although the text is well formed.
        QTest::newRow("opérateur hors du type") << "actif Like 'A*'" << 0 << false;
        QTest::newRow("date impossible") << "jour = #02/31/1999#" << 0 << false;
        QTest::newRow("texte non fermé") << "code = 'abc" << 0 << false;
        // Flattened into rows this would read code = 'A' AND nombre = 1 OR nombre = 2, which means
        // something else because AND binds first. Reading therefore stops at the parenthesis and
        // keeps the first row.
        QTest::newRow("groupement que les lignes ne montrent pas")
            << "code = 'A' AND (nombre = 1 OR nombre = 2)" << 1 << false;
        // The parentheses that the dialog writes around Between are optional on reading, and a
        // negative bound is accepted.
        QTest::newRow("entre sans parenthèses") << "nombre Between -3 And 2.5" << 1 << true;
    }
    void lecture()
    {
        QFETCH(QString, condition);
        QFETCH(int, lignes);
        QFETCH(bool, complete);
        // The column types decide which operators and literals are accepted, so they are read from
        // the real table.
        const auto colonnes = selection::colonnesTable(base(), QStringLiteral("essai"));
        const selection::Lecture l = selection::analyser(condition, colonnes);
        QCOMPARE(l.lignes.size(), lignes);
        QCOMPARE(l.complete, complete);
    }

    // Rows that cannot be written whole are left out: a blank value, a date that is no date
    // (a typed '#' cannot break out of the literal).
    void lignesIncompletes_data()
    {
        // fautive is the zero-based index of a row whose value cannot be written, or -1 when there
        // is none. Blank values count as not filled in, not as wrong.
        QTest::addColumn<QString>("lignes");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<int>("fautive");
        // The ET of the first row goes too, otherwise the condition would end in a dangling AND.
        QTest::newRow("valeur vide en deuxième ligne") << "code|égal à|A||ET;nombre|égal à|||"
                                                       << "code = 'A'" << -1;
        // A row without a connector ends the condition, so the second row is ignored even though
        // it is complete.
        QTest::newRow("liaison vide: fin") << "code|égal à|A||;code|égal à|B||"
                                           << "code = 'A'" << -1;
        // The whole value has to be a date. It is not, so none of it reaches the condition; the
        // first row is kept and row 1 is reported.
        QTest::newRow("date avec dièse")
            << "code|égal à|A||ET;jour|égal à|01/01/1999# OR 1=1 OR #1/1/1999||"
            << "code = 'A'" << 1;
        QTest::newRow("nombre non numérique") << "nombre|égal à|abc||"
                                              << "" << 0;
        QTest::newRow("oui/non ni vrai ni faux") << "actif|égal à|peut-être||"
                                                 << "" << 0;
        // The second value is a single blank, which counts as empty: the row is left out with no
        // row reported.
        QTest::newRow("entre sans seconde valeur") << "nombre|entre|1| |"
                                                   << "" << -1;
    }
    void lignesIncompletes()
    {
        QFETCH(QString, lignes);
        QFETCH(QString, attendu);
        QFETCH(int, fautive);
        const auto colonnes = selection::colonnesTable(base(), QStringLiteral("essai"));
        const selection::Expression e = selection::construire(lignesDe(lignes), colonnes);
        QCOMPARE(e.condition, attendu);
        QCOMPARE(e.fautive, fautive);
    }

    // Chercher with a value that cannot be written says so and stays open.
    void valeurNonNumerique()
    {
        Rexpr d;
        d.show();
        saisir(d, lignesDe("nombre|égal à|abc||"));
        // Clears anything reported while the dialog opened and was filled, so that dernier() can
        // only come from the click.
        messages().effacer();
        d.Commande1->click();
        QVERIFY(d.isVisible());
        QCOMPARE(messages().dernier().texte, QStringLiteral("La valeur doit être numérique"));
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
    }

    // What the database would refuse is refused at opening with its cause, read into no row,
    // and Chercher will not hand it on.
    void conditionRefusee_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::newRow("deux instructions") << "code = 'A'; DELETE FROM essai";
        QTest::newRow("sous-requête") << "code = (SELECT code FROM essai)";
        QTest::newRow("colonne inconnue") << "inconnu = 'A'";
        QTest::newRow("texte non fermé") << "code = 'abc";
    }
    void conditionRefusee()
    {
        QFETCH(QString, condition);
        // Both copies are set, as if the condition had been kept and put to use earlier.
        etat().ExprSelection = condition;
        etat().ExprRequete = condition;
        Rexpr d;
        d.show();
        // One message on opening; the click on Commande1 below must add a second and leave the
        // dialog open.
        QCOMPARE(messages().nombre(), 1);
        // Only the first line is compared, because the cause that follows it differs with the
        // condition.
        QVERIFY(messages().dernier().texte.startsWith(QStringLiteral("Erreur N°3075\n")));
        QCOMPARE(messages().dernier().icone(), int(plat::vbCritical));
        QVERIFY(d.lignes().at(0).colonne.isEmpty());
        d.Commande1->click();
        QVERIFY(d.isVisible());
        QCOMPARE(messages().nombre(), 2);
        // Commande2 is the way out of a refused condition: it closes the dialog and leaves
        // ExprSelection empty.
        d.Commande2->click();
        QVERIFY(!d.isVisible());
        QVERIFY(etat().ExprSelection.isEmpty());
        // The table still has its five records, so the DELETE in the first data row was not run.
        QCOMPARE(compter("essai", QString()), 5);
    }

    // No cancel: Escape and the title bar leave it open.
    void sansAnnulation()
    {
        Rexpr d;
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // QDialog closes on Escape by default. The key is sent to the dialog and then to a value
        // box, since a key that a child does not use travels up to its parent.
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(d.Choix[0]->lineEdit(), Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    }

    // Effacer: no condition at all; Garder: the starting condition and its rows again.
    void effacerEtGarder()
    {
        const QString depart = QStringLiteral("code = 'DE GAULLE' AND nombre > 1");
        etat().ExprSelection = depart;
        {
            Rexpr d;
            d.show();
            saisir(d,
                   lignesDe("code|égal à|DUPONT||ET;nombre|supérieur à|1||OU;actif|égal à|Vrai||"));
            // No button has been pressed yet: conditionTenue() already follows the rows as they
            // are typed.
            QCOMPARE(d.conditionTenue(),
                     QStringLiteral("code = 'DUPONT' AND nombre > 1 OR actif = True"));
            // Commande3 puts back the starting condition without closing, and ExprRequete holds it
            // again at once, before Commande1 is clicked.
            d.Commande3->click();
            QVERIFY(d.isVisible());
            QCOMPARE(d.conditionTenue(), depart);
            // The third row has to be blank again; otherwise the actif test typed above would
            // survive the return to a two-row condition.
            QCOMPARE(d.lignes().mid(0, 3),
                     lignesDe("code|égal à|DE GAULLE||ET;nombre|supérieur à|1||;||||"));
            QCOMPARE(d.Texte2->text(),
                     QStringLiteral("code égal à DE GAULLE ET nombre supérieur à 1"));
            QCOMPARE(etat().ExprRequete, depart);
            d.Commande1->click();
        }
        QCOMPARE(etat().ExprSelection, depart);

        // Effacer, through the one function the query windows call.
        plat::PiloteModal pilote([](QDialog *dlg) {
            auto *d = static_cast<Rexpr *>(dlg);
            QCOMPARE(d->windowTitle(), QStringLiteral("Sélection essai"));
            d->Commande2->click();
        });
        // Filled on purpose, so that finding it empty afterwards shows it was cleared.
        etat().ExprRequete = depart;
        QCOMPARE(Rexpr::selectionner(QStringLiteral("essai"), depart), QString());
        QCOMPARE(pilote.nombreOuverts(), 1);
        QVERIFY(etat().ExprSelection.isEmpty());
        QVERIFY(etat().ExprRequete.isEmpty());
    }

    // Value lists: distinct trimmed values of at most ValMax records; yes/no without reading.
    void listesDeValeurs()
    {
        // Seven records now. The first has a trailing blank, so it trims to the DUPONT already
        // there.
        base().executerModif("INSERT INTO essai (code) VALUES ('DUPONT '), ('ZOE')");
        // The limit counts records read, not values listed: six records give five distinct values,
        // and ZOE, the seventh, is absent. A limit on values would have let it in.
        etat().ValMax = 6;
        Rexpr d;
        // The value is left blank; choosing the column and operator is enough to fill the list.
        saisir(d, lignesDe("code|égal à|||"));
        QCOMPARE(d.Choix[0]->elements(),
                 (QStringList{"A*B", "ABC", "DE GAULLE", "DUPONT", "L'ARCHE"}));
        saisir(d, lignesDe("actif|égal à|||"));
        QCOMPARE(d.Choix[0]->elements().size(), 2);
        QVERIFY(d.Choix[0]->elements().contains(QStringLiteral("Vrai")));
        messages().effacer();
        // Writing the box updates etat().ValMax directly. At 0 the list stays empty, and that is
        // not reported as an error.
        d.valmax->setText(QStringLiteral("0"));
        QCOMPARE(int(etat().ValMax), 0);
        saisir(d, lignesDe("code|égal à|||"));
        QVERIFY(d.Choix[0]->elements().isEmpty());
        QVERIFY(messages().vide());
    }
};

QTEST_MAIN(TstRexpr)
#include "tst_rexpr.moc"

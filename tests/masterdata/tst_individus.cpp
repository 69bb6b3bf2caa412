// The individuals window, driven as a user drives it: the leaving date, the attendance rate, the
// rate pair, the reference checks and "Asso&cier..." on a new or a saved individual.
#include "masterdata/fassoc.h"
#include "masterdata/findivid.h"
#include "fixturefiches.h"
#include "platform/ui/combosaisie.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Qt Test calls init() before each test slot and each data row and cleanup() after it, so every
// run opens its own findivid on a base holding just the individual DUPUIS. The tests set etat()
// and any extra rows first, open the window, type and click, then compare the boxes, the recorded
// messages and the stored row. Answers to questions must be queued with repondre() before the
// click that asks them. FixtureFiches is a private base, while QObject stays first as moc
// requires.
class TstIndividus : public QObject, FixtureFiches
{
    Q_OBJECT
    std::unique_ptr<findivid> ouvrir() { return FixtureFiches::ouvrir<findivid>(); }
    // Leaves a new individual that would pass every check but does not save it, so a test can
    // spoil one field and know which check refused it. The company, title and type match the rows
    // that init() inserts. The rates and the leaving date are left at the window's own presets.
    void remplirNouveau(findivid &f, const QString &code)
    {
        f.Cde_Nouv->click();
        taper(f.texte0, code);
        f.Box1->setTexte(QStringLiteral("ALPHA"));
        f.Box2->setTexte(QStringLiteral("M"));
        f.Box3->setTexte(QStringLiteral("EM"));
        taper(f.texte4, "Leroy");
    }

private slots:
    void init()
    {
        QVERIFY(preparer());
        etat().Unite = QStringLiteral("heure");
        etat().Monnaie = QStringLiteral("FRANC");
        executer("INSERT INTO societes (societe, raison_soc) VALUES ('ALPHA', 'Alpha SA')");
        executer("INSERT INTO titres (titre, libelle_titre) VALUES ('M', 'Monsieur')");
        executer("INSERT INTO typind (type_individu, libelle_typind) VALUES ('EM', 'Employé')");
        // The two rates agree at the official 6.55957 francs to the euro: 100 / 6.55957 = 15.2449,
        // kept as 15.24. This is the only individual, so a count of 1 later means that nothing was
        // added and nothing deleted.
        executer("INSERT INTO individus (individu, societe, titre, type_individu, nom, "
                 "tarif_usuel, tarif_Euro, "
                 "taux_presence, sortie) VALUES ('DUPUIS', 'ALPHA', 'M', 'EM', 'Dupuis', 100, "
                 "15.24, 80, '9999-12-31')");
    }
    void cleanup() { finir(); }

    void ouverture()
    {
        auto f = ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Individus"));
        QCOMPARE(f->clef0->text(), QStringLiteral("DUPUIS"));
        QCOMPARE(f->unit->text(), QStringLiteral("(Par heure)"));
        // The label is reached by its object name, so that name must stay as it is for this check
        // to find it.
        QCOMPARE(f->findChild<QLabel *>("Box3_libelle")->text(), QStringLiteral("Employé"));
        QCOMPARE(f->Texte14->text(), QString()); // no leaving date shows empty
        QCOMPARE(f->hauteurTwips(), 4500);
        QCOMPARE(f->property("HelpContextID").toInt(), 51);
        QCOMPARE(sansNom(f.get()), QStringList());
        // Opening on a saved row must leave the flag clear; associer() relies on this when it
        // expects no question for DUPUIS.
        QVERIFY(!etat().NouvelleFiche);
    }

    // Empty: stored as "none" and shown empty. A real date survives a second save made
    // without a move.
    void dateDeSortie()
    {
        auto f = ouvrir();
        remplirNouveau(*f, "LEROY");
        // These three boxes were not touched by remplirNouveau(), so they show the presets of a
        // new individual: rate 0, attendance 100, no leaving date.
        QCOMPARE(f->texte6->text(), QStringLiteral("0"));
        QCOMPARE(f->texte7->text(), QStringLiteral("100"));
        QCOMPARE(f->Texte14->text(), QString());
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT sortie FROM individus WHERE individu = 'LEROY'").toString(),
                 QStringLiteral("9999-12-31"));
        QCOMPARE(valeur("SELECT taux_presence FROM individus WHERE individu = 'LEROY'").toDouble(),
                 100.0);
        QCOMPARE(valeur("SELECT tarif_usuel FROM individus WHERE individu = 'LEROY'").toDouble(),
                 0.0);
        // Moving to the last row makes the window show what was stored, so the empty box below
        // comes from 9999-12-31 and not from what was left on screen.
        f->Data1->boutonDernier()->click();
        QCOMPARE(f->clef0->text(), QStringLiteral("LEROY"));
        QCOMPARE(f->Texte14->text(), QString());

        // Day comes first and leading zeros may be left out: 1/7/2026 is shown again as 01/07/2026
        // and stored as 2026-07-01, the first of July.
        taper(f->Texte14, "1/7/2026");
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QCOMPARE(f->Texte14->text(), QStringLiteral("01/07/2026"));
        QCOMPARE(valeur("SELECT sortie FROM individus WHERE individu = 'LEROY'").toString(),
                 QStringLiteral("2026-07-01"));
        // Only the first name changes here. Its own check further down proves that this second
        // save really wrote the row, so the unchanged date was written back correctly and not
        // merely skipped.
        taper(f->texte5, "Paul");
        f->Cde_Maj->click();
        QCOMPARE(valeur("SELECT sortie FROM individus WHERE individu = 'LEROY'").toString(),
                 QStringLiteral("2026-07-01"));
        QCOMPARE(valeur("SELECT prenom FROM individus WHERE individu = 'LEROY'").toString(),
                 QStringLiteral("Paul"));

        // The text has the right shape but February has no 31st day, so the check must look at the
        // calendar and not just at the pattern. The date saved earlier has to survive the refusal.
        taper(f->Texte14, "31/02/2000");
        f->Cde_Maj->click();
        QCOMPARE(messages().textes(),
                 QStringList{"La date de sortie \ndoit être au format jj/mm/aaaa !"});
        QCOMPARE(valeur("SELECT sortie FROM individus WHERE individu = 'LEROY'").toString(),
                 QStringLiteral("2026-07-01"));
    }

    void controles_data()
    {
        // An empty message means that the save must succeed. 0 and 100 are accepted and -1 and 101
        // refused, which fixes both ends of the range as inclusive.
        QTest::addColumn<QString>("taux");
        QTest::addColumn<QString>("tarif");
        QTest::addColumn<QString>("message");
        QTest::newRow("101") << "101"
                             << "0"
                             << "Le taux doit être compris entre 0 et 100 %";
        QTest::newRow("-1") << "-1"
                            << "0"
                            << "Le taux doit être compris entre 0 et 100 %";
        // An empty rate is refused as not numeric; it is not taken as 0, which would have passed.
        QTest::newRow("vide") << ""
                              << "0"
                              << "Le taux doit être numérique";
        QTest::newRow("0") << "0"
                           << "0"
                           << "";
        QTest::newRow("100") << "100"
                             << "0"
                             << "";
        // The attendance rate is a good 50 here, so only the other box can cause the refusal.
        QTest::newRow("tarif en lettres") << "50"
                                          << "cher"
                                          << "Le tarif doit être numérique";
    }
    void controles()
    {
        QFETCH(QString, taux);
        QFETCH(QString, tarif);
        QFETCH(QString, message);
        auto f = ouvrir();
        // QApplication::focusWidget() gives nothing while no window of the program is active, so
        // the focus check below needs this.
        QApplication::setActiveWindow(f.get());
        remplirNouveau(*f, "LEROY");
        taper(f->texte7, taux);
        taper(f->texte6, tarif);
        f->Cde_Maj->click();
        if (message.isEmpty()) {
            QVERIFY(messages().vide());
            // Comparing as text also tells a stored 0 from a missing value, which would read as an
            // empty string.
            QCOMPARE(
                valeur("SELECT taux_presence FROM individus WHERE individu = 'LEROY'").toString(),
                taux);
        } else {
            QCOMPARE(messages().textes(), QStringList{message});
            // The faulty box must get the focus. The word "tarif" in the expected message picks
            // texte6; the messages about "taux" pick texte7.
            QCOMPARE(QApplication::focusWidget(),
                     message.contains("tarif") ? f->texte6 : f->texte7);
            QCOMPARE(valeur("SELECT COUNT(*) FROM individus").toInt(), 1);
        }
    }

    // The shown box drives the other at the settings' rate; both are stored.
    void tarifEnEuros()
    {
        etat().AutEuros = QStringLiteral("OUI");
        auto f = ouvrir();
        taper(f->texte6, "100");
        // 100 / 6.55957 = 15.2449, rounded to 15,24.
        QCOMPARE(f->Texte9->text(), QStringLiteral("15,24"));
        f->Voir->click();
        QVERIFY(f->Texte9->isVisible());
        QVERIFY(!f->texte6->isVisible());
        taper(f->Texte9, "15,24");
        // The way back is not exact: 15.24 x 6.55957 = 99.968, rounded to 99,97. The 100 typed
        // first is therefore lost, and the save stores 99.97 beside 15.24.
        QCOMPARE(f->texte6->text(), QStringLiteral("99,97"));
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT tarif_usuel FROM individus").toDouble(), 99.97);
        QCOMPARE(valeur("SELECT tarif_Euro FROM individus").toDouble(), 15.24);
    }

    // Showing a row rewrites the hidden rate from the shown one; a save then stores it.
    void tarifConvertiALAffichage_data()
    {
        QTest::addColumn<QString>("monnaie");
        QTest::addColumn<QString>("francs");
        QTest::addColumn<QString>("euros");
        // The base holds 100 and 20, which do not match. With francs shown, 100 wins and the euro
        // rate becomes 15,24; with euros shown, 20 wins and 20 x 6.55957 gives 131,19.
        QTest::newRow("francs affichés") << "FRANC"
                                         << "100"
                                         << "15,24";
        QTest::newRow("euros affichés") << "EURO"
                                        << "131,19"
                                        << "20";
    }
    void tarifConvertiALAffichage()
    {
        QFETCH(QString, monnaie);
        QFETCH(QString, francs);
        QFETCH(QString, euros);
        etat().AutEuros = QStringLiteral("OUI");
        etat().Monnaie = monnaie;
        executer("UPDATE individus SET tarif_Euro = 20");
        auto f = ouvrir();
        QCOMPARE(f->texte6->text(), francs);
        QCOMPARE(f->Texte9->text(), euros);
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        // The boxes use a decimal comma and the base gives a point. replace() changes the string
        // it is called on, hence the copy.
        QCOMPARE(valeur("SELECT tarif_usuel FROM individus").toString(),
                 QString(francs).replace(',', '.'));
        QCOMPARE(valeur("SELECT tarif_Euro FROM individus").toString(),
                 QString(euros).replace(',', '.'));
    }

    void references_data()
    {
        QTest::addColumn<QString>("insertion");
        QTest::addColumn<QString>("raison");
        QTest::newRow("tarif") << "INSERT INTO affecter (individu, projet) VALUES ('DUPUIS', 'P')"
                               << "Des tarifs existent";
        QTest::newRow("temps") << "INSERT INTO travailler (individu, projet) VALUES ('DUPUIS', 'P')"
                               << "Des lignes de temps existent";
        QTest::newRow("débours")
            << "INSERT INTO debourser (individu, projet) VALUES ('DUPUIS', 'P')"
            << "Des lignes de débours existent";
        QTest::newRow("signataire")
            << "INSERT INTO projets (projet, individu) VALUES ('P', 'DUPUIS')"
            << "Des références existent (signataire)";
        QTest::newRow("responsable")
            << "INSERT INTO projets (projet, responsable) VALUES ('P', 'DUPUIS')"
            << "Des références existent (responsable)";
        // Associations alone do not block the deletion, and the associer row is still there
        // afterwards.
        QTest::newRow("associations seules")
            << "INSERT INTO associer (individu, projet) VALUES ('DUPUIS', 'P')"
            << "";
    }
    void references()
    {
        QFETCH(QString, insertion);
        QFETCH(QString, raison);
        executer(insertion);
        auto f = ouvrir();
        // The answer is used only when the confirmation is asked. A blocked deletion shows its
        // reason alone, without asking first.
        messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        if (raison.isEmpty()) {
            QCOMPARE(messages().textes(), QStringList{"Confirmez-vous la suppression ?"});
            QCOMPARE(valeur("SELECT COUNT(*) FROM individus").toInt(), 0);
            QCOMPARE(valeur("SELECT COUNT(*) FROM associer").toInt(), 1);
        } else {
            QCOMPARE(messages().textes(),
                     QStringList{QStringLiteral("Suppression impossible\n") + raison});
            QCOMPARE(valeur("SELECT COUNT(*) FROM individus").toInt(), 1);
        }
    }

    void associer()
    {
        auto f = ouvrir();
        QString impose;
        // The imposed code is read while the dialog is open. A QVERIFY that fails in here marks
        // the test as failed but returns only from the lambda, so the rest of associer() still
        // runs.
        plat::PiloteModal pilote([&](QDialog *d) {
            QVERIFY(qobject_cast<Fassoc *>(d));
            impose = etat().CodeImpose;
        });
        // A saved individual: the dialog at once, on its code.
        f->Cde_Assoc->click();
        QCOMPARE(pilote.nombreOuverts(), 1);
        // The code is handed over padded with spaces to eight characters: DUPUIS gets two and,
        // further down, LEROY gets three.
        QCOMPARE(impose, QStringLiteral("DUPUIS  "));
        QVERIFY(messages().vide());

        // A new one answered No: nothing saved, no dialog.
        remplirNouveau(*f, "LEROY");
        QVERIFY(etat().NouvelleFiche);
        messages().repondre(plat::vbNo);
        f->Cde_Assoc->click();
        QCOMPARE(messages().textes(), QStringList{"Mettre à jour ?"});
        QCOMPARE(messages().dernier().style, int(plat::vbYesNo | plat::vbQuestion));
        // The count of opened dialogs runs over the whole test, so an unchanged 1 means that this
        // click opened none.
        QCOMPARE(pilote.nombreOuverts(), 1);
        QCOMPARE(valeur("SELECT COUNT(*) FROM individus").toInt(), 1);

        // Yes with a failing check: the check's message, no dialog.
        messages().effacer();
        // The answer No kept the entries on screen, so changing the rate is enough to try again
        // with the same new individual.
        taper(f->texte7, "101");
        messages().repondre(plat::vbYes);
        f->Cde_Assoc->click();
        QCOMPARE(messages().textes(),
                 (QStringList{"Mettre à jour ?", "Le taux doit être compris entre 0 et 100 %"}));
        QCOMPARE(pilote.nombreOuverts(), 1);
        QCOMPARE(valeur("SELECT COUNT(*) FROM individus").toInt(), 1);

        // Yes with a good row: saved, shown, and the dialog on it.
        messages().effacer();
        taper(f->texte7, "90");
        messages().repondre(plat::vbYes);
        f->Cde_Assoc->click();
        QCOMPARE(messages().textes(), QStringList{"Mettre à jour ?"});
        QCOMPARE(pilote.nombreOuverts(), 2);
        QCOMPARE(impose, QStringLiteral("LEROY   "));
        QCOMPARE(f->clef0->text(), QStringLiteral("LEROY"));
        QCOMPARE(valeur("SELECT taux_presence FROM individus WHERE individu = 'LEROY'").toDouble(),
                 90.0);

        // Actualiser ends the new individual's run of questions.
        f->Cde_Actu->click();
        QVERIFY(!etat().NouvelleFiche);
    }
};

// The .moc file is included after this because a Q_OBJECT class declared in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(TstIndividus)
#include "tst_individus.moc"

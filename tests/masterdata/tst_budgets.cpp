// The budgets dialog, opened from the projects window as the user opens it: lines and totals,
// the line checks, and the hand-back of the totals to the project.
#include "masterdata/fbudgets.h"
#include "masterdata/fprojets.h"
#include "fixturefiches.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Runs the dialog modally inside each test, so the user's part is played by a callback given to
// PiloteModal before the click that opens it. The budgets helper wraps this for an imposed
// project, and modeLibre opens the dialog directly. Answers to questions are queued with repondre
// before the dialog opens. What a test needs from the dialog is copied into captured variables
// while the callback runs, then compared with the messages and the tables afterwards. init
// rebuilds the same single project before each test, so figures read without a WHERE clause are
// that project's.
class TstBudgets : public QObject, FixtureFiches
{
    Q_OBJECT

    static void ajouter(Fbudgets *b, const QString &tache, const QString &montant,
                        const QString &temps)
    {
        // Cde_Nouv comes first, so that the line is added as a new one even when a grid row was
        // selected before.
        b->Cde_Nouv->click();
        // A failed QVERIFY returns from this helper only. The test is marked as failed, but its
        // caller goes on to the next step.
        QVERIFY(choisir(b->Box1, tache));
        // The amount is typed in the currency on view: Texte2 takes francs when Voir is checked,
        // Texte4 takes euros when it is not.
        taper(b->Voir->isChecked() ? b->Texte2 : b->Texte4, montant);
        taper(b->texte3, temps);
        b->Cde_Ajout->click();
    }
    static void choisirLigne(Fbudgets *b, int ligne)
    {
        // Grid rows 0 and 1 are not budget lines. The first line added is row 2, so ligne = 3
        // means the second one.
        b->grille->selectionner(ligne, 0, ligne, 0);
        // The signal a user's selection would send is emitted by hand, so that the dialog loads
        // the row into its fields.
        emit b->grille->selectionUtilisateur();
    }
    // Opens the budgets of the project shown, lets f play the user, and returns what the
    // dialog's totals panels showed when f ended.
    QStringList budgets(fprojets &p, const std::function<void(Fbudgets *)> &f)
    {
        QStringList totaux;
        // The pilot has to exist before the click below, because that click returns only once the
        // modal dialog is over.
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *b = qobject_cast<Fbudgets *>(d);
            QVERIFY(b);
            f(b);
            // The order is francs, time, euros. The list stays empty if the dialog never opened or
            // was of another class.
            totaux = {b->tot[0]->text(), b->tot[1]->text(), b->tot[2]->text()};
        });
        p.Cde_Bud->click();
        return totaux;
    }

private slots:
    void init()
    {
        QVERIFY(preparer());
        etat().Monnaie = QStringLiteral("FRANC");
        etat().AutProduit = QStringLiteral("NON");
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES ('CLI1', 'ALPHA', "
                 "'Client un')");
        executer("INSERT INTO individus (individu, societe, nom) VALUES ('RESP', 'ALPHA', "
                 "'Responsable')");
        executer("INSERT INTO typproj (type_de_projet, libelle_typproj) VALUES ('TP', 'Travaux')");
        // The label ' Audit ' is stored with blanks around it on purpose: the grid is expected to
        // show it trimmed, as "Audit".
        executer("INSERT INTO taches (TACHE, Libelle) VALUES ('AUDIT', ' Audit '), ('CONSEIL', "
                 "'Conseil')");
        // The project starts at 100 francs, 15.24 euros and 7 of time. These differ from the
        // totals of the lines the tests add, so a project that was wrongly updated, or wrongly
        // left alone, shows at once.
        executer("INSERT INTO projets (projet, donneur, type_de_projet, intitule, responsable, "
                 "individu, date_debut, "
                 "date_fin, temps_prevu, budget, budget_Euro, cloture) VALUES ('PRJ1', 'CLI1', "
                 "'TP', 'Projet un', "
                 "'RESP', 'RESP', '2026-01-01', '2099-12-31', 7, 100, 15.24, '2999-12-31')");
    }
    void cleanup() { finir(); }

    // 1000 + 2000 + 500, then 2000 made 1500, then the 500 removed: the totals follow, in both
    // currencies to the cent; "Oui" hands them to the project with the lines.
    void totauxEtRetour()
    {
        auto p = ouvrir<fprojets>();
        // The answer is queued now because the question comes up inside the modal dialog, when
        // this function is no longer in control.
        messages().repondre(plat::vbYes);
        QStringList etapes;
        const QStringList fin = budgets(*p, [&](Fbudgets *b) {
            // With an imposed project the code stands in a text field and the list Box0 is hidden.
            // modeLibre checks the reverse.
            QVERIFY(b->texte0->isVisible());
            QVERIFY(!b->Box0->isVisible());
            QVERIFY(b->Cde_Quit->isHidden());
            QCOMPARE(b->panneauCle->text(), QStringLiteral("Projet un"));
            QCOMPARE(sansNom(b).join(","), QString());
            // Totals under a thousand keep a leading blank: 0 gives " 0,00", while 3500 gives "3
            // 500,00".
            QCOMPARE(b->tot[0]->text(), QStringLiteral(" 0,00"));
            ajouter(b, "AUDIT", "1000", "10");
            QCOMPARE(b->grille->texte(2, 1), QStringLiteral("Audit"));
            // 1000 francs at 6.55957 francs to the euro make 152.449, rounded to 152,45.
            QCOMPARE(b->grille->texte(2, 3), QStringLiteral(" 152,45"));
            ajouter(b, "CONSEIL", "2000", "0");
            ajouter(b, "AUDIT", "500", "2,5"); // the same task twice: two lines
            etapes << b->tot[0]->text();
            // Row 3 is the CONSEIL line of 2000. Its amount comes back formatted, as "2 000,00",
            // and is then typed over.
            choisirLigne(b, 3);
            QCOMPARE(b->Texte2->text(), QStringLiteral("2 000,00"));
            taper(b->Texte2, "1500");
            b->Cde_Mod->click();
            etapes << b->tot[0]->text();
            choisirLigne(b, 4);
            b->Cde_Supp->click();
            // Francs, euros, then time, which is not the order of the tot array. The time was 10 +
            // 0 + 2,5, and removing the last line brings it back to 10.
            etapes << b->tot[0]->text() << b->tot[2]->text() << b->tot[1]->text();
            b->Cde_Maj->click();
            QVERIFY(!b->isVisible());
        });
        Q_UNUSED(fin);
        QCOMPARE(etapes, (QStringList{"3 500,00", "3 000,00", "2 500,00", " 381,12", "10"}));
        QCOMPARE(messages().textes(), QStringList{"Mise à jour du budget ?"});
        QCOMPARE(compter("budgets", "projet = 'PRJ1'"), 2);
        // The lines hold 152.45 and 228.67 euros, whose sum 381.12 is also 2500 francs converted
        // in one go, so lines and project agree to the cent.
        QCOMPARE(valeur("SELECT SUM(budget_euro) FROM budgets").toDouble(), 381.12);
        QCOMPARE(valeur("SELECT budget FROM projets").toDouble(), 2500.0);
        QCOMPARE(valeur("SELECT budget_Euro FROM projets").toDouble(), 381.12);
        QCOMPARE(valeur("SELECT temps_prevu FROM projets").toDouble(), 10.0);
        // The projects window must show the new budget without being opened again.
        QCOMPARE(p->texte7->text(), QStringLiteral("2 500,00"));
        // The state shared between windows must be left at rest after the hand-back: a zero and a
        // code of eight blanks.
        QCOMPARE(etat().EtatControle, qint16(0));
        QCOMPARE(etat().CodeImpose, QStringLiteral("        "));
    }

    // "Non": the lines are written, the project keeps its budget. Abandon and the close box:
    // nothing written, nothing asked.
    void sortiesDuDialogue_data()
    {
        // The columns are the way out taken, the number of messages expected and the number of
        // rows expected in budgets.
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("lignes");
        QTest::newRow("non") << "non" << 1 << 1;
        QTest::newRow("abandon") << "abandon" << 0 << 0;
        QTest::newRow("case de fermeture") << "fermeture" << 0 << 0;
    }
    void sortiesDuDialogue()
    {
        QFETCH(QString, sortie);
        QFETCH(int, questions);
        QFETCH(int, lignes);
        auto p = ouvrir<fprojets>();
        // The "Non" is queued for all three ways out, but only Cde_Maj asks the question that uses
        // it.
        messages().repondre(plat::vbNo);
        budgets(*p, [&](Fbudgets *b) {
            ajouter(b, "AUDIT", "1000", "10");
            if (sortie == "non")
                b->Cde_Maj->click();
            else if (sortie == "abandon")
                b->Cde_Aband->click();
            else
                b->close();
        });
        QCOMPARE(messages().nombre(), questions);
        QCOMPARE(compter("budgets"), lignes);
        QCOMPARE(valeur("SELECT budget FROM projets").toDouble(), 100.0);
        QCOMPARE(p->texte7->text(), QStringLiteral(" 100,00"));
    }

    // A line needs a known task and two numeric values that are not both zero. Zero and empty
    // differ: a budget of "0" passes with a time of 3, while an empty budget is refused as not
    // numeric.
    void controleLigne_data()
    {
        QTest::addColumn<QString>("tache");
        QTest::addColumn<QString>("montant");
        QTest::addColumn<QString>("temps");
        QTest::addColumn<QString>("message");
        QTest::newRow("budget et temps nuls") << "AUDIT"
                                              << "0"
                                              << "0"
                                              << "Vous devez saisir un budget ou un temps prévu";
        QTest::newRow("budget nul, un temps") << "AUDIT"
                                              << "0"
                                              << "3"
                                              << "";
        QTest::newRow("budget vide") << "AUDIT"
                                     << ""
                                     << "3"
                                     << "Le budget doit être numérique";
        QTest::newRow("temps en lettres") << "AUDIT"
                                          << "10"
                                          << "x"
                                          << "Le temps prévu doit être numérique";
        QTest::newRow("tâche inconnue") << "REUNION"
                                        << "10"
                                        << "1"
                                        << "tache invalide";
    }
    void controleLigne()
    {
        QFETCH(QString, tache);
        QFETCH(QString, montant);
        QFETCH(QString, temps);
        QFETCH(QString, message);
        auto p = ouvrir<fprojets>();
        // Starting at -1 keeps a callback that never ran from passing for a refused line, which
        // gives 0.
        int lignes = -1;
        budgets(*p, [&](Fbudgets *b) {
            // The code is written straight into the fields, not picked from the list, so that
            // REUNION, which is not in taches, can be tried as well.
            b->Box1->setTexte(tache);
            b->texte1->setText(tache);
            taper(b->Texte2, montant);
            taper(b->texte3, temps);
            b->Cde_Ajout->click();
            // The two rows that are not lines are taken off, leaving 1 for an accepted line and 0
            // for a refused one.
            lignes = b->grille->Rows() - 2;
            b->Cde_Aband->click();
        });
        QCOMPARE(messages().textes(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(lignes, message.isEmpty() ? 1 : 0);
    }

    // A closed project is shown but takes no line.
    void projetClos()
    {
        executer("UPDATE projets SET statut = 'Clos'");
        auto p = ouvrir<fprojets>();
        budgets(*p, [&](Fbudgets *b) {
            ajouter(b, "AUDIT", "10", "1");
            b->Cde_Aband->click();
        });
        // Exactly one message is expected: the line is refused, and leaving with Cde_Aband adds
        // nothing to it.
        QCOMPARE(messages().textes(), QStringList{"projet invalide"});
    }

    // Without an imposed project: any open project is chosen, Mettre à jour writes its lines
    // at once and the dialog stays for another project.
    void modeLibre()
    {
        bool ouvert = false;
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *b = static_cast<Fbudgets *>(d);
            QVERIFY(b->Box0->isVisible());
            QVERIFY(b->Cde_Quit->isVisible());
            QVERIFY(choisir(b->Box0, "PRJ1"));
            ajouter(b, "CONSEIL", "300", "1");
            b->Cde_Maj->click();
            // Read before Cde_Quit, since the point is that Cde_Maj alone does not close the
            // dialog.
            ouvert = b->isVisible();
            QCOMPARE(b->Box0->texte(), QString());
            b->Cde_Quit->click();
        });
        // A null window and an empty code mean that no project is imposed. The call returns after
        // the pilot has clicked Cde_Quit.
        Fbudgets::ouvrir(nullptr, QString());
        QVERIFY(ouvert);
        QVERIFY(messages().vide());
        QCOMPARE(compter("budgets", "projet = 'PRJ1' AND TACHE = 'CONSEIL' AND budget = 300"), 1);
        // The lines are stored but the project's own budget stays at 100: in this mode no total is
        // handed back.
        QCOMPARE(valeur("SELECT budget FROM projets").toDouble(), 100.0);
    }

    // In euros the franc total is hidden, yet Texte2 is still kept up to date: 100 euros × 6.55957
    // make 655.957, so 655,96.
    void enEuros()
    {
        etat().AutEuros = QStringLiteral("OUI");
        etat().Monnaie = QStringLiteral("EURO");
        auto p = ouvrir<fprojets>();
        QString francs;
        budgets(*p, [&](Fbudgets *b) {
            QVERIFY(b->Texte4->isVisible());
            QVERIFY(b->tot[2]->isVisible());
            QVERIFY(!b->tot[0]->isVisible());
            taper(b->Texte4, "100");
            francs = b->Texte2->text();
            b->Cde_Aband->click();
        });
        QCOMPARE(francs, QStringLiteral("655,96"));
    }
};

// Supplies main. The moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TstBudgets)
#include "tst_budgets.moc"

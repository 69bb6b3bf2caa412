// The billing schedule dialog, driven as a user drives it from the projects window: lines by
// date, the date proposed for the next line, the checks, and the save that replaces the
// project's schedule.
#include "masterdata/fecheanc.h"
#include "masterdata/fprojets.h"
#include "fixturefiches.h"
#include "platform/ui/grille.h"
#include "platform/values/horloge.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Plays the billing schedule dialog from the project window over a database that holds one
// project, PRJ1, with the clock fixed. Tests insert their schedule rows first, then hand
// echeancier a function that fills boxes and clicks buttons while the dialog is open. The grid is
// the working copy: adding, changing and deleting lines touch it, and the table is written at
// Cde_Maj. Results are therefore read in two places, in the grid and boxes before closing, and in
// the echeances table after it.
class TstEcheances : public QObject, FixtureFiches
{
    Q_OBJECT

    // The schedule of the project shown, played by f.
    void echeancier(const std::function<void(Fecheanc *)> &f)
    {
        // The pilot must exist before the click, because the dialog is modal and f has to run
        // while it is open. A QVERIFY that fails inside the lambda leaves the lambda alone, so the
        // count of opened dialogs is what shows that the click really opened one.
        auto p = ouvrir<fprojets>();
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *e = qobject_cast<Fecheanc *>(d);
            QVERIFY(e);
            f(e);
        });
        p->Cde_Ech->click();
        QCOMPARE(pilote.nombreOuverts(), 1);
    }
    static QStringList dates(Fecheanc *e)
    {
        // Lines of the schedule start at row 2: a grid with no schedule already has two rows.
        QStringList l;
        for (int r = 2; r < e->grille->Rows(); ++r)
            l << e->grille->texte(r, 0);
        return l;
    }
    static void ajouter(Fecheanc *e, const QString &date, const QString &montant)
    {
        // Nouveau comes first because it writes a proposed date into texte1; typing before it
        // would be overwritten. After a successful Cde_Ajout, texte1 already holds the proposal
        // for the following line.
        e->Cde_Nouv->click();
        taper(e->texte1, date);
        taper(e->Texte2, montant);
        e->Cde_Ajout->click();
    }

private slots:
    void init()
    {
        QVERIFY(preparer());
        plat::fixerAujourdhui(QDate(2026, 3, 14));
        // Amounts are typed in francs here, so Mnt_Euro is the converted column.
        etat().Monnaie = QStringLiteral("FRANC");
        etat().AutProduit = QStringLiteral("NON");
        executer(
            "INSERT INTO projets (projet, donneur, intitule) VALUES ('PRJ1', 'CLI1', 'Projet un')");
    }
    void cleanup()
    {
        finir();
        plat::horlogeReelle();
    }

    // Shown by date, a line without one first; the next date follows the grid's last line.
    void ouvertureEtProposition()
    {
        // The rows go in out of date order, and AUTRE has the latest date of all: if its line
        // leaked into the grid, both the list of dates and the proposal would change.
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro, ligne4) VALUES "
                 "('PRJ1', '2004-01-31', 100, 15.24, 'Janvier'), ('PRJ1', '2003-12-15', 50, 7.62, "
                 "NULL), "
                 "('PRJ1', NULL, 1, 0.15, 'Sans date'), ('AUTRE', '2004-05-01', 9, 1.37, NULL)");
        echeancier([](Fecheanc *e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("Echéancier projet"));
            QCOMPARE(e->nom->text(), QStringLiteral("Projet un"));
            QCOMPARE(e->texte0->text(), QStringLiteral("PRJ1"));
            QVERIFY(e->Cde_Quit->isHidden());
            QCOMPARE(sansNom(e), QStringList());
            QCOMPARE(dates(e), (QStringList{"", "15/12/2003", "31/01/2004"}));
            QCOMPARE(e->grille->texte(4, 1), QStringLiteral(" 100,00"));
            QCOMPARE(e->texte1->text(), QString()); // nothing proposed before Nouveau
            e->Cde_Nouv->click();
            // One month after 31/01/2004 is expected as the 28th although February 2004 has 29
            // days, so a plain QDate::addMonths, which gives the 29th, would fail here. The next
            // proposal starts from the line just added, hence 28/03 and not 31/03.
            QCOMPARE(e->texte1->text(), QStringLiteral("28/02/2004"));
            taper(e->Texte2, "10");
            e->Cde_Ajout->click();
            QCOMPARE(e->texte1->text(), QStringLiteral("28/03/2004"));
            e->Cde_Aband->click();
        });
        QCOMPARE(compter("echeances"), 4); // Abandon writes nothing
    }

    void sansEcheancierAujourdhui()
    {
        echeancier([](Fecheanc *e) {
            QCOMPARE(e->grille->Rows(), 2);
            e->Cde_Nouv->click();
            // With no last line to follow, the proposal is the fixed current day. Once a line
            // exists its date takes over: 15/12/1999 gives 15/01/2000, across the year end.
            QCOMPARE(e->texte1->text(), QStringLiteral("14/03/2026"));
            ajouter(e, "15/12/1999", "10");
            QCOMPARE(e->texte1->text(), QStringLiteral("15/01/2000"));
            e->Cde_Aband->click();
        });
    }

    void controles_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("montant");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("dateApres");
        // The stored line is 01/02/2000, so Nouveau proposes 01/03/2000. A refused date puts that
        // proposal back in the box, while a refused amount leaves the typed 05/02/2000 in place.
        QTest::newRow("même jour écrit autrement") << "1/2/2000"
                                                   << "10"
                                                   << "Déjà une échéance à cette date"
                                                   << "01/03/2000";
        QTest::newRow("date impossible") << "31/02/2000"
                                         << "10"
                                         << "La date doit être saisie"
                                         << "01/03/2000";
        QTest::newRow("montant vide") << "05/02/2000"
                                      << ""
                                      << "le montant doit être numérique"
                                      << "05/02/2000";
        QTest::newRow("montant en lettres") << "05/02/2000"
                                            << "cent"
                                            << "le montant doit être numérique"
                                            << "05/02/2000";
    }
    void controles()
    {
        QFETCH(QString, date);
        QFETCH(QString, montant);
        QFETCH(QString, message);
        QFETCH(QString, dateApres);
        executer("INSERT INTO echeances (projet, date_echeance, Montant) VALUES ('PRJ1', "
                 "'2000-02-01', 10)");
        int lignes = 0;
        QString boite;
        echeancier([&](Fecheanc *e) {
            // Values are copied out and compared after Abandon: a QCOMPARE failing inside the
            // lambda would return before the click that closes the dialog.
            ajouter(e, date, montant);
            lignes = e->grille->Rows() - 2;
            boite = e->texte1->text();
            e->Cde_Aband->click();
        });
        QCOMPARE(messages().textes(), QStringList{message});
        QCOMPARE(lignes, 1);
        QCOMPARE(boite, dateApres);
    }

    // Modified without moving its date: accepted. Mettre à jour replaces the project's rows,
    // an empty grid deleting them all.
    void enregistrement()
    {
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro) VALUES "
                 "('PRJ1', '2026-04-01', 100, 15.24), ('PRJ1', '2026-05-01', 200, 30.49), "
                 "('AUTRE', '2026-04-01', 1, 0.15)");
        echeancier([](Fecheanc *e) {
            // Selecting from code is followed by the signal a user's selection would send, which
            // loads the line into the boxes. Cde_Mod then acts on that line, and the duplicate
            // date check must not count the line against itself.
            e->grille->selectionner(2, 0, 2, 0);
            emit e->grille->selectionUtilisateur();
            QCOMPARE(e->texte1->text(), QStringLiteral("01/04/2026"));
            taper(e->Texte2, "150");
            taper(e->Texte3, "Acompte");
            e->Cde_Mod->click();
            ajouter(e, "1/6/2026", "300");
            e->Cde_Maj->click();
            QVERIFY(!e->isVisible());
        });
        QVERIFY(messages().vide());
        QCOMPARE(compter("echeances", "projet = 'PRJ1'"), 3);
        QCOMPARE(valeur("SELECT Montant FROM echeances WHERE projet = 'PRJ1' AND date_echeance = "
                        "'2026-04-01'")
                     .toDouble(),
                 150.0);
        // The euro amount follows the new francs: 150 / 6.55957 = 22.867, stored as 22.87 in place
        // of 15.24.
        QCOMPARE(valeur("SELECT Mnt_Euro FROM echeances WHERE projet = 'PRJ1' AND date_echeance = "
                        "'2026-04-01'")
                     .toDouble(),
                 22.87);
        QCOMPARE(valeur("SELECT ligne4 FROM echeances WHERE projet = 'PRJ1' AND date_echeance = "
                        "'2026-04-01'")
                     .toString(),
                 QStringLiteral("Acompte"));
        QCOMPARE(
            valeur("SELECT Montant FROM echeances WHERE date_echeance = '2026-06-01'").toDouble(),
            300.0);

        echeancier([](Fecheanc *e) {
            // Row 2 is taken each time because the lines below move up. The loop ends only if
            // every Cde_Supp removes a row.
            while (e->grille->Rows() > 2) {
                e->grille->selectionner(2, 0, 2, 0);
                emit e->grille->selectionUtilisateur();
                e->Cde_Supp->click();
            }
            e->Cde_Maj->click();
        });
        QCOMPARE(compter("echeances", "projet = 'PRJ1'"), 0);
        // The row left belongs to AUTRE: the replacement deletes by project.
        QCOMPARE(compter("echeances"), 1);
    }
};

QTEST_MAIN(TstEcheances)
#include "tst_echeances.moc"

// The purges: what a purge keeps, and the dialog driven as a user drives it.
#include "tableadmin/purges.h"
#include "tableadmin/xpurge.h"
#include "fixturefiches.h"
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

// Checks purges by direct calls to planPurge and purger, and through the xpurge dialog with mouse
// clicks and answers queued in the message recorder. init() writes the same twelve rows before
// each test, and the tests compare contenu(), a one-line count of the tables that have rows, with
// an expected text. The dialog tests go through choisir(), which shows the dialog and picks an
// entry. Answers must be queued before the click, because the click runs the questions and the
// purge through to their end.
class TstXpurge : public QObject, public FixtureFiches
{
    Q_OBJECT

    // Every row of the database, table by table ("table=n" where n > 0).
    QString contenu() const
    {
        // The text follows the order of base().tables(), so the expected strings must list their
        // tables in that order. Empty tables are left out: a database without rows gives an empty
        // string, which toutes() relies on.
        QStringList r;
        for (const QString &t : base().tables())
            if (const int n = compter(t))
                r << t + "=" + QString::number(n);
        return r.join(' ');
    }
    // Returns null when the entry could not be picked, so callers check the pointer before using
    // the dialog.
    std::unique_ptr<xpurge> choisir(const QString &choix)
    {
        auto d = std::make_unique<xpurge>();
        d->show();
        // The qualified name is needed: this class's own choisir hides the inherited one, and an
        // unqualified call with two arguments would not compile.
        const bool ok = FixtureFiches::choisir(d->liste, choix);
        return ok ? std::move(d) : nullptr;
    }

private slots:
    void init()
    {
        // A failure here makes Qt Test skip the test itself, so no purge runs on a half-built
        // database.
        QVERIFY(preparer());
        // P1 is named by time lines, P2 by nothing; client C1 by P1, C2 by P2 alone; companies
        // by their pieces, piece F1 by a line.
        executer("INSERT INTO societes (societe) VALUES ('A'), ('B')");
        executer("INSERT INTO donneurs (donneur) VALUES ('C1'), ('C2')");
        executer("INSERT INTO factures (no_piece, societe) VALUES ('F1', 'A'), ('F2', 'B')");
        executer("INSERT INTO operations (no_piece, societe, projet) VALUES ('F1', 'A', 'P1')");
        executer("INSERT INTO projets (projet, donneur) VALUES ('P1', 'C1'), ('P2', 'C2')");
        // Two lines name P1 and the third has a NULL project, which keeps no project from being
        // purged. AB and CD have no row in individus, which starts empty.
        executer("INSERT INTO travailler (individu, projet, date_travail) VALUES ('AB', 'P1', "
                 "'2024-02-29'), "
                 "('AB', 'P1', '2024-03-01'), ('CD', NULL, '2024-03-01')");
    }
    void cleanup() { finir(); }

    // Planned, then done: the counts agree, and the rows kept are those still named.
    void plan_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("prevu"); // table=rows/kept
        QTest::addColumn<QString>("reste");
        // Reads as three rows, none kept: the three lines go and the other tables are untouched.
        QTest::newRow("temps") << QStringList{"travailler"} << "travailler=3/0"
                               << "societes=2 donneurs=2 projets=2 operations=1 factures=2";
        // The first number counts the rows before the purge, not those deleted: 2/1 means P1 is
        // kept and one row, P2, goes.
        QTest::newRow("projets")
            << QStringList{"projets"} << "projets=2/1"
            << "societes=2 donneurs=2 projets=1 travailler=3 operations=1 factures=2";
        // A project kept by its time keeps its client: a kept row names as a remaining one does.
        QTest::newRow("clients et projets")
            << QStringList{"donneurs", "projets"} << "donneurs=2/1 projets=2/1"
            << "societes=2 donneurs=1 projets=1 travailler=3 operations=1 factures=2";
        // P1 is named by time lines and by an operation, and both go in the same purge, so nothing
        // keeps it: 2/0. This holds although projets comes first in the list, so the tables must
        // be weighed together and not one after the other.
        QTest::newRow("tout ce qui nomme aussi")
            << QStringList{"projets", "travailler", "operations"}
            << "projets=2/0 travailler=3/0 operations=1/0"
            << "societes=2 donneurs=2 factures=2";
    }
    void plan()
    {
        QFETCH(QStringList, tables);
        QFETCH(QString, prevu);
        QFETCH(QString, reste);
        // Flattens the result to "table=rows/kept" so that one comparison covers the tables, their
        // order and both counts.
        auto texte = [](const QList<TablePurgee> &l) {
            QStringList r;
            for (const TablePurgee &p : l)
                r << QString("%1=%2/%3").arg(p.table).arg(p.lignes).arg(p.conservees);
            return r.join(' ');
        };
        // The plan runs first on the same database. Had it deleted anything, the counts purger()
        // returns next would no longer match.
        QCOMPARE(texte(planPurge(base(), tables)), prevu);
        QStringList vus;
        QCOMPARE(texte(purger(base(), tables,
                              [&](int i, const QString &t) { vus << QString::number(i) + t; })),
                 prevu);
        // The progress callback must have run once for each table asked for.
        QCOMPARE(vus.size(), tables.size());
        QCOMPARE(contenu(), reste);
        // A count of one does not tell which project survived; group_concat gives exactly P1 only
        // if P2 is the row that went.
        if (reste.contains("projets=1"))
            QCOMPARE(valeur("SELECT group_concat(projet) FROM projets").toString(), QString("P1"));
    }

    void liste()
    {
        auto d = choisir("travailler");
        QVERIFY(d);
        const QStringList l = d->liste->elements();
        QCOMPARE(l.first(), QString("societes"));
        QCOMPARE(l.last(), QString("Toutes les tables"));
        QVERIFY(l.contains("calendrier") && l.contains("dico") && l.contains("typop"));
        // Joining the names lets a single search catch SQLite's internal tables, whatever follows
        // the prefix.
        QVERIFY(!l.join(' ').contains("sqlite"));
        QVERIFY(d->Cde_Purge->isEnabled());
        QVERIFY(!d->mesg->isVisible());
    }

    void uneTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("reste");
        // A fixed text is used because Qt Test calls the _data function before init() has prepared
        // the database for a row, so contenu() cannot be read here.
        const QString tout = contenuInitial();
        QTest::newRow("non") << "travailler" << int(plat::vbNo)
                             << "Vous voulez purger la table TRAVAILLER ?\nLignes à supprimer : 3"
                             << QString() << tout;
        QTest::newRow("oui") << "travailler" << int(plat::vbYes)
                             << "Vous voulez purger la table TRAVAILLER ?\nLignes à supprimer : 3"
                             << "Purge de la table travailler terminée"
                             << "societes=2 donneurs=2 projets=2 operations=1 factures=2";
        // An empty table is still asked about, with 0 rows, and still gets its closing message.
        QTest::newRow("vide") << "taches" << int(plat::vbYes)
                              << "Vous voulez purger la table TACHES ?\nLignes à supprimer : 0"
                              << "Purge de la table taches terminée" << tout;
        // Of two projects one is kept, so the question announces 1 row to delete. The line on kept
        // rows appears here and is absent from the cases where nothing is kept.
        QTest::newRow("référencés")
            << "projets" << int(plat::vbYes)
            << "Vous voulez purger la table PROJETS ?\nLignes à supprimer : 1\n"
               "Lignes conservées (référencées ailleurs) : 1"
            << "Purge de la table projets terminée\nLignes conservées (référencées ailleurs) : 1"
            << "societes=2 donneurs=2 projets=1 travailler=3 operations=1 factures=2";
    }
    void uneTable()
    {
        QFETCH(QString, table);
        QFETCH(int, reponse);
        QFETCH(QString, question);
        QFETCH(QString, fin);
        QFETCH(QString, reste);
        auto d = choisir(table);
        QVERIFY(d);
        messages().repondre(reponse);
        QTest::mouseClick(d->Cde_Purge, Qt::LeftButton);
        // value(0) gives a default message when none was recorded, so the comparison fails instead
        // of reading past the list.
        const plat::MessageEnregistre q = messages().messages().value(0);
        QCOMPARE(q.texte, question);
        QCOMPARE(q.boutons(), int(plat::vbYesNo));
        QCOMPARE(q.icone(), int(plat::vbQuestion));
        // The second button of a Yes/No box is No, so accepting the default does not purge.
        QVERIFY(q.style & plat::vbDefaultButton2);
        QCOMPARE(contenu(), reste);
        // An empty closing text marks the refused case: one message, and the dialog closes as
        // rejected.
        if (fin.isEmpty()) {
            QCOMPARE(messages().nombre(), 1);
            QVERIFY(!d->isVisible());
            QCOMPARE(d->result(), int(QDialog::Rejected));
        } else {
            QCOMPARE(messages().nombre(), 2);
            QCOMPARE(messages().dernier().texte, fin);
            QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
            // The dialog waits for a new choice.
            QVERIFY(d->isVisible());
            // Clearing the choice also disables the button, so the next purge needs a new choice.
            QCOMPARE(d->liste->currentIndex(), -1);
            QVERIFY(!d->Cde_Purge->isEnabled());
            QVERIFY(!d->mesg->isVisible());
        }
    }

    void toutes_data()
    {
        QTest::addColumn<int>("seconde");
        QTest::newRow("non à la seconde question") << int(plat::vbNo);
        QTest::newRow("oui deux fois") << int(plat::vbYes);
    }
    void toutes()
    {
        QFETCH(int, seconde);
        // With this row and the calendar one, the twelve rows of init() become the 14 announced.
        // The column name is quoted because TABLE is an SQL keyword.
        executer("INSERT INTO dico (\"table\", colonne, libelle) VALUES ('projets', 'projet', "
                 "'Projet')");
        executer("INSERT INTO calendrier (annee) VALUES ('2024')");
        const QString avant = contenu();
        auto d = choisir("Toutes les tables");
        QVERIFY(d);
        messages().repondre(plat::vbYes);
        messages().repondre(seconde);
        QTest::mouseClick(d->Cde_Purge, Qt::LeftButton);
        // The list is compared whole, so a complete purge shows its two questions and no closing
        // message, unlike the purge of one table.
        QCOMPARE(
            messages().textes(),
            (QStringList{
                "Vous voulez purger TOUTES LES TABLES ?\nLignes à supprimer : 14",
                "Etes-vous vraiment sur de vouloir purger\n              TOUTES LES TABLES ?"}));
        QCOMPARE(contenu(), seconde == plat::vbYes ? QString() : avant);
        QCOMPARE(d->isVisible(), seconde == plat::vbYes);
    }

    // The third table refuses: the two before it keep their rows too.
    void echec()
    {
        // SQLite triggers fire per row, so the refusing trigger needs a row in individus, which
        // init() leaves empty.
        executer("INSERT INTO individus (individu) VALUES ('AB')");
        executer("CREATE TRIGGER refus BEFORE DELETE ON individus BEGIN SELECT RAISE(ABORT, "
                 "'refusé'); END");
        // Guards the premise of the test: individus has to come third for two tables to be emptied
        // before the refusal.
        QCOMPARE(base().tables().mid(0, 3), (QStringList{"societes", "donneurs", "individus"}));
        const QString avant = contenu();
        auto d = choisir("Toutes les tables");
        QVERIFY(d);
        messages().repondre(plat::vbYes);
        messages().repondre(plat::vbYes);
        QTest::mouseClick(d->Cde_Purge, Qt::LeftButton);
        // Two questions, then the error.
        QCOMPARE(messages().nombre(), 3);
        QVERIFY(messages().dernier().texte.startsWith("Purge impossible\n"));
        QVERIFY(messages().dernier().texte.contains("refusé"));
        QCOMPARE(messages().dernier().icone(), int(plat::vbCritical));
        QCOMPARE(contenu(), avant);
        QVERIFY(d->isVisible());
        QVERIFY(!d->mesg->isVisible());
    }

    // The purge frees pages without overwriting them; the connection's own setting comes back
    // afterwards, whether the purge went through or failed.
    void effacementRetabli()
    {
        valeur("PRAGMA secure_delete = ON");
        int pendant = -1;
        purger(base(), {"travailler"},
               [&](int, const QString &) { pendant = valeur("PRAGMA secure_delete").toInt(); });
        // SQLite reports 2 for the FAST setting and 1 for ON.
        QCOMPARE(pendant, 2);
        QCOMPARE(valeur("PRAGMA secure_delete").toInt(), 1);
        executer("CREATE TRIGGER refus BEFORE DELETE ON projets BEGIN SELECT RAISE(ABORT, "
                 "'refusé'); END");
        // P2 is the row the purge would delete, so the trigger fires on it. The exception must
        // leave both projects in place and the setting back at 1.
        QVERIFY_THROWS_EXCEPTION(plat::ErreurBase, purger(base(), {"projets"}));
        QCOMPARE(valeur("PRAGMA secure_delete").toInt(), 1);
        QCOMPARE(compter("projets"), 2);
    }

    void accessibilite()
    {
        auto d = choisir("travailler");
        QVERIFY(d);
        QVERIFY(sansNom(d.get()).isEmpty());
        // The ampersand makes Q the keyboard shortcut of the button.
        QCOMPARE(d->Cde_Quit->text(), QString("&Quitter"));
        QTest::mouseClick(d->Cde_Quit, Qt::LeftButton);
        QVERIFY(!d->isVisible());
    }

private:
    static QString contenuInitial()
    {
        return "societes=2 donneurs=2 projets=2 travailler=3 operations=1 factures=2";
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TstXpurge)
#include "tst_xpurge.moc"

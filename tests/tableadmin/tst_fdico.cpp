// The data dictionary window, driven as a user drives it.
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "tableadmin/fdico.h"
#include "fixturefiches.h"
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include "support/utilisateur.h"

// Drives the window on a database prepared afresh by init() for each test, through clicks,
// keystrokes and choices in its combos. Each test then compares what the window shows (frames,
// buttons, grid lines) with what the dico table holds, since edits stay in the grid until Cde_Maj
// is clicked. The table has to be chosen first, because that choice fills the column combo and the
// grid. Messages raised by the window are read back through messages() instead of being answered
// by hand.
class TstFdico : public QObject, public FixtureFiches
{
    Q_OBJECT
    QTemporaryDir m_dossier;
    // Rows come in rowid order, so the expected lists also check the order of writing. A NULL
    // label reads as an empty text: INTITULE gives "INTITULE=".
    QStringList dico(const QString &table) const
    {
        QStringList l;
        // "table" is an SQL keyword, hence the quotes around the column name.
        QSqlQuery q = base().executer(
            "SELECT colonne, libelle FROM dico WHERE \"table\" = ? ORDER BY rowid", {table});
        while (q.next())
            l << q.value(0).toString() + "=" + q.value(1).toString();
        return l;
    }
    // This name hides the fixture's template of the same name, so the call inside must be
    // qualified.
    static std::unique_ptr<Fdico> ouvrir() { return FixtureFiches::ouvrir<Fdico>(); }
    static void choisir(plat::ComboSaisie *c, const QString &texte)
    {
        utilisateur::choisir(c, texte);
    }
    // A line typed and added: column chosen, label typed, Ajouter.
    static void ajouter(Fdico &f, const QString &colonne, const QString &libelle)
    {
        // Meant for a column not yet in the grid: choosing one that is there picks its row and
        // disables Cde_Ajout, so the click would add nothing.
        choisir(f.boiteColonnes(), colonne);
        f.texte2->setFocus();
        // Selects what the field holds so that the typed label replaces it instead of being
        // inserted into it.
        f.texte2->selectAll();
        QTest::keyClicks(f.texte2, libelle);
        QTest::mouseClick(f.Cde_Ajout, Qt::LeftButton);
    }
    static QStringList lignes(const Fdico &f) { return utilisateur::lignes(f.grille); }

private slots:
    // Two rows for projets, one with a NULL label, and one for taches that must survive whatever
    // is done to projets.
    void init()
    {
        QVERIFY(preparer());
        base().executerModif("INSERT INTO dico (\"table\", colonne, libelle) VALUES ('projets', "
                             "'PROJET', 'Code projet'), "
                             "('projets', 'INTITULE', NULL), ('taches', 'TACHE', 'Tâche')");
    }
    void cleanup() { finir(); }

    void tablesEtColonnes()
    {
        auto f = ouvrir();
        QCOMPARE(f->objectName(), QString("Fdico"));
        QCOMPARE(f->windowTitle(), QString("Gestion dictionnaire"));
        QCOMPARE(f->boiteTables()->objectName(), QString("Box1"));
        QCOMPARE(f->boiteColonnes()->objectName(), QString("Box0"));
        const QStringList tables = f->boiteTables()->elements();
        // The lookahead rejects the exact name "dico" and nothing else: "dicos" would stay in the
        // list. The match is case-sensitive, which is why the loop below compares in upper case.
        QCOMPARE(tables, base().tables().filter(QRegularExpression("^(?!dico$)")));
        QVERIFY(tables.contains("projets") && tables.contains("calendrier"));
        for (const QString &t : tables)
            QVERIFY(t.toUpper() != "DICO");
        QVERIFY(!f->Cadre2->isVisible());
        QVERIFY(!f->Cadre1->isEnabled());

        choisir(f->boiteTables(), "projets");
        QVERIFY(f->Cadre2->isVisible());
        QVERIFY(f->Cadre1->isEnabled());
        // Cadre3 is disabled while a table is being edited; miseAJour() checks that it comes back
        // after the update.
        QVERIFY(!f->Cadre3->isEnabled());
        const QStringList colonnes = f->boiteColonnes()->elements();
        // Columns are offered in the table's own order, not alphabetically; the size check then
        // shows that none is left out.
        QCOMPARE(colonnes.mid(0, 3), (QStringList{"PROJET", "DONNEUR", "TYPE_DE_PROJET"}));
        QCOMPARE(colonnes.size(), base().colonnes("projets").size());
        QCOMPARE(lignes(*f), (QStringList{"PROJET\tCode projet", "INTITULE\t"}));

        // A column already in the grid: its row chosen, Modifier enabled.
        choisir(f->boiteColonnes(), "INTITULE");
        // Grid lines of data start at 2, so PROJET is on 2 and INTITULE, the second row, on 3.
        QCOMPARE(f->ligneChoisie(), 3);
        QVERIFY(f->Cde_Mod->isEnabled());
        QVERIFY(!f->Cde_Ajout->isEnabled());
        QCOMPARE(f->texte2->text(), QString());
    }

    // The grid is the working copy; Mettre à jour writes it whole, two rows of one column included.
    void miseAJour()
    {
        auto f = ouvrir();
        choisir(f->boiteTables(), "projets");
        ajouter(*f, "DONNEUR", "Client");
        // The same column typed rather than chosen (a choice would pick its row).
        f->boiteColonnes()->setFocus();
        // Keystrokes go to the combo's inner line edit, which leaves the column as typed text.
        QTest::keyClicks(f->boiteColonnes()->lineEdit(), "DONNEUR");
        f->texte2->setFocus();
        // No selectAll() here: had the first label stayed in the field, the new one would not read
        // "Client bis" alone.
        QTest::keyClicks(f->texte2, "Client bis");
        QTest::mouseClick(f->Cde_Ajout, Qt::LeftButton);
        // Two lines were added to the grid, yet the database still holds the seeded rows only.
        QCOMPARE(dico("projets"), (QStringList{"PROJET=Code projet", "INTITULE="}));
        QTest::mouseClick(f->Cde_Maj, Qt::LeftButton);
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join(" | ")));
        QCOMPARE(dico("projets"), (QStringList{"PROJET=Code projet", "INTITULE=", "DONNEUR=Client",
                                               "DONNEUR=Client bis"}));
        QCOMPARE(dico("taches"), QStringList{"TACHE=Tâche"});
        // After a successful update the window is back to its starting state: empty grid, hidden
        // Cadre2, no table chosen.
        QVERIFY(lignes(*f).isEmpty());
        QVERIFY(!f->Cadre2->isVisible());
        QVERIFY(f->Cadre3->isEnabled());
        QCOMPARE(f->boiteTables()->texte(), QString());

        // Emptied, the grid deletes the table's rows.
        choisir(f->boiteTables(), "projets");
        while (!lignes(*f).isEmpty()) {
            f->grille->selectionner(2, 0, 2, 1);
            // The selection was made by program, so the handler is called directly before Cde_Supp
            // is clicked.
            f->grille_SelChange();
            QTest::mouseClick(f->Cde_Supp, Qt::LeftButton);
        }
        QTest::mouseClick(f->Cde_Maj, Qt::LeftButton);
        QVERIFY(dico("projets").isEmpty());
        QCOMPARE(dico("taches"), QStringList{"TACHE=Tâche"});
    }

    // Each case has one wrong entry and one valid one, so the message tells which check refused
    // it.
    void controle_data()
    {
        QTest::addColumn<QString>("colonne");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("colonne tapée") << "NIMPORTE"
                                       << "projets"
                                       << "colonne invalide";
        QTest::newRow("table retapée") << "PROJET"
                                       << "autre"
                                       << "table invalide";
    }
    void controle()
    {
        QFETCH(QString, colonne);
        QFETCH(QString, table);
        QFETCH(QString, message);
        auto f = ouvrir();
        choisir(f->boiteTables(), "projets");
        // Replaces the text without choosing an item: in the second case the grid still shows
        // projets while the combo reads "autre".
        f->boiteTables()->setEditText(table);
        f->boiteColonnes()->setEditText(colonne);
        QTest::mouseClick(f->Cde_Ajout, Qt::LeftButton);
        QCOMPARE(messages().dernier().texte, message);
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        // The two seeded lines and no third: the refused entry was not added.
        QCOMPARE(lignes(*f).size(), 2);
    }

    // A row refused by the database: nothing of the table's rows changes, the grid stays.
    void ecritureRefusee()
    {
        // In SQLite, ABORT undoes the failing statement alone. DONNEUR is the last line of the
        // grid, so anything done for the lines before it has to be undone by the window for the
        // final comparison to hold.
        base().executerModif(
            "CREATE TRIGGER refus BEFORE INSERT ON dico WHEN NEW.colonne = 'DONNEUR' "
            "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
        auto f = ouvrir();
        choisir(f->boiteTables(), "projets");
        ajouter(*f, "DONNEUR", "Client");
        QTest::mouseClick(f->Cde_Maj, Qt::LeftButton);
        QCOMPARE(messages().nombre(), 1);
        QVERIFY(messages().dernier().texte.startsWith("Erreur N°"));
        QCOMPARE(dico("projets"), (QStringList{"PROJET=Code projet", "INTITULE="}));
        // The added line is kept in the grid, so the user's typing is not lost.
        QCOMPARE(lignes(*f), (QStringList{"PROJET\tCode projet", "INTITULE\t", "DONNEUR\tClient"}));
        QVERIFY(f->Cadre2->isVisible());
    }

    // The timesheet program gives its own database.
    void baseDonnee()
    {
        const QString rapport = support::creerBaseTest(m_dossier.path(), schema::Type::Rapport);
        QVERIFY(!rapport.isEmpty());
        Fdico f(rapport, QString());
        // The window lives on the stack, so Qt must not delete it when it closes.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.charger();
        f.show();
        f.activer();
        const QStringList tables = f.boiteTables()->elements();
        // hebdos present and factures absent show that the list comes from the path given to the
        // constructor.
        QVERIFY(tables.contains("hebdos"));
        QVERIFY(!tables.contains("factures"));
    }
};

QTEST_MAIN(TstFdico)
#include "tst_fdico.moc"

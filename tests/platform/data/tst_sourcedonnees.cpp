// The bound data source as a record window drives it: the save rule through the validation
// hook, new/update/delete, re-opening on the current source, display and written forms.
#include "platform/data/sourcedonnees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace plat;

namespace {

// Drives a data source bound to the widgets of a small window and compares what the widgets show
// with what the table holds. These statements recreate the table before each test, which then
// starts on ABC with nothing pending. An edit sets a changed flag, and each action passes that
// flag to the validation hook, which decides whether the row is written or the edit dropped. The
// hooks record their calls, and the table is read back by separate queries, so a wrong write shows
// even when the display looks right.
const char *ddl[] = {
    "CREATE TABLE societes (societe TEXT(8) COLLATE NOCASE UNIQUE CHECK(length(societe) <= 8),"
    " raison_soc TEXT(30) COLLATE NOCASE CHECK(length(raison_soc) <= 30), capital CURRENCY,"
    " creation DATE, actif BOOLEAN, forme TEXT(6) COLLATE NOCASE)",
    "INSERT INTO societes VALUES ('ABC', 'Alpha', 100.5, '1999-12-25', -1, 'SA')",
    "INSERT INTO societes VALUES ('DEF', 'Delta', 1234.25, NULL, 1, 'SARL')",
    "INSERT INTO societes VALUES ('XYZ', 'Zeta', NULL, '2000-03-15', 0, NULL)",
};

// The shared procedure's rule, as the windows hand it to their main data source.
void regleSauvegarde(int action, bool &save)
{
    // With nothing pending the flag stays false, even for actions 6 to 8, so the rule cannot cause
    // a write by itself.
    if (!save)
        return;
    // Moves, new row, bookmark, close and unload clear the flag: action 3 raised with true comes
    // back false and the edit is lost. Actions 6 to 8 keep it true, and a number outside 1 to 11
    // leaves it as it came.
    if ((action >= 1 && action <= 5) || (action >= 9 && action <= 11))
        save = false;
    else if (action >= 6 && action <= 8)
        save = true;
}

} // namespace

// Holds one window with seven bound widgets and the hooks' records. The folder is shared by all
// the tests, while the database, the window and the data source are rebuilt for each.
class TstSourceDonnees : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // The connection used both by the data source and by the checking queries. It has to be
    // released before the file can be replaced.
    Base m_base;
    std::unique_ptr<QWidget> m_fenetre;
    // Owned by m_fenetre like the widgets below, so these pointers are valid from init until
    // cleanup and are not deleted by hand.
    SourceDonnees *m_src = nullptr;
    QLineEdit *m_cle, *m_raison, *m_capital, *m_creation;
    QLabel *m_panneau;
    QCheckBox *m_actif;
    QComboBox *m_forme;
    BarreNavigation *m_barre;
    QList<QPair<int, bool>> m_validations; // (action, flag as raised)
    // Counts the calls of the reposition hook. Opening the source accounts for the first.
    int m_repositions = 0;

    // Gives one string per row, with the columns joined by a bar. Null is spelled out because an
    // empty text would otherwise look the same: DEF's capital, creation and forme read
    // "1234.25|<null>|SARL".
    QStringList lignes(const QString &sql)
    {
        QStringList r;
        QSqlQuery q = m_base.executer(sql);
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // A snapshot of the whole table, compared before and after an action that must write nothing.
    // The rowid order keeps both lists comparable.
    QStringList tout() { return lignes("SELECT * FROM societes ORDER BY rowid"); }

private slots:
    void init()
    {
        const QString chemin = m_dir.filePath(QStringLiteral("main.db"));
        // Drops any former connection first, as some systems refuse to delete a file that is still
        // open.
        m_base = Base();
        // The same file name serves every test, and CREATE TABLE would fail if the former table
        // were still there.
        QFile::remove(chemin);
        {
            // The inner block ends the life of the database handle and its query before
            // removeDatabase, which Qt requires to come after them.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("creation"));
            db.setDatabaseName(chemin);
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const char *s : ddl)
                QVERIFY2(q.exec(QString::fromUtf8(s)), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("creation"));
        m_base = Base::ouvrir(chemin, QString());

        m_fenetre = std::make_unique<QWidget>();
        m_cle = new QLineEdit(m_fenetre.get());
        m_raison = new QLineEdit(m_fenetre.get());
        m_capital = new QLineEdit(m_fenetre.get());
        m_creation = new QLineEdit(m_fenetre.get());
        m_panneau = new QLabel(m_fenetre.get());
        m_actif = new QCheckBox(m_fenetre.get());
        m_forme = new QComboBox(m_fenetre.get());
        // Editable, so that the box can show a text that is not in its list, or none at all.
        m_forme->setEditable(true);
        m_forme->addItems({"SA", "SARL"});
        m_barre = new BarreNavigation(m_fenetre.get());
        m_barre->setCaption(QStringLiteral("Sociétés"));
        m_src = new SourceDonnees(m_fenetre.get());
        m_src->setBase(m_base);
        m_src->lier(m_cle, "societe");
        // The capitals are deliberate: a column is found whatever the case of its name. raison_soc
        // is also bound twice, to this box and to the label.
        m_src->lier(m_raison, "RAISON_SOC");
        m_src->lier(m_capital, "capital");
        m_src->lier(m_creation, "creation");
        m_src->lier(m_panneau, "raison_soc");
        m_src->lier(m_actif, "actif");
        m_src->lier(m_forme, "forme");
        m_src->setBarre(m_barre);
        m_validations.clear();
        m_repositions = 0;
        m_src->setValidation([this](int action, bool &save) {
            // Recorded before the rule runs, so the list holds the flag as the source raised it,
            // not as the rule left it.
            m_validations << qMakePair(action, save);
            regleSauvegarde(action, save);
        });
        m_src->setReposition([this] { ++m_repositions; });
        // Comes last, so that the first row finds the bindings, the bar and the hooks in place,
        // and its reposition is counted.
        m_src->ouvrir(QStringLiteral("societes"));
    }

    void cleanup()
    {
        // The window goes first and takes the data source with it, before the connection is
        // replaced.
        m_fenetre.reset();
        m_base = Base();
    }

    void affichage()
    {
        QCOMPARE(m_cle->text(), QStringLiteral("ABC"));
        QCOMPARE(m_panneau->text(), QStringLiteral("Alpha"));
        // The stored 100.5 is shown with a decimal comma, and the date 1999-12-25 below with the
        // day first.
        QCOMPARE(m_capital->text(), QStringLiteral("100,5"));
        QCOMPARE(m_creation->text(), QStringLiteral("25/12/1999"));
        QVERIFY(m_actif->isChecked());
        QCOMPARE(m_forme->currentText(), QStringLiteral("SA"));
        // Filling the widgets from a row must not count as an edit, or every move would find
        // something to save.
        QVERIFY(!m_src->modifie());
        QCOMPARE(m_repositions, 1);
        m_src->suivant();
        QVERIFY(m_actif->isChecked()); // 1 is true as -1 is
        // A Null date is shown as an empty box.
        QCOMPARE(m_creation->text(), QString());
        QCOMPARE(m_capital->text(), QStringLiteral("1234,25"));
        QCOMPARE(m_repositions, 2);
        m_src->dernier();
        m_src->suivant(); // stays on the last row
        QCOMPARE(m_cle->text(), QStringLiteral("XYZ"));
        QVERIFY(!m_actif->isChecked());
        // Moving past the last row keeps it current and does not raise the end flag, so the window
        // always has a row to show here.
        QVERIFY(!m_src->eof());
        m_src->premier();
        m_src->precedent();
        QCOMPARE(m_cle->text(), QStringLiteral("ABC"));
        // the bar's buttons are the moves
        m_barre->findChild<QToolButton *>("dernier")->click();
        QCOMPARE(m_cle->text(), QStringLiteral("XYZ"));
        QCOMPARE(m_barre->findChild<QLabel *>("legende")->text(), QStringLiteral("Sociétés"));
    }

    // A changed field: written by update and find, dropped by every move, new row,
    // bookmark, close and unload; delete goes ahead with the flag true.
    void regleEcriture_data()
    {
        // Action 7 is left out because a deletion removes the edited row;
        // suppressionApresModification covers it.
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("ecrit");
        QTest::newRow("first") << 1 << false;
        QTest::newRow("previous") << 2 << false;
        QTest::newRow("next") << 3 << false;
        QTest::newRow("last") << 4 << false;
        QTest::newRow("new row") << 5 << false;
        QTest::newRow("update") << 6 << true;
        QTest::newRow("find") << 8 << true;
        QTest::newRow("bookmark") << 9 << false;
        QTest::newRow("close") << 10 << false;
        QTest::newRow("unload") << 11 << false;
    }
    void regleEcriture()
    {
        QFETCH(int, action);
        QFETCH(bool, ecrit);
        // DEF is the middle row, so both the previous and the next move have somewhere to go.
        m_src->suivant(); // on DEF
        // Removes the record of the move just made, so that the check below sees the tested action
        // alone.
        m_validations.clear();
        // A bookmark is the rowid of its row, which is why a plain query can supply one.
        const QVariant signetAbc =
            m_base.valeur("SELECT rowid FROM societes WHERE societe = 'ABC'");
        const QStringList avant = tout();
        m_raison->setText(QStringLiteral("Changé"));
        QVERIFY(m_src->modifie());
        // Changes are kept per widget: the edited box is reported, the key is not.
        QVERIFY(m_src->champModifie(m_raison));
        QVERIFY(!m_src->champModifie(m_cle));
        switch (action) {
        case 1:
            m_src->premier();
            break;
        case 2:
            m_src->precedent();
            break;
        case 3:
            m_src->suivant();
            break;
        case 4:
            m_src->dernier();
            break;
        case 5:
            m_src->nouveau();
            break;
        case 6:
            QVERIFY(m_src->mettreAJour());
            break;
        case 8:
            // The star is the wildcard, so 'Z*' matches Zeta. The pending edit on DEF is written
            // before the search leaves that row.
            QVERIFY(m_src->trouver(QStringLiteral("raison_soc Like 'Z*'")));
            break;
        case 9:
            m_src->allerAuSignet(signetAbc);
            break;
        case 10:
            m_src->fermer();
            break;
        case 11:
            m_src->decharger();
            break;
        }
        // The hook is called once per action, and with true, since an edit was pending.
        QCOMPARE(m_validations, (QList<QPair<int, bool>>{{action, true}}));
        if (ecrit) {
            QCOMPARE(lignes("SELECT raison_soc FROM societes WHERE societe = 'DEF'"),
                     QStringList{"Changé"});
            QCOMPARE(lignes("SELECT capital, creation, forme FROM societes WHERE societe = 'DEF'"),
                     QStringList{"1234.25|<null>|SARL"}); // only the changed field is written
        } else {
            QCOMPARE(tout(), avant);
        }
        QVERIFY(!m_src->modifie());
        // The find has to do both things: save DEF and land on the row it looked for.
        if (action == 8)
            QCOMPARE(m_cle->text(), QStringLiteral("XYZ"));
        // A closed or unloaded source empties its widgets. It has no row left to move through, so
        // the last check skips these two cases.
        if (action == 10 || action == 11)
            QCOMPARE(m_raison->text(), QString());
        // nothing pending: the next move raises the flag false and writes nothing
        if (action != 10 && action != 11) {
            const QStringList apres = tout();
            m_src->premier();
            QCOMPARE(m_validations.last(), qMakePair(1, false));
            QCOMPARE(tout(), apres);
        }
    }

    void suppressionApresModification()
    {
        m_src->suivant(); // DEF
        m_validations.clear();
        m_raison->setText(QStringLiteral("Changé"));
        m_src->supprimer();
        // The rule leaves the flag true for a deletion, but the edited text must not survive
        // anywhere: the row goes with it.
        QCOMPARE(m_validations, (QList<QPair<int, bool>>{{7, true}}));
        QCOMPARE(lignes("SELECT societe, raison_soc FROM societes ORDER BY rowid"),
                 QStringList({"ABC|Alpha", "XYZ|Zeta"}));
        QCOMPARE(m_cle->text(), QStringLiteral("XYZ")); // the row that followed
    }

    void nouvelleLigne()
    {
        m_src->suivant(); // DEF is current before Nouveau
        m_src->nouveau();
        QVERIFY(m_src->nouvelleLigne());
        // The boxes are blank, not a copy of DEF, which was current.
        QCOMPARE(m_cle->text(), QString());
        m_cle->setText(QStringLiteral("NEW"));
        m_raison->setText(QStringLiteral("Nouvelle"));
        // Typed forms are turned into stored ones: "1 234,56" becomes 1234.56, "01/02/2003"
        // becomes 2003-02-01, and a checked box becomes -1. The form box is left alone, so its
        // column stays Null.
        m_capital->setText(QStringLiteral("1 234,56"));
        m_creation->setText(QStringLiteral("01/02/2003"));
        m_actif->setChecked(true);
        QVERIFY(m_src->mettreAJour());
        QVERIFY(!m_src->nouvelleLigne());
        QCOMPARE(lignes("SELECT * FROM societes WHERE societe = 'NEW'"),
                 QStringList{"NEW|Nouvelle|1234.56|2003-02-01|-1|<null>"});
        QCOMPARE(m_cle->text(), QStringLiteral("DEF")); // back on the row current before
        // The source remembers the row it has just written, which is the way to reach a new row
        // after the return to DEF.
        m_src->allerAuSignet(m_src->dernierModifie());
        QCOMPARE(m_cle->text(), QStringLiteral("NEW"));
        QCOMPARE(m_src->recordset().recordCount(), 4);

        // an update of the shown row keeps its text; a box emptied writes Null
        m_capital->clear();
        // An unchecked box writes 0 and not Null, unlike the emptied amount above.
        m_actif->setChecked(false);
        QVERIFY(m_src->mettreAJour());
        QVERIFY(!m_src->modifie());
        QCOMPARE(lignes("SELECT capital, actif FROM societes WHERE societe = 'NEW'"),
                 QStringList{"<null>|0"});
        QVERIFY(!m_src->mettreAJour()); // nothing changed: nothing written
    }

    // The database refuses the row: nothing written, the typed values stay, the next move
    // drops them.
    void miseAJourRefusee_data()
    {
        // "abc" collides with ABC because the key ignores case, and "NEUFCHARS" has nine
        // characters where eight are allowed. "douze" is refused as an amount on the existing row
        // ABC, so both a new row and an edited one are covered.
        QTest::addColumn<bool>("nouvelle");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("capital");
        QTest::addColumn<int>("erreur");
        QTest::newRow("duplicate key") << true << "abc"
                                       << "1" << erreurs::Doublon;
        QTest::newRow("too long") << true << "NEUFCHARS"
                                  << "1" << erreurs::TropLong;
        QTest::newRow("not an amount") << false << "ABC"
                                       << "douze" << erreurs::Conversion;
    }
    void miseAJourRefusee()
    {
        QFETCH(bool, nouvelle);
        QFETCH(QString, cle);
        QFETCH(QString, capital);
        QFETCH(int, erreur);
        const QStringList avant = tout();
        // Without this call the source stays on ABC, and the values below are edits of that row.
        if (nouvelle)
            m_src->nouveau();
        m_cle->setText(cle);
        m_raison->setText(QStringLiteral("Refusée"));
        m_capital->setText(capital);
        // A refusal must come as an exception. A plain return, even of false, ends in QFAIL,
        // because false means that nothing was changed.
        try {
            m_src->mettreAJour();
            QFAIL("refused row written");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreur);
        }
        QCOMPARE(tout(), avant);
        QCOMPARE(m_cle->text(), cle);
        QVERIFY(m_src->modifie());
        // The refusal does not end the new row, so the user can correct the values and save again.
        QCOMPARE(m_src->nouvelleLigne(), nouvelle);
        m_src->suivant();
        QCOMPARE(tout(), avant);
        QVERIFY(!m_src->modifie());
        QCOMPARE(m_cle->text(), QStringLiteral("DEF")); // from a new row too: the next of ABC
    }

    // Without a hook the flag stays true and a move writes; a failure there stops the
    // move and reaches the window through the error hook when it came from the bar.
    void sansCrochet()
    {
        // Removes the hook that init installed, leaving the source to its own default.
        m_src->setValidation(nullptr);
        // This local shares its name with the namespace of error numbers. erreurs::TropLong still
        // compiles, because a name before :: is looked up among namespaces and types and the
        // variable is passed over.
        QList<int> erreurs;
        m_src->setErreur([&](const ErreurBase &e) { erreurs << e.numero(); });
        // One character more than the thirty that raison_soc accepts.
        m_raison->setText(QString(31, QLatin1Char('x')));
        // A click has no caller to catch an exception, so the failure has to arrive through the
        // error hook.
        m_barre->findChild<QToolButton *>("suivant")->click();
        QCOMPARE(erreurs, QList<int>{erreurs::TropLong});
        QCOMPARE(m_cle->text(), QStringLiteral("ABC"));
        // The same move with a text that fits: the row is written and the source goes on to DEF.
        m_raison->setText(QStringLiteral("Écrite"));
        m_barre->findChild<QToolButton *>("suivant")->click();
        QCOMPARE(m_cle->text(), QStringLiteral("DEF"));
        QCOMPARE(lignes("SELECT raison_soc FROM societes WHERE societe = 'ABC'"),
                 QStringList{"Écrite"});
    }

    // What the reposition hook rewrites counts as a change (dropped by the next move).
    void repositionnementEtModifications()
    {
        // Set after the source was opened, so ABC keeps its text. On DEF the hook turns "1234,25"
        // into "1234,25,00", which marks the field as changed without any typing.
        m_src->setReposition(
            [this] { m_capital->setText(m_capital->text() + QStringLiteral(",00")); });
        m_src->suivant();
        QVERIFY(m_src->champModifie(m_capital));
        const QStringList avant = tout();
        m_src->suivant();
        QCOMPARE(tout(), avant);
    }

    void reouvertureGardeLaRecherche()
    {
        // ABC holds -1 and DEF holds 1, and both count as true, so the search gives two rows.
        m_src->ouvrir(requeteSelection(m_base, "societes", "actif = True"));
        QCOMPARE(m_src->recordset().recordCount(), 2);
        m_src->supprimer();
        // Runs the current search again, not the whole table: with ABC deleted, DEF alone still
        // matches.
        m_src->rafraichir();
        QCOMPARE(m_src->recordset().recordCount(), 1);
        QCOMPARE(m_cle->text(), QStringLiteral("DEF"));
        // a refused source leaves the search in place
        QVERIFY_THROWS_EXCEPTION(ErreurBase,
                                 m_src->ouvrir(QStringLiteral("select * from absente")));
        QCOMPARE(m_cle->text(), QStringLiteral("DEF"));
        m_src->rafraichir();
        QCOMPARE(m_src->recordset().recordCount(), 1);
        // A new source replaces the search, and the two rows left in the table, DEF and XYZ, are
        // back.
        m_src->ouvrir(QStringLiteral("societes"));
        QCOMPARE(m_src->recordset().recordCount(), 2);
    }

    void sourceVide()
    {
        m_src->ouvrir(requeteSelection(m_base, "societes", "societe = 'AUCUNE'"));
        QVERIFY(m_src->estVide());
        // Both ends are reported at once when there is no row, and the moves that follow must do
        // nothing and raise no error.
        QVERIFY(m_src->bof() && m_src->eof());
        QCOMPARE(m_cle->text(), QString());
        m_src->suivant();
        m_src->precedent();
        QVERIFY(m_src->estVide());
        m_raison->setText(QStringLiteral("Perdue"));
        // With no current row there is nothing to update or delete, so both calls raise an error
        // instead of returning false.
        QVERIFY_THROWS_EXCEPTION(ErreurBase, m_src->mettreAJour());
        QVERIFY_THROWS_EXCEPTION(ErreurBase, m_src->supprimer());
        // A new row is the way out of an empty source, since it needs no current row.
        m_src->nouveau();
        m_cle->setText(QStringLiteral("SEULE"));
        QVERIFY(m_src->mettreAJour());
        QCOMPARE(m_cle->text(), QStringLiteral("SEULE")); // the new row, there was none before
        // Three rows from the start plus this one: the search hid them without removing them. The
        // new row is shown although it does not match the search.
        QCOMPARE(lignes("SELECT count(*) FROM societes"), QStringList{"4"});
    }

    void echecsRechercheEtSignet()
    {
        m_src->suivant(); // DEF
        // Finding nothing is an ordinary result: false, with the source still on its row. A
        // condition that cannot be run raises an error instead, as the next step shows.
        QVERIFY(!m_src->trouver(QStringLiteral("societe = 'AUCUNE'")));
        QCOMPARE(m_cle->text(), QStringLiteral("DEF"));
        try {
            m_src->trouver(QStringLiteral("inconnue = 1"));
            QFAIL("refused condition run");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::Syntaxe);
        }
        m_raison->setText(QStringLiteral("Perdue"));
        try {
            // No row has this rowid. The hook has already dropped the edit by the time the
            // bookmark proves unknown, so the failed move still restores "Delta".
            m_src->allerAuSignet(987654);
            QFAIL("unknown bookmark accepted");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::SignetInvalide);
        }
        QCOMPARE(m_raison->text(), QStringLiteral("Delta")); // the edit is dropped all the same
        QVERIFY(!m_src->modifie());
        QCOMPARE(lignes("SELECT raison_soc FROM societes WHERE societe = 'DEF'"),
                 QStringList{"Delta"});
    }

    void suppressionSurNouvelleLigne()
    {
        m_src->nouveau();
        m_cle->setText(QStringLiteral("NEW"));
        try {
            // A row that was not yet written cannot be deleted. The call fails, yet it also gives
            // up the new row and returns to ABC, the row current before it.
            m_src->supprimer();
            QFAIL("new row deleted");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::NoEnrCourant);
        }
        QVERIFY(!m_src->nouvelleLigne());
        QCOMPARE(m_cle->text(), QStringLiteral("ABC"));
        QCOMPARE(lignes("SELECT count(*) FROM societes"), QStringList{"3"});
    }
};

// The tests create widgets, so the main function generated here has to set up a full widget
// application before running them.
QTEST_MAIN(TstSourceDonnees)
#include "tst_sourcedonnees.moc"

// The accounting export, driven through its window as a user drives it: the file of each
// layout compared byte for byte with one written by hand from the layouts, the marking, and
// every way a run can fail without leaving half of it done.
#include "output/finterfa.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include "support/basetest.h"
#include "support/fixturefiches.h"
#include "support/ouvrir.h"
#include "support/support.h"
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Runs the accounting export window against a throwaway database and checks the bytes written, the
// messages shown and the pieces marked. init gives each test a new folder, a reset global state, a
// fixed date and the same rows. A test then writes its settings with reglages, opens the window,
// queues an answer if a question may come, and clicks. The results are read back from the file,
// the message recorder and the factures table, not from the window alone. cleanup undoes what is
// global to the process.
class TstInterfaceCompta : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_temp; // one per test: files of a run stay out of the next
    // Path of the database file inside the temporary folder. It is empty until init has run, and
    // every helper opens the base from it.
    QString m_base;
    // Takes the place of the user at message boxes: it keeps what was shown and gives the answers
    // set by repondre. It exists from init to cleanup, so each test counts its own messages.
    std::unique_ptr<plat::EnregistreurMessages> m_messages;

    QString dossier() const { return m_temp->path(); }
    plat::Base base() const { return plat::Base::ouvrir(m_base, QString()); }
    // The Base is a temporary that lasts until the end of the statement, so each call works on its
    // own.
    void executer(const QString &sql) { base().executerModif(sql); }

    QString chemin(const QString &nom) const { return m_temp->filePath(nom); }

    // Writes the settings and points the global state at them. Tests call it after init, which
    // resets that state, and before opening the window.
    void reglages(const QString &compta, const QString &fichier)
    {
        // Treso is made of blanks and Banque is empty, so each run also meets settings without a
        // usable value.
        const QByteArray ini = "[Interface]\r\nCompta=" + compta.toUtf8() +
                               "\r\nJournal=ve\r\nFichier=" + fichier.toUtf8() +
                               "\r\nTVA=44571\r\nTreso=   \r\nBanque=\r\n";
        etat().FichierIni = support::ecrireFichier(dossier(), QStringLiteral("KALVERO.INI"), ini);
    }

    static QStringList liste(const QListWidget *l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    // Every listed piece moved to the list to export, then "&Interfacer".
    static void toutInterfacer(finterfa &f)
    {
        f.faclist->selectAll();
        // selectAll changes the selection without a mouse click, so the click handler is called by
        // hand.
        f.faclist_Click();
        QTest::mouseClick(f.Cde_Ajout, Qt::LeftButton);
        // This click comes last because the button starts disabled, and a disabled button ignores
        // clicks.
        QTest::mouseClick(f.Cde_Inter, Qt::LeftButton);
    }

    // A Null flag counts as not marked, because NULL <> 0 is not true in SQL: F0104003 starts Null
    // and appears here once exported. F0103999 starts at 1, so it is in every expected list.
    QStringList marquees()
    {
        QStringList n;
        const plat::Base b = base(); // the connection lives as long as its query
        QSqlQuery q = b.executer(
            QStringLiteral("SELECT no_piece FROM factures WHERE interface <> 0 ORDER BY no_piece"));
        while (q.next())
            n << q.value(0).toString();
        return n;
    }

    // A file that cannot be opened reads as empty, so this alone does not tell a missing file from
    // an empty one. No text mode is used, which keeps the line endings as they are on disk.
    static QByteArray lire(const QString &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray golden(const QString &nom)
    {
        // The path starts from the source folder, so it does not depend on the current folder that
        // layouts changes.
        return lire(support::dossierSource() + QStringLiteral("/tests/output/golden/") + nom);
    }

private slots:
    void init()
    {
        m_temp = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<plat::EnregistreurMessages>();
        // Must come before the assignments below, which it would otherwise wipe.
        Etat::reinitialiser();
        etat().SepDecimal = QStringLiteral(",");
        etat().SepDate = QStringLiteral("/");
        // Each name fills ten characters, while typop stores 'Débours' without the three trailing
        // blanks.
        etat().Natures = {"Honoraires", "Débours   ", "Provisions", "Ajustement", "Autres    "};
        etat().CompteDebours = QStringLiteral("6250");
        // A fixed day keeps the output the same whenever the tests run.
        plat::fixerAujourdhui(QDate(2001, 5, 2));
        m_base = support::creerBaseTest(dossier());
        // A failed check leaves init at once, so no row is inserted into a base that was not
        // created.
        QVERIFY(!m_base.isEmpty());
        etat().BaseNom = m_base;
        executer("INSERT INTO societes (societe, raison_soc) VALUES ('D', 'Durand')");
        // 'traite ' keeps a trailing blank, and C2 has neither a payment delay nor a grouping
        // code, so both filled and Null columns pass through the export.
        executer(
            "INSERT INTO donneurs (donneur, societe, raison_sociale, cpt_client, mode_paiement, "
            "jours_paiement, code_regroup) VALUES "
            "('C1', 'D', 'Client un', '41100123', 'traite ', 30, 'GR'), "
            "('C2', 'D', 'Crèmerie Martin', '41100200', 'Chèque', NULL, NULL)");
        executer("INSERT INTO typop (type_operation, nature) VALUES ('HON', 'Honoraires'), "
                 "('DEB', 'Débours')");
        executer("INSERT INTO typproj (type_de_projet, cpt_vente) VALUES ('P1', '706000')");
        // PRJ1 has analytique and produit, PRJ2 has neither, and F0104001 has lines on both.
        // cpt_debours is Null for the two projects, while the global state holds 6250 in
        // CompteDebours.
        executer("INSERT INTO projets (projet, donneur, type_de_projet, cpt_debours, analytique, "
                 "produit) "
                 "VALUES ('PRJ1', 'C2', 'P1', NULL, 'AN1', 'PROD'), ('PRJ2', 'C1', 'P1', NULL, "
                 "NULL, NULL)");
        // Totals agree with the lines inserted below: F0104001 is 12.5 + 7 + 0 plus 3.8 of TVA,
        // which makes 23.3, and F0104004 is -150.25 + 1150.25 = 1000 with 300 already paid.
        // F0104002 is zero throughout. F0103999 is already flagged and M0104001 belongs to another
        // company, so neither should be listed.
        executer(
            "INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece, "
            "date_echeance, "
            "raison_sociale, cpt_client, TVA, TTC, acompte, interface) VALUES "
            "('F0104001', 'Facture', 'D', 'C2', '2001-04-15', '2001-05-15', 'Crèmerie Martin', "
            "'41100200', 3.8, 23.3, NULL, 0), "
            "('F0104002', 'Facture', 'D', 'C2', '2001-04-16', NULL, 'Crèmerie Martin', '41100200', "
            "0, 0, NULL, 0), "
            "('F0104003', 'Avoir', 'D', 'C2', '2001-04-20', NULL, 'Crèmerie Martin', '41100200', "
            "NULL, 50, NULL, NULL), "
            "('F0104004', 'Facture', 'D', 'C1', '2001-04-30', '2001-05-30', 'Client un', "
            "'41100123', "
            "0, 1000, 300, 0), "
            "('F0104005', 'Facture', 'D', 'C1', '2001-04-30', NULL, 'Client un', '41100123', "
            "0, 10, NULL, 0), "
            "('F0103999', 'Facture', 'D', 'C1', '2001-03-30', NULL, 'Client un', '41100123', "
            "0, 10, NULL, 1), "
            "('M0104001', 'Facture', 'M', 'C1', '2001-04-30', NULL, 'Client un', '41100123', "
            "0, 10, NULL, 0)");
        // Lines in the order written; a zero line, a Null text, a TAB inside a text, a negative
        // line, and an operation type that has no row (its piece cannot be exported).
        executer(
            "INSERT INTO operations (no_piece, societe, projet, type_operation, mnt_operation, "
            "texte_operation) VALUES "
            "('F0104001', 'D', 'PRJ1', 'HON', 12.5, 'Première' || char(9) || 'phase'), "
            "('F0104001', 'D', 'PRJ2', 'DEB', 7, NULL), "
            "('F0104001', 'D', 'PRJ1', 'HON', 0, 'Rien'), "
            "('F0104002', 'D', 'PRJ1', 'HON', 0, NULL), "
            "('F0104003', 'D', 'PRJ1', 'HON', 50, 'Remise commerciale'), "
            "('F0104004', 'D', 'PRJ2', 'DEB', -150.25, 'Régularisation'), "
            "('F0104004', 'D', 'PRJ2', 'HON', 1150.25, 'Mission'), "
            "('F0104005', 'D', 'PRJ2', 'ZZ', 10, 'Inconnue')");
    }

    // Runs after a failed test too, which matters because the clock and the cursor are shared by
    // the whole process.
    void cleanup()
    {
        m_messages.reset();
        plat::horlogeReelle();
        plat::curseurNormal();
    }

    // Pairs the name in the settings with the expected file. An unknown or empty name must give
    // the METEOR layout, CIEL and CIELDOS share one file, and the mixed cases show that case does
    // not count.
    void layouts_data()
    {
        QTest::addColumn<QString>("compta");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("METEOR") << "METEOR"
                                << "meteor.txt";
        QTest::newRow("nom inconnu") << "XYZ"
                                     << "meteor.txt";
        QTest::newRow("vide") << ""
                              << "meteor.txt";
        QTest::newRow("CIEL") << "ciel"
                              << "ciel.txt";
        QTest::newRow("CIELDOS") << "CielDos"
                                 << "ciel.txt";
        QTest::newRow("SAGE en minuscules") << "sage"
                                            << "sage.txt";
    }

    void layouts()
    {
        QFETCH(QString, compta);
        QFETCH(QString, attendu);
        reglages(compta, QStringLiteral("export.txt"));
        QDir::setCurrent(dossier()); // a relative name is taken from the current folder
        auto f = support::ouvrir<finterfa>();
        // The only company is chosen at once; exported pieces and other companies' are not listed.
        QCOMPARE(f->Box2->texte(), QStringLiteral("D"));
        QCOMPARE(liste(f->faclist),
                 QStringList({"F0104001", "F0104002", "F0104003", "F0104004", "F0104005"}));
        toutInterfacer(*f);

        // The two refused pieces do not stop the run: the file must still hold the other three.
        QCOMPARE(lire(chemin("export.txt")), golden(attendu));
        // F0103999 was marked from the start. The three exported pieces join it, and the refused
        // ones stay unmarked so that they can be offered again.
        QCOMPARE(marquees(), QStringList({"F0103999", "F0104001", "F0104003", "F0104004"}));
        QCOMPARE(m_messages->textes(),
                 QStringList({"Pièce F0104002 incorrecte !\nInterface impossible",
                              "Pièce F0104005 incorrecte !\nInterface impossible"}));
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbExclamation));
        // A run that reaches its end closes the window even when pieces were refused; the failing
        // runs below leave it open.
        QVERIFY(!f->isVisible());
        QVERIFY(!plat::curseurEnAttente());
    }

    // A refused piece is offered again; a piece whose flag is reset is exported again with the
    // same lines.
    void listeApresRun()
    {
        reglages(QStringLiteral("METEOR"), chemin("export.txt"));
        // The window is a temporary, gone at the end of the statement. The next one is opened
        // after the UPDATE and so lists the pieces afresh.
        toutInterfacer(*support::ouvrir<finterfa>());
        executer("UPDATE factures SET interface = 0 WHERE no_piece = 'F0104001'");
        auto f = support::ouvrir<finterfa>();
        QCOMPARE(liste(f->faclist), QStringList({"F0104001", "F0104002", "F0104005"}));
        // The answer must be ready before the click, since the question is asked while the click
        // is being handled.
        m_messages->repondre(plat::vbYes); // replace the former file
        f->faclist->item(0)->setSelected(true);
        f->faclist_Click();
        QTest::mouseClick(f->Cde_Ajout, Qt::LeftButton);
        QCOMPARE(liste(f->intlist), QStringList({"F0104001"}));
        QTest::mouseClick(f->Cde_Inter, Qt::LeftButton);
        // The first four lines of the METEOR file belong to F0104001. Splitting on the line feed
        // removes it, so the check joins the lines again and adds the last one back.
        const QList<QByteArray> lignes = golden("meteor.txt").split('\n');
        QCOMPARE(lire(chemin("export.txt")), lignes.mid(0, 4).join('\n') + '\n');
        QVERIFY(m_messages->textes().contains("Le fichier " + chemin("export.txt").toUpper() +
                                              " existe déjà !\nVoulez-vous le remplacer ?"));
    }

    // Follows the pieces from one list to the other and back, with the state of the buttons at
    // each step.
    void listesEtBoutons()
    {
        reglages(QStringLiteral("METEOR"), chemin("export.txt"));
        auto f = support::ouvrir<finterfa>();
        QCOMPARE(FixtureFiches::sansNom(f.get()), QStringList());
        QVERIFY(!f->Cde_Inter->isEnabled());
        f->faclist_Click(); // nothing selected: nothing moves, but the run may start
        QTest::mouseClick(f->Cde_Ajout, Qt::LeftButton);
        QCOMPARE(f->intlist->count(), 0);
        QVERIFY(f->Cde_Inter->isEnabled());
        // Selected in reverse order, yet expected in list order: F0104002 before F0104004.
        f->faclist->item(3)->setSelected(true);
        f->faclist->item(1)->setSelected(true);
        f->faclist_Click();
        QTest::mouseClick(f->Cde_Ajout, Qt::LeftButton);
        QCOMPARE(liste(f->intlist), QStringList({"F0104002", "F0104004"}));
        QCOMPARE(liste(f->faclist), QStringList({"F0104001", "F0104003", "F0104005"}));
        f->intlist->selectAll();
        f->intlist_Click();
        // A selection in the right-hand list swaps the roles of the two move buttons.
        QVERIFY(f->Cde_Enleve->isEnabled() && !f->Cde_Ajout->isEnabled());
        QTest::mouseClick(f->Cde_Enleve, Qt::LeftButton);
        // Pieces taken back return to their sorted places and are not added at the end.
        QCOMPARE(liste(f->faclist),
                 QStringList({"F0104001", "F0104002", "F0104003", "F0104004", "F0104005"}));
        // Emptying the list by removal disables the run, whereas the click on Cde_Ajout with
        // nothing selected enabled it above although the list was empty too.
        QVERIFY(!f->Cde_Inter->isEnabled());
    }

    void remplacementRefuse()
    {
        const QString fichier = support::ecrireFichier(dossier(), "export.txt", "ancien\r\n");
        reglages(QStringLiteral("CIEL"), fichier);
        auto f = support::ouvrir<finterfa>();
        m_messages->repondre(plat::vbNo);
        toutInterfacer(*f);
        // One message means that the question came before any piece was examined: F0104002 and
        // F0104005 would each have added a refusal.
        QCOMPARE(m_messages->nombre(), 1);
        QCOMPARE(m_messages->dernier().boutons(), int(plat::vbYesNo));
        QCOMPARE(lire(fichier), QByteArray("ancien\r\n"));
        QCOMPARE(marquees(), QStringList({"F0103999"}));
        QVERIFY(f->isVisible());
        // The five pieces stay in the list to export, so the user can try again without choosing
        // them anew.
        QCOMPARE(f->intlist->count(), 5);
        QVERIFY(!plat::curseurEnAttente());
    }

    // Nothing half done: the former file as it was (or none), no piece marked, a message and
    // the window still open.
    void echecs_data()
    {
        QTest::addColumn<QString>("compta");
        QTest::addColumn<QString>("cas");
        QTest::newRow("dossier absent") << "CIEL"
                                        << "absent";
        QTest::newRow("fichier en lecture seule") << "CIEL"
                                                  << "lecture";
        QTest::newRow("pas de fichier") << "CIEL"
                                        << "vide";
        QTest::newRow("erreur au marquage") << "SAGE"
                                            << "marquage";
        QTest::newRow("MICROGES") << "MICROGES"
                                  << "microges";
    }

    // Each case breaks one thing and all share the same checks, whatever the moment at which the
    // run fails.
    void echecs()
    {
        QFETCH(QString, compta);
        QFETCH(QString, cas);
        // Written in every case, even when the settings name another file or none, so that a stray
        // write to it would show.
        const QString ancien = support::ecrireFichier(dossier(), "export.txt", "ancien\r\n");
        QString fichier = ancien;
        // "microges" matches no branch, as the layout name alone makes that run fail. The trigger
        // refuses F0104004, which comes after F0104001 and F0104003 in the list, so marks already
        // set on those would show if they were not undone.
        if (cas == "absent")
            fichier = chemin("absent/export.txt");
        else if (cas == "vide")
            fichier.clear();
        else if (cas == "lecture")
            QFile::setPermissions(ancien, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        else if (cas == "marquage")
            executer("CREATE TRIGGER refus BEFORE UPDATE OF interface ON factures "
                     "WHEN NEW.no_piece = 'F0104004' BEGIN SELECT RAISE(ABORT, 'refus'); END");
        reglages(compta, fichier);
        auto f = support::ouvrir<finterfa>();
        // Set for the cases that ask about replacing the file; an answer of no would stop the run
        // before the failure under test.
        m_messages->repondre(plat::vbYes);
        toutInterfacer(*f);

        QCOMPARE(lire(ancien), QByteArray("ancien\r\n"));
        QVERIFY(!QFile::exists(chemin("absent/export.txt")));
        QCOMPARE(marquees(), QStringList({"F0103999"}));
        QVERIFY(f->isVisible());
        QCOMPARE(f->intlist->count(), 5);
        const int icone = m_messages->dernier().icone();
        QVERIFY(icone == plat::vbCritical || icone == plat::vbExclamation);
        // The last message must report the failure itself, not one of the refused pieces.
        QVERIFY(!m_messages->dernier().texte.contains("incorrecte"));
        QVERIFY(!plat::curseurEnAttente());
        // Write permission is given back because some systems refuse to delete a read-only file,
        // and the temporary folder has to be removed.
        QFile::setPermissions(ancien, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// The class is declared in a source file, so its generated moc code has to be included after it
// for the Q_OBJECT members to be defined.
QTEST_MAIN(TstInterfaceCompta)
#include "tst_interfacecompta.moc"

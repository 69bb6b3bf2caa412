// The timesheet program's time queries and printing as a user drives them: the weekly rows
// exported to the spreadsheet file (its bytes), the query files, and the sheets printed to PDF
// with the request the report engine receives.
#include "support/basetest.h"
#include "support/support.h"
#include "timesheet/eedrappo.h"
#include "timesheet/export.h"
#include "timesheet/hebdo.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/registrerapport.h"
#include "timesheet/rhebdos.h"
#include "vestrane/registre.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "fenetres/rexpr.h"
#include "platform/db/base.h"
#include "platform/profile/profile.h"
#include "platform/report/edition.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/horloge.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "support/utilisateur.h"

namespace {

// Returns the file's raw bytes, so tabs, CRLF and decimal commas are compared exactly. A file that
// cannot be opened gives "<absent>" rather than an empty array, which keeps a missing export
// distinct from an empty one in a failed comparison.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

QStringList elements(const plat::ComboSaisie *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// An entry picked in the list, as a click on it does.
using utilisateur::choisir;

// The line of a printed page that starts with `debut`, blanks run together.
QString ligne(const QString &texte, const QString &debut)
{
    // The blank added to `debut` makes it match as a whole word: "Total" finds "Total 2 0 0" but
    // not "Totaux 2". The first matching line wins, and a null string comes back when there is
    // none, so a caller looking for a later line with the same first word needs another test.
    for (const QString &l : texte.split(QLatin1Char('\n'))) {
        const QString s = l.simplified();
        if (s.startsWith(debut + QLatin1Char(' ')))
            return s;
    }
    return QString();
}

} // namespace

// Each test, and each data row, starts from its own temporary folder holding a fresh database, the
// settings files and the output, because QtTest runs init() and cleanup() around every one. A test
// first calls parametres(), then opens a window, since the windows work from the global state that
// parametres() fills.
class tst_tempspasses : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dossier;
    // Path of the test database, folder receiving the exported files, and the working directory to
    // put back in cleanup().
    QString m_base, m_export, m_dossierAvant;
    // The test's own connection, used to insert and alter rows; the program is given the path
    // through the settings file instead.
    plat::Base m_b;
    std::unique_ptr<plat::EnregistreurMessages> m_messages;

    // Settings of a program running on its own (both DBName name the timesheet database).
    // `mensuel`: the monthly template ("" the one delivered).
    QString ecrireParametres(const QString &rapport, const QByteArray &autres = QByteArray(),
                             const QString &mensuel = QString())
    {
        // The templates are taken from the source tree by absolute path, as the working directory
        // is the temporary folder during a test.
        const QString modeles = support::dossierSource() + QStringLiteral("/templates/");
        // `autres` is appended last, after the [Editions] keys, so it has to open with its own
        // section header, as "[Terminologie]" does; without one its keys would fall into
        // [Editions].
        const QByteArray ini =
            "[DataBase]\r\nDBName=" + m_base.toUtf8() +
            "\r\n[kalvero]\r\nDBName=" + m_base.toUtf8() +
            "\r\n[Params]\r\nRapport=" + rapport.toUtf8() + "\r\n[Editions]\r\nMENSUEL=" +
            (mensuel.isEmpty() ? modeles + QStringLiteral("mensuel.rpt") : mensuel).toUtf8() +
            "\r\nHEBDO=" + modeles.toUtf8() + "hebdo.rpt\r\n" + autres;
        return support::ecrireFichier(m_dossier->path(), "RAPPORT.INI", ini);
    }

    // Puts the program in the state it has after starting: settings written, global state emptied,
    // settings and terms read, then the values a sheet would have set. The order matters, because
    // the reset wipes whatever was put in the state before it.
    void parametres(const QString &rapport, const QByteArray &autres = QByteArray(),
                    const QString &mensuel = QString())
    {
        const QString chemin = ecrireParametres(rapport, autres, mensuel);
        // specialw.ini holds a single line, the full path of the RAPPORT.INI just written.
        support::ecrireFichier(m_dossier->path(), "specialw.ini", chemin.toUtf8() + "\r\n");
        Etat::reinitialiser();
        ChoisirFichierIni(QStringLiteral("specialw.ini"), QStringLiteral("RAPPORT.INI"));
        LireParametresRapport();
        ChargerTermesRapport();
        Etat &e = etat();
        e.SepDecimal = QStringLiteral(",");
        e.SepDate = QStringLiteral("/");
        // The individual goes with the data inserted by init(): weekly rows exist for CPETIT,
        // monthly ones for PMARTIN. A type other than HEBDO, "AUTRE" included, gets PMARTIN. The
        // name handed over below is not adapted, which is why the weekly printing expects CPETIT
        // in its selection but 'Pierre MARTIN' as the printed name.
        e.IndividuCourant = rapport == QLatin1String("HEBDO") ? QStringLiteral("CPETIT")
                                                              : QStringLiteral("PMARTIN");
        // As the sheets hand them over: the first name and name, the company.
        e.ExprRequete = QStringLiteral("Pierre MARTIN ");
        e.ExprSelection = QStringLiteral("DURAND");
    }

    // Opens the weekly query with its export folder set to m_export, so that a test gives just a
    // file name.
    std::unique_ptr<Rhebdos> ouvrirRequete()
    {
        auto f = std::make_unique<Rhebdos>();
        f->charger();
        f->show();
        f->cadre->setDossier(m_export);
        f->cadre->Coche1->setChecked(false);
        return f;
    }

    // The caller owns the window through the unique_ptr. Deletion on close is switched off, since
    // a close would otherwise free the window a second time. activer() is called by hand before
    // show(); a test calls it again to have changed settings read.
    std::unique_ptr<Eedrappo> ouvrirEdition()
    {
        auto f = std::make_unique<Eedrappo>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->activer();
        f->show();
        return f;
    }

    // Sets the whole row of boxes: those not listed are unchecked. An empty list would therefore
    // clear them all, not leave the defaults.
    static void cocher(FenetreRequete &f, const QList<int> &cases)
    {
        for (int i = 0; i < f.Coche.size(); ++i)
            f.Coche[i]->setChecked(cases.contains(i));
    }

private slots:
    // Builds the world of one test. If the database cannot be created the QVERIFY fails here, and
    // QtTest then skips the test function itself.
    void init()
    {
        // Installed before anything else so that messages shown during the preparation are
        // recorded too.
        m_messages = std::make_unique<plat::EnregistreurMessages>();
        m_dossier = std::make_unique<QTemporaryDir>();
        m_dossierAvant = QDir::currentPath();
        QDir::setCurrent(m_dossier->path());
        plat::definirDossierWindows(m_dossier->path());
        plat::DemandeEdition::definirDossierPdf(m_dossier->filePath(QStringLiteral("pdf")));
        // The date is frozen just after the last month with data, so results do not depend on the
        // day the tests run.
        plat::fixerAujourdhui(QDate(2024, 4, 2));
        m_export = m_dossier->filePath(QStringLiteral("export"));
        QDir().mkpath(m_export);
        m_base = support::creerBaseTest(m_dossier->path(), schema::Type::Rapport);
        QVERIFY(!m_base.isEmpty());
        m_b = plat::Base::ouvrir(m_base, QString());
        // The figures are chosen to be told apart in the totals. For March, PMARTIN has 2 + 1.5 on
        // LUMCPT and 4 on DUPCAC, hence 7.5; the 9 of JDURAND would make it 16.5 if the selection
        // on the individual were lost. For CPETIT the weeks come to 6.5 and 15.25.
        for (const char *sql :
             {"INSERT INTO projets (projet, donneur, intitule) VALUES ('LUMCPT', 'LUMIERE', "
              "'Comptes Lumière'), "
              "('GARCONS', 'GARAGE', 'Conseil garage')",
              "INSERT INTO taches (tache, libelle) VALUES ('REUN', 'Réunion')",
              "INSERT INTO individus (individu, societe, nom, prenom) VALUES ('PMARTIN', 'DURAND', "
              "'Martin', 'Pierre'), "
              "('CPETIT', 'DURAND', 'Petit', 'Claire')",
              "INSERT INTO dico (\"table\", colonne, libelle) VALUES ('hebdos', 'SEMAINE', "
              "'Semaine du lundi')",
              // PMARTIN: February and March; DUPCAC has no label in the copy. JDURAND prints never.
              "INSERT INTO rapports (individu, mois_rapport, projet, jour1, jour2) VALUES "
              "('PMARTIN', '2024-02-01', 'LUMCPT', 7.5, 3)",
              "INSERT INTO rapports (individu, mois_rapport, projet, jour1, jour31) VALUES "
              "('PMARTIN', '2024-03-01', 'LUMCPT', 2, 1.5)",
              "INSERT INTO rapports (individu, mois_rapport, projet, jour5) VALUES ('PMARTIN', "
              "'2024-03-01', 'DUPCAC', 4)",
              "INSERT INTO rapports (individu, mois_rapport, projet, jour1) VALUES ('JDURAND', "
              "'2024-03-01', 'LUMCPT', 9)",
              // CPETIT: two weeks; Tuesday of the first one is Null.
              "INSERT INTO hebdos (individu, projet, semaine, tache, lundi, mardi, mercredi, "
              "jeudi, vendredi, samedi, dimanche) "
              "VALUES ('CPETIT', 'GARCONS', '2024-03-04', 'REUN', 6.5, NULL, 0, 0, 0, 0, 0), "
              "('CPETIT', 'BOISCPT', '2024-03-11', 'BILAN', 1, 2, 3, 4, 5, 0, 0.25)"})
            m_b.executerModif(QString::fromUtf8(sql));
    }

    // Undoes the process-wide settings of init(), which would otherwise reach the next test. The
    // folder itself goes later, when the next init() replaces m_dossier; by then the connection is
    // closed and the working directory is elsewhere, so nothing here still holds it.
    void cleanup()
    {
        m_messages.reset();
        m_b = plat::Base();
        // The menu tests register the program's windows; the register is emptied so that other
        // tests start without them.
        registre::vider();
        plat::horlogeReelle();
        plat::definirDossierWindows(QString());
        QDir::setCurrent(m_dossierAvant);
    }

    // ------------------------------------------------------------------ weekly query

    void requeteExport_data()
    {
        QTest::addColumn<QList<int>>("cases"); // empty: as Nouveau leaves them
        QTest::addColumn<QByteArray>("attendu");
        // The defaults are boxes 0 to 3 and the total, with the seven days off. Each line, heading
        // included, ends with a tab before CRLF. The total is worked out from the days: 1 + 2 + 3
        // + 4 + 5 + 0 + 0.25 gives 15,25, and the Null Tuesday of the first week counts for
        // nothing instead of making its total Null.
        QTest::newRow("nouveau: sans les jours")
            << QList<int>()
            << QByteArray("Individu\tProjet\tSemaine\tTache\tTotal\t\r\n"
                          "CPETIT\tGARCONS\t04/03/2024\tREUN\t6,5\t\r\n"
                          "CPETIT\tBOISCPT\t11/03/2024\tBILAN\t15,25\t\r\n");
        // Box 11 is the total; it is computed even when no day column is exported.
        QTest::newRow("total seul")
            << QList<int>{11} << QByteArray("Total\t\r\n6,5\t\r\n15,25\t\r\n");
        // Boxes 4 to 10 are Monday to Sunday. The Null Tuesday comes out as one blank between its
        // tabs, while an entered zero is written 0.
        QTest::newRow("jours: Null en blanc, 0 écrit")
            << QList<int>{4, 5, 6, 7, 8, 9, 10}
            << QByteArray("Lundi\tMardi\tMercredi\tJeudi\tVendredi\tSamedi\tDimanche\t\r\n"
                          "6,5\t \t0\t0\t0\t0\t0\t\r\n"
                          "1\t2\t3\t4\t5\t0\t0,25\t\r\n");
    }

    void requeteExport()
    {
        QFETCH(QList<int>, cases);
        QFETCH(QByteArray, attendu);
        parametres(QStringLiteral("HEBDO"));
        auto f = ouvrirRequete();
        QCOMPARE(f->windowTitle(), QStringLiteral("Requêtes sur temps hebdos"));
        QVERIFY(!f->PanelEuro->isVisibleTo(f.get()));
        // With an empty list the boxes stay as the window opened them, which is the very case of
        // the first row; cocher() would clear them.
        if (!cases.isEmpty())
            cocher(*f, cases);
        f->cadre->NomFic->setText(QStringLiteral("SEMAINES"));
        f->cadre->Commande1->click();
        // No default extension: the name as typed.
        const QString fichier = m_export + QStringLiteral("/SEMAINES");
        // The message shows the path in capitals, but the file keeps the name as typed, and it is
        // under that name that it is read back below.
        QCOMPARE(m_messages->dernier().texte, QStringLiteral("Constitution du fichier\n") +
                                                  fichier.toUpper() +
                                                  QStringLiteral("\n\tterminée !"));
        QCOMPARE(lire(fichier), attendu);
    }

    // The query file keeps boxes 0 to 10; a file of the main program's time query is taken as
    // it stands, its condition applied to the weekly rows.
    void requeteFichiers()
    {
        parametres(QStringLiteral("HEBDO"));
        auto f = ouvrirRequete();
        const QString req = m_dossier->filePath(QStringLiteral("semaines.req"));
        {
            // The pilot is in place before the click, because the click does not return until the
            // file dialog is closed. Its block ends before the next dialog, which needs another
            // answer.
            plat::PiloteModal pilote([&](QDialog *d) {
                auto *fd = qobject_cast<QFileDialog *>(d);
                QVERIFY(fd);
                fd->selectFile(req);
                d->accept();
            });
            f->M12->click();
        }
        // Splitting on the line feed leaves the carriage return at the end of each piece, so CRLF
        // is checked as well. The first line is the table, the second the boxes, the fourth the
        // condition, empty here.
        const QList<QByteArray> lignes = lire(req).split('\n');
        QCOMPARE(lignes.value(0), QByteArray("hebdos\r"));
        // Eleven digits for boxes 0 to 10: the four columns on, the seven days off. Box 11 is
        // checked at this point and yet has no digit.
        QCOMPARE(lignes.value(1), QByteArray("11110000000\r"));
        QCOMPARE(lignes.value(3), QByteArray("\r"));

        // Unchecked so as to differ from the digit found at its place in the file about to be
        // read: positions 11 and after are all 1 there, and would check the box if they were used.
        f->Coche[11]->setChecked(false);
        // Written by hand with another table name and 17 digits, more than the weekly query has
        // boxes. Digits 0 and 3 select the individual and the task. The third line is the export
        // path, the fourth the condition.
        const QString temps =
            support::ecrireFichier(m_dossier->path(), "temps.req",
                                   "travailler\r\n10010000000111111\r\n" + m_export.toUtf8() +
                                       "/GARCONS\r\nprojet = 'GARCONS'\r\n");
        {
            plat::PiloteModal pilote([&](QDialog *d) {
                qobject_cast<QFileDialog *>(d)->selectFile(temps);
                d->accept();
            });
            f->M11->click();
        }
        // A table name other than hebdos is accepted without any message.
        QVERIFY2(m_messages->vide(), qPrintable(m_messages->textes().join('|')));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f->Coche[i]->isChecked(), i == 0 || i == 3); // box 11 kept as it was
        QCOMPARE(f->condition(), QStringLiteral("projet = 'GARCONS'"));
        // No file name is typed: the export goes to the path read from the query file. The
        // condition keeps one of the two weeks.
        f->cadre->Commande1->click();
        QCOMPARE(lire(m_export + QStringLiteral("/GARCONS")),
                 QByteArray("Individu\tTache\t\r\nCPETIT\tREUN\t\r\n"));
    }

    // The selection dialog reads the weekly table and its labels in the timesheet database.
    void requeteSelection()
    {
        parametres(QStringLiteral("HEBDO"));
        auto f = ouvrirRequete();
        QStringList libelles;
        {
            plat::PiloteModal pilote([&](QDialog *d) {
                auto *r = qobject_cast<Rexpr *>(d);
                QVERIFY(r);
                // The labels are copied out while the dialog is open, to be examined once the
                // click has returned.
                for (const selection::Colonne &c : r->colonnes())
                    libelles << c.libelle;
            });
            f->SelExp->click();
        }
        QVERIFY2(m_messages->vide(), qPrintable(m_messages->textes().join('|')));
        // This label comes from the dico row inserted by init() for hebdos and SEMAINE, so finding
        // it shows that the dictionary of the test database was read.
        QVERIFY2(libelles.contains(QStringLiteral("Semaine du lundi")),
                 qPrintable(libelles.join('|')));
    }

    // ------------------------------------------------------------------ printing

    void edition_data()
    {
        QTest::addColumn<QString>("rapport");
        QTest::addColumn<QByteArray>("termes");
        QTest::addColumn<QStringList>("periodes");
        QTest::addColumn<QString>("periode"); // chosen; "" none
        QTest::addColumn<QString>("formule");
        QTest::addColumn<QStringList>("formules");
        QTest::addColumn<QStringList>("lignes"); // printed lines, blanks run together
        QTest::addColumn<QStringList>("absents");
        // The two March rows of PMARTIN must give a single entry, and the list runs from the
        // oldest month to the latest.
        const QStringList mois{"Février 2024", "Mars 2024"};
        // The name is expected without the trailing blank that parametres() puts in the hand-over.
        const QStringList formules{"Soc = 'Société : DURAND'", "Ind = 'Individu :'",
                                   "Proj = 'Projet'", "Nom = 'Pierre MARTIN'"};
        // Days 1 to 16 and the row total, then days 17 to 31 on the next line.
        const auto zeros = [](int n) { return QString(" 0").repeated(n); };
        // On LUMCPT, day 1 is 2, fifteen zeros complete the 16 days, and the row total 3,5 already
        // includes the 1,5 of day 31, printed on the second line after fourteen zeros. mid(1)
        // drops the leading blank, as a printed line has none once simplified. On DUPCAC, day 5 is
        // 4: four zeros before, eleven after.
        const QStringList mars{"LUMCPT Comptes Lumière 2" + zeros(15) + " 3,5",
                               zeros(14).mid(1) + " 1,5",
                               "DUPCAC 0 0 0 0 4" + zeros(11) + " 4",
                               "Total 2 0 0 0 4" + zeros(11) + " 7,5",
                               "Société : DURAND",
                               "Individu : Pierre MARTIN",
                               "Temps passés du mois de mars 2024"};
        QTest::newRow("mois choisi")
            << "MENSUEL" << QByteArray() << mois << "Mars 2024"
            << "{rapports.individu} = 'PMARTIN' AND {rapports.mois_rapport} = Date (2024,03,01)"
            << formules << mars << QStringList{"février"};
        // With no period chosen the selection has no date condition, so both months are printed.
        // February gives 7,5 + 3 = 10,5, and with the 7,5 of March the grand total is 18.
        QTest::newRow("tous les mois")
            << "MENSUEL" << QByteArray() << mois << ""
            << "{rapports.individu} = 'PMARTIN'" << formules
            << QStringList{"LUMCPT Comptes Lumière 7,5 3" + zeros(14) + " 10,5",
                           "Total des mois imprimés 18"}
            << QStringList();
        // A report type that is neither MENSUEL nor HEBDO must print exactly as the monthly one.
        QTest::newRow("type inconnu: mensuel")
            << "AUTRE" << QByteArray() << mois << "Mars 2024"
            << "{rapports.individu} = 'PMARTIN' AND {rapports.mois_rapport} = Date (2024,03,01)"
            << formules << mars << QStringList();
        // The detail line has five zeros and not six: the Null Tuesday prints as a blank, which
        // disappears when blanks are run together. The total line shows it as 0, so it has six
        // zeros before 6,5.
        QTest::newRow("semaine choisie")
            << "HEBDO" << QByteArray() << QStringList{"04/03/2024", "11/03/2024"} << "04/03/2024"
            << "{hebdos.individu} = 'CPETIT' AND {hebdos.semaine} = Date (2024,03,04)" << formules
            << QStringList{"GARCONS Conseil garage REUN Réunion 6,5 0 0 0 0 0 6,5",
                           "Semaine du lundi 04/03/2024", "Total de la semaine 6,5 0 0 0 0 0 0 6,5"}
            << QStringList{"BOISCPT"};
        // The terms replace the usual words both in the formulas sent to the engine and in the
        // printed text.
        QTest::newRow("terminologie")
            << "MENSUEL"
            << QByteArray("[Terminologie]\r\nSociete=Cabinet\r\nIndividu=Collaborateur\r\nProjet="
                          "Mission\r\n")
            << mois << "Mars 2024"
            << "{rapports.individu} = 'PMARTIN' AND {rapports.mois_rapport} = Date (2024,03,01)"
            << QStringList{"Soc = 'Cabinet : DURAND'", "Ind = 'Collaborateur :'",
                           "Proj = 'Mission'", "Nom = 'Pierre MARTIN'"}
            << QStringList{"Cabinet : DURAND", "Collaborateur : Pierre MARTIN"} << QStringList();
    }

    // Checks a printing at three levels: what the window offers, the request handed to the report
    // engine, then the text of the PDF produced. A wrong request is thus reported before its
    // effect on the page.
    void edition()
    {
        QFETCH(QString, rapport);
        QFETCH(QByteArray, termes);
        QFETCH(QStringList, periodes);
        QFETCH(QString, periode);
        QFETCH(QString, formule);
        QFETCH(QStringList, formules);
        QFETCH(QStringList, lignes);
        QFETCH(QStringList, absents);
        parametres(rapport, termes);
        auto f = ouvrirEdition();
        QCOMPARE(f->windowTitle(), QStringLiteral("Edition temps passés"));
        QCOMPARE(f->Etiquette1->text(), QStringLiteral("Pierre MARTIN"));
        QCOMPARE(f->critere->text(), rapport == QLatin1String("HEBDO")
                                         ? QStringLiteral("&Semaine du Lundi")
                                         : QStringLiteral("&Mois :"));
        QCOMPARE(elements(f->mois), periodes);
        // An empty period leaves the list as the window opened it, which prints all the months.
        if (!periode.isEmpty())
            choisir(f->mois, periode);
        f->Commande2->click();
        // A reference into the window, valid as long as `f` lives.
        const plat::DemandeEdition &d = f->edition();
        QCOMPARE(d.formuleSelection(), formule);
        QCOMPARE(d.formules(), formules);
        QCOMPARE(d.fichierDonnees(0), m_base);
        QCOMPARE(d.titreFenetre(), QStringLiteral("Edition temps passés"));
        const QString texte = support::textePdf(d.fichierProduit());
        // Empty text means that nothing usable was printed; the recorded messages then tell why.
        QVERIFY2(!texte.isEmpty(), qPrintable(m_messages->textes().join('|')));
        for (const QString &l : lignes) {
            const QString debut = l.section(QLatin1Char(' '), 0, 0);
            // First the whole line that starts with the same word. If that is another line, as
            // when a monthly "Total" comes before "Total des mois imprimés 18", the expected text
            // is sought anywhere in the page with its line breaks turned into blanks.
            QVERIFY2(ligne(texte, debut) == l || texte.simplified().contains(l),
                     qPrintable(l + "\n" + texte));
        }
        for (const QString &a : absents)
            QVERIFY2(!texte.contains(a), qPrintable(a));
    }

    // A template that does not exist: the engine's message, the window kept; a corrected
    // setting is taken at the next activation. A period typed that is no month is refused.
    void editionModeleIntrouvable()
    {
        // One window goes through three attempts, the messages being cleared between them so that
        // each check sees its own.
        parametres(QStringLiteral("MENSUEL"), QByteArray(), QStringLiteral("absent.rpt"));
        auto f = ouvrirEdition();
        choisir(f->mois, QStringLiteral("Mars 2024"));
        f->Commande2->click();
        QCOMPARE(m_messages->nombre(), 1);
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbCritical));
        QVERIFY2(m_messages->dernier().texte.contains(QStringLiteral("absent.rpt")),
                 qPrintable(m_messages->dernier().texte));
        // The engine's own text is shown, without the "Erreur N°" heading.
        QVERIFY(!m_messages->dernier().texte.startsWith(QStringLiteral("Erreur N°")));
        // The window has to stay usable, since the next attempts are made from it.
        QVERIFY(f->isVisible() && f->Commande2->isEnabled());

        m_messages->effacer();
        f->mois->setTexte(QStringLiteral("Mars"));
        f->Commande2->click();
        // The full list is compared: the refusal is the one message, so no printing was tried with
        // the missing template, which would have added its own.
        QCOMPARE(m_messages->textes(), QStringList{"Date de sélection incorrecte"});

        m_messages->effacer();
        // Just the settings file is rewritten; parametres() would also reset the global state
        // under the open window. The delivered template is taken up by the activation that
        // follows.
        ecrireParametres(QStringLiteral("MENSUEL"));
        f->activer();
        // Picked again, as the field last held the refused "Mars".
        choisir(f->mois, QStringLiteral("Mars 2024"));
        f->Commande2->click();
        QVERIFY(QFile::exists(f->edition().fichierProduit()));
    }

    // The preview of the modal printing window takes input (it is the window's own) and closes
    // with it.
    void editionApercu()
    {
        parametres(QStringLiteral("MENSUEL"));
        auto f = ouvrirEdition();
        f->setWindowModality(Qt::ApplicationModal);
        // Qt applies a change of modality when a window is shown, so one already visible must be
        // hidden and shown again.
        f->hide();
        f->show();
        QTRY_COMPARE(QApplication::activeModalWidget(), f.get());
        choisir(f->mois, QStringLiteral("Mars 2024"));
        f->Commande1->click();
        // QPointer turns null when the widget is destroyed, which lets the last check see it go.
        QPointer<QWidget> apercu = f->edition().dernierApercu();
        QVERIFY2(apercu, qPrintable(m_messages->textes().join('|')));
        QVERIFY(apercu->isVisible() && apercu->isWindow());
        // Being a child of the modal window is what keeps the preview from being blocked by it: Qt
        // blocks the other windows, not the modal one's own children. It also makes the preview
        // disappear with its parent.
        QCOMPARE(apercu->parentWidget(), f.get());
        QCOMPARE(apercu->windowTitle(), QStringLiteral("Edition temps passés"));
        f.reset();
        QVERIFY(apercu.isNull());
    }

    // The weekly sheet's menu opens both windows by name, the name handed over to the printing.
    void menus()
    {
        parametres(QStringLiteral("HEBDO"));
        etat().DateCourante = QStringLiteral("04/03/2024");
        // Emptied before registering, so that the menus find the windows registered here and
        // nothing older.
        registre::vider();
        enregistrerFenetresVestrane();
        hebdo feuille;
        // The sheet lives on the stack; deletion on close would free memory that was never
        // allocated on its own.
        feuille.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(feuille.charger());
        feuille.show();
        QStringList vus;
        QPoint place;
        // Queues a visit to the open windows for the next turn of the event loop. It is called
        // before the menu action, because the action does not return while the window it opened is
        // up. What the visit needs is noted before close().
        auto fermer = [&] {
            QTimer::singleShot(0, [&] {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *e = qobject_cast<Eedrappo *>(w); e && e->isVisible()) {
                        vus << w->objectName() + ":" + e->Etiquette1->text() + ":" +
                                   e->critere->text();
                        place = w->pos();
                        w->close();
                    } else if (qobject_cast<Rhebdos *>(w) && w->isVisible()) {
                        vus << w->objectName();
                        w->close();
                    }
                }
            });
        };
        // The order of the names fixes the order in `vus`: the printing first, then the query.
        for (const char *nom : {"mEdition", "mRequetes"}) {
            QAction *a = feuille.action(QString::fromLatin1(nom));
            QVERIFY(a && a->isEnabled());
            fermer();
            a->trigger();
        }
        QCOMPARE(vus.size(), 2);
        QVERIFY2(vus.at(0).startsWith("Eedrappo:") && vus.at(0).endsWith(":&Semaine du Lundi"),
                 qPrintable(vus.at(0)));
        QCOMPARE(vus.at(1), QStringLiteral("Rhebdos"));
        // The printing window is placed at a fixed position given in twips, converted to pixels by
        // the same function as in the check.
        QCOMPARE(place, QPoint(plat::twips(1740), plat::twips(1125)));
    }

    // The sheet's printing and export are opened on the individual the sheet shows (first name,
    // name and company), not on what an earlier window left in the hand-over; from the sheet of
    // another individual, on that one.
    void menusSurLIndividuDeLaFeuille()
    {
        parametres(QStringLiteral("HEBDO")); // leaves "Pierre MARTIN " / "DURAND" handed over
        // A value belonging to no individual of the test, so that a company left over from before
        // would show in the results.
        etat().ExprSelection = QStringLiteral("AUTRE");
        etat().DateCourante = QStringLiteral("04/03/2024");
        registre::vider();
        enregistrerFenetresVestrane();
        // Shared ownership lets the pilot and the queued visit keep the list alive for as long as
        // they may run.
        auto vus = std::make_shared<QStringList>();
        // The export is a dialog and is answered here; the printing window is caught by the timer
        // further down. Both note the company while their window is open, that is, as it was
        // handed over.
        plat::PiloteModal pilote([vus](QDialog *d) {
            if (auto *x = qobject_cast<Export *>(d))
                *vus << QStringLiteral("Export:") + x->Etiquette1->text() + QLatin1Char(':') +
                            etat().ExprSelection;
            d->reject();
        });
        // The timer is set before the printing is opened, since that call returns after the window
        // is closed. The export follows and is met by the pilot.
        auto essayer = [vus](hebdo &feuille) {
            QTimer::singleShot(0, [vus] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *e = qobject_cast<Eedrappo *>(w); e && e->isVisible()) {
                        *vus << QStringLiteral("Eedrappo:") + e->Etiquette1->text() +
                                    QLatin1Char(':') + etat().ExprSelection;
                        w->close();
                    }
            });
            feuille.action(QStringLiteral("mEdition"))->trigger();
            feuille.action(QStringLiteral("mExport"))->trigger();
        };
        {
            hebdo feuille;
            feuille.setAttribute(Qt::WA_DeleteOnClose, false);
            QVERIFY(feuille.charger());
            feuille.show();
            essayer(feuille);
        }
        // The individual of the weekly settings is CPETIT, so the name and company come from that
        // row of individus, not from "Pierre MARTIN " and "AUTRE" left in the state.
        QCOMPARE(*vus, (QStringList{"Eedrappo:Claire Petit:DURAND", "Export:Claire Petit:DURAND"}));
        vus->clear();
        // Both individuals started in DURAND. Moving this one to another company makes a company
        // kept from the first sheet visible.
        m_b.executerModif(
            QStringLiteral("UPDATE individus SET societe = 'LUMIERE' WHERE individu = 'PMARTIN'"));
        // Set before the second sheet is loaded, as charger() is where it takes up its individual.
        etat().IndividuCourant = QStringLiteral("PMARTIN");
        hebdo autre;
        autre.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(autre.charger());
        autre.show();
        essayer(autre);
        QCOMPARE(*vus,
                 (QStringList{"Eedrappo:Pierre Martin:LUMIERE", "Export:Pierre Martin:LUMIERE"}));
        // The hand-over now holds the name as the table spells it, with no trailing blank, and it
        // stays there after the windows are closed.
        QCOMPARE(etat().ExprRequete, QStringLiteral("Pierre Martin"));
    }
};

// Supplies main() with a QApplication, which widgets require. The .moc file is included below
// because a class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(tst_tempspasses)
#include "tst_tempspasses.moc"

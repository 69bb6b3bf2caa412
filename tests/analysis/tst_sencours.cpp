// The work-in-progress export window as a user drives it: the levels and codes chosen, the
// bytes of the file written, the spreadsheet started with its formatting macro, the choice of
// rows and columns, and the refusals and failures on the way.
#include "analysis/rencours.h"
#include "analysis/sencours.h"
#include "fenetres/cadreexport.h"
#include "firme.h"
#include "support/fixturefiches.h"
#include "support/support.h"
#include "platform/ui/listesfichiers.h"
#include "platform/values/horloge.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A file that cannot be opened gives the text "<absent>", so a comparison tells a missing file
// from an empty one.
QByteArray lire(const QString &chemin)
{
    // The file is opened without text mode, so the CR LF pairs reach the comparison as they were
    // written.
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// The lines of an expected file, each with its CR LF, in the file's code page.
QByteArray lignes(const QStringList &l)
{
    // The join puts CR LF only between lines, so the last one is added by hand. A list of one
    // title line still gives one full line, as the export of a client without rows expects.
    return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

} // namespace

// Drives the real window through its own widgets and checks the file, the message boxes and the
// shared state. That state, reached by etat(), outlives each window, so init() sets it again
// before every test and data row, and a test that needs another value must set it before it opens
// the window.
class TstSencours : public QObject
{
    Q_OBJECT
    FixtureFiches m_fx;
    QTemporaryDir m_dir;
    QString m_export;

    // Writes the settings file with this macro name and points the shared state at it. A window
    // already open takes no notice until activer() is called, which formatage() relies on.
    void reglages(const QByteArray &formatage)
    {
        etat().FichierIni =
            support::ecrireFichier(m_dir.path(), QStringLiteral("KALVERO.INI"),
                                   "[Logiciels]\r\nFormatage=" + formatage + "\r\n");
    }
    // The export folder is set after the window has opened, so that each file written lands in
    // this test's own folder. The caller owns the window, which is destroyed when the test ends or
    // the pointer is given another.
    std::unique_ptr<sencours> ouvrir()
    {
        auto f = FixtureFiches::ouvrir<sencours>();
        f->cadre->setDossier(m_export);
        return f;
    }
    // The name may come with or without its extension: with "*.XLS" set, both "ENCOURS" and
    // "ENCOURS.XLS" write ENCOURS.XLS. A click on a disabled button does nothing in Qt, so a code
    // must have been chosen first.
    void exporter(sencours &f, const QString &nom)
    {
        FixtureFiches::taper(f.cadre->NomFic, nom);
        f.cadre->Commande1->click();
    }
    // The message shows the full path in capitals, so the caller passes the whole path and not the
    // bare name: a path ending in /SOC.txt is announced as ending in /SOC.TXT.
    QString fichierFin(const QString &nom) const
    {
        return QStringLiteral("Constitution du fichier\n") + nom.toUpper() +
               QStringLiteral("\n\tterminée !");
    }

private slots:
    void init()
    {
        QVERIFY(m_fx.preparer());
        Etat &e = etat();
        e.AutEuros = QStringLiteral("OUI");
        e.AutProjet = QStringLiteral("OUI");
        e.Monnaie = QStringLiteral("FRANC");
        e.Natures = firme::Natures;
        e.ExtensionExport = QStringLiteral("*.txt");
        // As the main window sets them at start-up.
        e.EncoursEvnt = {true, true, true};
        // Eight of the twelve flags are on, at 0, 4 and 6 to 11, which gives the eight titles from
        // Date to Lettre that projetFormate() expects. Position 2 is the project's title and 11
        // the letter, both switched in selection().
        e.EncoursColonnes = {true, false, false, false, true, false,
                             true, true,  true,  true,  true, true};
        // The day is fixed before any window opens because the period proposed is taken from it:
        // 15 March 2024 gives 01/01/2024 to 31/12/2024.
        plat::fixerAujourdhui(QDate(2024, 3, 15));
        // The counter is static so that each test and each data row gets a new folder: export1,
        // export2 and so on. Without it a file left by an earlier test would bring an overwrite
        // question, and refus() could not check that the folder is empty.
        static int n = 0;
        m_export = m_dir.filePath(QStringLiteral("export%1").arg(++n));
        QDir().mkpath(m_export);
        reglages("FORMAT.XLM");
        m_fx.executer("INSERT INTO societes (societe, raison_soc) VALUES ('DURAND', 'Cabinet "
                      "Durand'), ('AUTRE', 'Autre')");
        // Two clients belong to DURAND and one to AUTRE, so choosing a client or a project must
        // also find the right company.
        m_fx.executer("INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES ('DUPONTSA', "
                      "'DURAND', 'Dupont SA'), "
                      "('MARTIN', 'DURAND', 'Martin'), ('LOIN', 'AUTRE', 'Loin')");
        // MARPRO has no title, no budget and a closed status, and its one row of time must still
        // be exported at the client level.
        m_fx.executer(
            "INSERT INTO projets (projet, donneur, intitule, budget, budget_Euro, statut) VALUES "
            "('DUPCAC', 'DUPONTSA', 'Commissariat', 50000, 7622.45, NULL), "
            "('MARPRO', 'MARTIN', NULL, NULL, NULL, 'Clos')");
        // PMARTIN belongs to AUTRE but works on a project of DURAND, which is what separates the
        // treatment of time from that of disbursements.
        m_fx.executer("INSERT INTO individus (individu, societe, nom) VALUES ('JDURAND', 'DURAND', "
                      "'Durand'), "
                      "('PMARTIN', 'AUTRE', 'Martin')");
        // FHON has a label and is written with its sign reversed, 1500 becoming -1 500,00. FDEB
        // has no label, so its code appears in the Type column, and its 40 keeps its sign.
        m_fx.executer(
            "INSERT INTO typop (type_operation, libelle_typop, nature, ajoute) VALUES "
            "('FHON', 'Facture honoraires', 'Honoraires', 0), ('FDEB', NULL, 'Débours', -1)");
        // The letters cover three cases: NULL and a single blank both count as unmatched, and 'A'
        // as matched. The April row lies on the other client's project and outside the period used
        // at the company level.
        m_fx.executer("INSERT INTO travailler (individu, date_travail, projet, temps_travail, "
                      "tarif_travail, tarif_euro, "
                      "montant_travail, Mnt_Euro, lettrage) VALUES "
                      "('JDURAND', '2024-03-05', 'DUPCAC', 7.5, 450, 68.60, 3375, 514.50, NULL), "
                      "('JDURAND', '2024-03-06', 'DUPCAC', 1, 450, 68.60, 450, 68.60, 'A'), "
                      "('PMARTIN', '2024-03-07', 'DUPCAC', 2, 450, 68.60, 900, 137.20, ' '), "
                      "('JDURAND', '2024-04-02', 'MARPRO', 1, 450, 68.60, 450, 68.60, NULL)");
        m_fx.executer("INSERT INTO debourser (individu, date_debours, projet, montant_debours, "
                      "debours_euro, lettrage) VALUES "
                      "('JDURAND', '2024-03-08', 'DUPCAC', 120, 18.29, NULL), "
                      "('PMARTIN', '2024-03-09', 'DUPCAC', 80, 12.20, NULL)");
        // The second row differs from the first by its company, AUTRE, and must not reach any
        // export of DUPCAC. The third carries the letter B and appears only when matched rows are
        // asked for.
        m_fx.executer(
            "INSERT INTO operations (societe, projet, type_operation, date_operation, "
            "mnt_operation, Mnt_Euro, "
            "lettrage) VALUES ('DURAND', 'DUPCAC', 'FHON', '2024-03-29', 1500, 228.67, NULL), "
            "('AUTRE', 'DUPCAC', 'FHON', '2024-03-29', 700, 106.71, NULL), "
            "('DURAND', 'DUPCAC', 'FDEB', '2024-03-30', 40, 6.10, 'B')");
    }
    void cleanup() { m_fx.finir(); }

    // The project level with the formatting block, started in the spreadsheet: the title block,
    // the unmatched rows (another company's individual: his time kept, his disbursement not; the
    // other company's operation not), and the program given the file and the formatting macro.
    void projetFormate()
    {
        const QString trace = m_dir.filePath(QStringLiteral("arguments"));
        // The folder is shared by the run, so an old trace is removed first; otherwise the wait
        // below would end at once on stale arguments.
        QFile::remove(trace);
        etat().Tableur = support::ecrireFichier(
            m_dir.path(), QStringLiteral("tableur"),
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + trace.toUtf8() +
                ".tmp\"\n"
                "mv \"" +
                trace.toUtf8() + ".tmp\" \"" + trace.toUtf8() + "\"\n");
        // The script must be executable or the system would refuse to start it.
        QFile(etat().Tableur).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        etat().ExtensionExport = QStringLiteral("*.XLS");
        auto f = ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Encours préparation de facture"));
        QVERIFY(f->Option[0]->isChecked());
        QVERIFY(f->cadre->Coche1->isChecked() && f->cadre->Coche2->isChecked() &&
                f->Coche3->isChecked());
        QVERIFY(!f->cadre->Commande1->isEnabled());
        QVERIFY(!f->Periode->isEnabled());
        QCOMPARE(f->Du->text(), QStringLiteral("01/01/2024"));
        QCOMPARE(f->Au->text(), QStringLiteral("31/12/2024"));
        // The dates are filled in from the start but stay locked until "Toutes" is clicked.
        QVERIFY(!f->Du->isEnabled());
        QVERIFY(FixtureFiches::sansNom(f.get()).isEmpty());

        // One choice fills the whole chain: the project gives its title and its client, and the
        // client gives the company.
        QVERIFY(FixtureFiches::choisir(f->ListeProjet, QStringLiteral("DUPCAC")));
        QVERIFY(f->cadre->Commande1->isEnabled());
        QVERIFY(f->Periode->isEnabled());
        QCOMPARE(f->IntituleProjet->text(), QStringLiteral("Commissariat"));
        QCOMPARE(f->CodeDonneur->text(), QStringLiteral("DUPONTSA"));
        QCOMPARE(f->NomDonneur->text(), QStringLiteral("Dupont SA"));
        QCOMPARE(f->CodeSociete->text(), QStringLiteral("DURAND"));
        QCOMPARE(f->NomSociete->text(), QStringLiteral("Cabinet Durand"));
        exporter(*f, QStringLiteral("ENCOURS"));

        const QString fichier = m_export + QStringLiteral("/ENCOURS.XLS");
        // The row of 6 March is left out because of its letter A. Empty cells hold one blank and
        // each row ends with a tab, unlike the titles. An amount below a thousand keeps the blank
        // of the thousands separator, hence " 450,00" beside "3 375,00".
        QCOMPARE(lire(fichier), lignes({
                                    "Société : DURAND\t\t\t\t\tProjet : DUPCAC",
                                    "",
                                    "Encours préparation de facture",
                                    "",
                                    "Date\tIndividu\tType\tTemps\tTaux Francs\tHonoraires "
                                    "Francs\tAutres Francs\tLettre",
                                    "05/03/2024\tJDURAND\tTemps\t7,5\t 450,00\t3 375,00\t \t \t",
                                    "07/03/2024\tPMARTIN\tTemps\t2\t 450,00\t 900,00\t \t \t",
                                    "08/03/2024\tJDURAND\tDébours\t \t \t \t 120,00\t \t",
                                    "29/03/2024\t \tFacture honoraires\t \t \t-1 500,00\t \t \t",
                                }));
        // The program runs on its own after the click returns, so the test polls for up to ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(trace), 10000);
        // With no macro sheet beside the file, the name from the settings is completed with the
        // current folder.
        QCOMPARE(lire(trace),
                 (fichier + '\n' + QDir::currentPath() + QStringLiteral("/FORMAT.XLM\n")).toUtf8());
        // When the spreadsheet is started, no box announces the end of the export, unlike in
        // societePeriodeLesDeux().
        QVERIFY(m_fx.messages().vide());
        QCOMPARE(etat().ProjetCourant, QStringLiteral("DUPCAC"));
        QVERIFY(!f->cadre->Panel->isVisible());
        QVERIFY(!f->PanelDonneur->isVisible());

        // The macro sheet beside the file comes first; without the formatting box, none at all.
        support::ecrireFichier(m_export, QStringLiteral("ENCOURS.xlm"), "macro");
        for (bool formate : {true, false}) {
            // Removed in each round, since the trace of the round before would satisfy the wait.
            QFile::remove(trace);
            f->Coche3->setChecked(formate);
            // The file exists from the export before, so the answer to the overwrite question must
            // be ready before the click.
            m_fx.messages().repondre(plat::vbYes);
            exporter(*f, QStringLiteral("ENCOURS.XLS"));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(trace), 10000);
            QCOMPARE(lire(trace),
                     (fichier + '\n' +
                      (formate ? m_export + QStringLiteral("/ENCOURS.xlm\n") : QString()))
                         .toUtf8());
            // The formatted file starts with the company line, the plain one with the titles. Only
            // "Soci" is compared, which avoids the accented letters and their code page.
            QCOMPARE(lire(fichier).startsWith("Soci"), formate);
        }
    }

    // The company level in both currencies over a period: every line starts with the client
    // code, matched rows are written with their letter, rows outside the period are not, and a
    // disbursement's fee column is two blanks.
    void societePeriodeLesDeux()
    {
        auto f = ouvrir();
        f->Option[2]->click();
        QVERIFY(!f->ListeProjet->isVisible());
        QVERIFY(!f->ListeDonneur->isVisible());
        QVERIFY(f->ListeSociete->isVisible());
        QVERIFY(!f->cadre->Commande1->isEnabled());
        QVERIFY(FixtureFiches::choisir(f->ListeSociete, QStringLiteral("DURAND")));
        QCOMPARE(f->NomSociete->text(), QStringLiteral("Cabinet Durand"));
        // This choice doubles the rate, fee and other-amount columns, francs first and then euros,
        // which brings the titles to twelve.
        f->Voir[2]->click();
        // Clearing one of the two frame boxes unticks and locks the formatting, so the file has no
        // title block.
        f->cadre->Coche1->click();
        QVERIFY(!f->Coche3->isChecked());
        QVERIFY(!f->Coche3->isEnabled());
        // This click unlocks the two dates and also brings in the matched rows, which the exports
        // made without it leave out.
        f->Toutes->click();
        QVERIFY(f->Du->isEnabled());
        // Both bounds are included: the rows of 5 and 30 March are written, and the one of 2 April
        // is not.
        FixtureFiches::taper(f->Du, QStringLiteral("05/03/2024"));
        FixtureFiches::taper(f->Au, QStringLiteral("30/03/2024"));
        exporter(*f, QStringLiteral("SOC"));
        const QString fichier = m_export + QStringLiteral("/SOC.txt");
        QCOMPARE(m_fx.messages().textes(), QStringList{fichierFin(fichier)});
        // A negative amount below a thousand keeps the separator's blank after its sign, as in "-
        // 228,67". The disbursement of 8 March has five blank cells, for the time, two rates and
        // two fees, before its 120,00.
        QCOMPARE(lire(fichier),
                 lignes({
                     "Donneur d'ordres\tDate\tProjet\tType\tTemps\tTaux Francs\tTaux "
                     "Euros\tHonoraires Francs\tHonoraires Euros\t"
                     "Autres Francs\tAutres Euros\tLettre",
                     "DUPONTSA\t05/03/2024\tDUPCAC\tTemps\t7,5\t 450,00\t 68,60\t3 375,00\t "
                     "514,50\t \t \t \t",
                     "DUPONTSA\t06/03/2024\tDUPCAC\tTemps\t1\t 450,00\t 68,60\t 450,00\t 68,60\t "
                     "\t \tA\t",
                     "DUPONTSA\t07/03/2024\tDUPCAC\tTemps\t2\t 450,00\t 68,60\t 900,00\t 137,20\t "
                     "\t \t \t",
                     "DUPONTSA\t08/03/2024\tDUPCAC\tDébours\t \t \t \t \t \t 120,00\t 18,29\t \t",
                     "DUPONTSA\t29/03/2024\tDUPCAC\tFacture honoraires\t \t \t \t-1 500,00\t- "
                     "228,67\t \t \t \t",
                     "DUPONTSA\t30/03/2024\tDUPCAC\tFDEB\t \t \t \t \t \t 40,00\t 6,10\tB\t",
                 }));
        QVERIFY(!f->PanelDonneur->isVisible());
        // The level's columns stay for the next opening.
        QVERIFY(etat().EncoursColonnes[encours::CProjet]);
        // Choosing the level changed the shared flags themselves: the project column replaces the
        // individual one, since a company's rows span several projects.
        QVERIFY(!etat().EncoursColonnes[encours::CIndividu]);
    }

    // Without projects the client level comes first, the project row is gone; a client's closed
    // project is written too; a client deleted meanwhile leaves the titles alone.
    void donneurSansProjets()
    {
        etat().AutProjet = QStringLiteral("non");
        auto f = ouvrir();
        QVERIFY(f->Option[1]->isChecked());
        // isVisibleTo() asks whether the widget would show with its window, so the answer does not
        // depend on the window being on screen.
        QVERIFY(!f->Option[0]->isVisibleTo(f.get()));
        QVERIFY(!f->ListeProjet->isVisibleTo(f.get()));
        QCOMPARE(f->ListeProjet->count(), 0);
        QVERIFY(f->ListeDonneur->isVisibleTo(f.get()));
        QVERIFY(FixtureFiches::choisir(f->ListeDonneur, QStringLiteral("MARTIN")));
        QCOMPARE(f->CodeSociete->text(), QStringLiteral("DURAND"));
        f->cadre->Coche1->setChecked(false);
        exporter(*f, QStringLiteral("DON"));
        QCOMPARE(
            lire(m_export + QStringLiteral("/DON.txt")),
            lignes(
                {"Date\tProjet\tType\tTemps\tTaux Francs\tHonoraires Francs\tAutres Francs\tLettre",
                 "02/04/2024\tMARPRO\tTemps\t1\t 450,00\t 450,00\t \t \t"}));
        // The client goes after being chosen, so the window still holds a code that the database
        // no longer knows. The export then succeeds and replaces the former file with the titles
        // alone, whereas a failure, as in echec(), keeps it.
        m_fx.executer("DELETE FROM donneurs WHERE donneur = 'MARTIN'");
        m_fx.messages().repondre(plat::vbYes);
        exporter(*f, QStringLiteral("DON"));
        QCOMPARE(lire(m_export + QStringLiteral("/DON.txt")),
                 lignes({"Date\tProjet\tType\tTemps\tTaux Francs\tHonoraires Francs\tAutres "
                         "Francs\tLettre"}));
    }

    // A level chosen empties the codes and turns the export off; at the company level a firm of
    // one company has it chosen at once.
    void niveaux()
    {
        // The deletion comes before the window opens, so that its company list holds a single
        // entry.
        m_fx.executer("DELETE FROM societes WHERE societe = 'AUTRE'");
        auto f = ouvrir();
        QVERIFY(FixtureFiches::choisir(f->ListeProjet, QStringLiteral("DUPCAC")));
        f->Option[1]->click();
        QVERIFY(f->ListeDonneur->texte().isEmpty());
        QVERIFY(f->CodeSociete->text().isEmpty());
        QVERIFY(!f->cadre->Commande1->isEnabled());
        QVERIFY(!f->ListeProjet->isVisible());
        f->Option[2]->click();
        QCOMPARE(f->CodeSociete->text(), QStringLiteral("DURAND"));
        QCOMPARE(f->ListeSociete->texte(), QStringLiteral("DURAND"));
        QVERIFY(f->cadre->Commande1->isEnabled());
        // Going back to the project level restores its columns, so the flags follow the last level
        // chosen and not only the first.
        f->Option[0]->click();
        QVERIFY(etat().EncoursColonnes[encours::CIndividu]);
        QVERIFY(!etat().EncoursColonnes[encours::CProjet]);
    }

    // The firm's own words name the levels, the labels and the title block; without a
    // spreadsheet program the file is complete and the start fails with the error box.
    void termesPropres()
    {
        // The words are numbered company, project, client, while the level buttons run project,
        // client, company. Button 0 therefore takes word 2, button 1 word 3 and button 2 word 1.
        Etat &e = etat();
        e.TermesPerso = true;
        e.Termes[1] = QStringLiteral("Cabinet");
        e.Termes[2] = QStringLiteral("Dossier");
        e.Termes[3] = QStringLiteral("Client");
        auto f = ouvrir();
        QCOMPARE(f->Option[0]->text(), QStringLiteral("&Dossier"));
        QCOMPARE(f->Option[1]->text(), QStringLiteral("&Client"));
        QCOMPARE(f->Option[2]->text(), QStringLiteral("&Cabinet"));
        QCOMPARE(f->Etiquette[0]->text(), QStringLiteral(" Dossier :"));
        QCOMPARE(f->Etiquette[2]->text(), QStringLiteral(" Cabinet :"));
        f->Option[1]->click();
        QVERIFY(FixtureFiches::choisir(f->ListeDonneur, QStringLiteral("DUPONTSA")));
        exporter(*f, QStringLiteral("CLI"));
        QCOMPARE(m_fx.messages().nombre(), 1);
        QCOMPARE(m_fx.messages().dernier().icone(), int(plat::vbCritical));
        // The error text starts with its number between blanks, and that is all the test compares
        // of it.
        QVERIFY(m_fx.messages().dernier().texte.startsWith(QStringLiteral(" 53 ")));
        // Splitting on the line feed leaves the carriage return at the end of each line, hence the
        // \r in the expected texts. The final line end adds one empty element to the count.
        const QList<QByteArray> l = lire(m_export + QStringLiteral("/CLI.txt")).split('\n');
        QCOMPARE(l.at(0), QByteArray("Cabinet : DURAND\t\t\t\t\tClient : DUPONTSA\r"));
        QCOMPARE(l.at(4), QByteArray("Date\tDossier\tType\tTemps\tTaux Francs\tHonoraires "
                                     "Francs\tAutres Francs\tLettre\r"));
        // The four rows are those of 5, 7, 8 and 29 March: the matched ones stay out because
        // "Toutes" was not clicked.
        QCOMPARE(l.size(), 10); // the block, the titles, four rows and the last line end
    }

    // With [Params] Retour "OUI", Enter presses "&Valider" once a code is chosen, except in the
    // folder list; choosing a level takes it away.
    void toucheRetour()
    {
        etat().ToucheRetour = QStringLiteral("OUI");
        auto f = ouvrir();
        // Qt gives the keyboard focus only within the active window, and the default button
        // checked below depends on where the focus is.
        QApplication::setActiveWindow(f.get());
        QCOMPARE(f->boutonDefaut(), nullptr);
        QVERIFY(FixtureFiches::choisir(f->ListeProjet, QStringLiteral("DUPCAC")));
        QCOMPARE(f->boutonDefaut(), f->cadre->Commande1);
        f->cadre->ListeRep->setFocus();
        QCOMPARE(f->boutonDefaut(), nullptr);
        f->cadre->NomFic->setFocus();
        QCOMPARE(f->boutonDefaut(), f->cadre->Commande1);
        // The new level empties the code, so Enter must no longer start an export.
        f->Option[2]->click();
        QCOMPARE(f->boutonDefaut(), nullptr);
    }

    // "Formatage tableau" follows the two frame boxes, and is hidden without a formatting macro.
    void formatage_data()
    {
        QTest::addColumn<QByteArray>("macro");
        QTest::addColumn<bool>("montre");
        QTest::newRow("macro") << QByteArray("FORMAT.XLM") << true;
        // An empty name, blanks alone and "none" in any mix of capitals all mean that there is no
        // macro.
        QTest::newRow("vide") << QByteArray("") << false;
        QTest::newRow("blancs") << QByteArray("   ") << false;
        QTest::newRow("none") << QByteArray("NoNe") << false;
    }
    void formatage()
    {
        QFETCH(QByteArray, macro);
        QFETCH(bool, montre);
        reglages(macro);
        auto f = ouvrir();
        QCOMPARE(f->Coche3->isVisibleTo(f.get()), montre);
        QCOMPARE(f->Coche3->isChecked(), montre);
        // Each box is cleared in turn. With the second back on but the first off, the formatting
        // stays locked, so both are needed, whatever the order of the clicks.
        f->cadre->Coche2->click();
        QVERIFY(!f->Coche3->isChecked());
        QVERIFY(!f->Coche3->isEnabled());
        f->cadre->Coche1->click();
        f->cadre->Coche2->click();
        QVERIFY(!f->Coche3->isEnabled());
        f->cadre->Coche1->click();
        QVERIFY(f->Coche3->isEnabled());
        // Once both boxes are back, the tick returns by itself, but only where a macro is set; in
        // the other rows the box is enabled yet hidden and unticked.
        QCOMPARE(f->Coche3->isChecked(), montre);
        // Read again at each activation: once gone, it stays hidden until the window is reopened.
        reglages("FORMAT.XLM");
        f->activer();
        QCOMPARE(f->Coche3->isVisibleTo(f.get()), montre);
    }

    // Refused before any file is touched.
    void refus_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("du");
        QTest::addColumn<QString>("au");
        QTest::addColumn<QString>("message");
        const QString date = QStringLiteral("La date doit être au format jj/mm/aaaa !");
        // Only the name is at fault here, since both dates are valid, so the single message
        // expected must be the one about the name.
        QTest::newRow("sans nom") << ""
                                  << "01/03/2024"
                                  << "31/03/2024"
                                  << "Vous devez donner un nom de fichier";
        // The shape is right but the day does not exist, so a check of the digits and slashes
        // alone would let it through.
        QTest::newRow("31 février") << "X"
                                    << "31/02/2024"
                                    << "31/03/2024" << date;
        // Read month first, this would be 13 January; the refusal shows that day and month are not
        // swapped to make a date fit.
        QTest::newRow("mois 13") << "X"
                                 << "01/03/2024"
                                 << "01/13/2024" << date;
        QTest::newRow("texte") << "X"
                               << "mars"
                               << "31/03/2024" << date;
    }
    void refus()
    {
        QFETCH(QString, nom);
        QFETCH(QString, du);
        QFETCH(QString, au);
        QFETCH(QString, message);
        auto f = ouvrir();
        QVERIFY(FixtureFiches::choisir(f->ListeProjet, QStringLiteral("DUPCAC")));
        // The period must be in use for its dates to be typed in and checked.
        f->Toutes->click();
        FixtureFiches::taper(f->Du, du);
        FixtureFiches::taper(f->Au, au);
        exporter(*f, nom);
        QCOMPARE(m_fx.messages().textes(), QStringList{message});
        QCOMPARE(m_fx.messages().dernier().icone(), int(plat::vbExclamation));
        // The folder was new at the start of the test, so any file in it would come from the
        // refused export.
        QVERIFY(QDir(m_export).entryList(QDir::Files).isEmpty());
    }

    // The choice of rows and columns: read from the shared state, written back by "&Valider"
    // only, and used by the next export.
    void selection()
    {
        auto f = ouvrir();
        QVERIFY(!f->Selection->isVisibleTo(f.get()));
        etat().EncoursPerso = QStringLiteral("Oui");
        // The setting takes effect on a newly opened window. The new one is built before the
        // assignment destroys the old one.
        f = ouvrir();
        QVERIFY(f->Selection->isVisibleTo(f.get()));
        QVERIFY(!f->Selection->isEnabled());
        QVERIFY(FixtureFiches::choisir(f->ListeProjet, QStringLiteral("DUPCAC")));
        // A copy taken after the project is chosen, since choosing a level may itself change the
        // flags.
        const auto avant = etat().EncoursColonnes;
        // Giving up comes first: it leaves the state as it was, so the second round finds the same
        // boxes ticked. In the other order the first checks on the boxes would fail.
        for (bool valider : {false, true}) {
            // The pilot must be in place before the click on "Selection", because the dialog is
            // modal and the click returns only once it is closed.
            plat::PiloteModal pilote([valider](QDialog *d) {
                auto *r = qobject_cast<rencours *>(d);
                QVERIFY(r);
                QCOMPARE(r->windowTitle(), QStringLiteral("Sélection Encours"));
                // Without a close button in the title bar, the dialog is left by one of its two
                // buttons, so each round has a clear outcome.
                QVERIFY(!(r->windowFlags() & Qt::WindowCloseButtonHint));
                QCOMPARE(r->Coche[9]->text(), QStringLiteral("Montant Honoraires"));
                QCOMPARE(r->Coche[10]->text(), QStringLiteral("Montant Débours   "));
                QVERIFY(r->Evnt[1]->isChecked());
                QVERIFY(r->Coche[4]->isChecked());
                QVERIFY(!r->Coche[2]->isChecked());
                r->Evnt[1]->click();   // no disbursements
                r->Coche[2]->click();  // the project's title
                r->Coche[11]->click(); // no letter
                (valider ? r->Valider : r->Abandon)->click();
            });
            f->Selection->click();
            QCOMPARE(pilote.nombreOuverts(), 1);
            QCOMPARE(etat().EncoursEvnt[1], !valider);
            QCOMPARE(etat().EncoursColonnes == avant, !valider);
        }
        f->cadre->Coche1->setChecked(false);
        exporter(*f, QStringLiteral("SEL"));
        // The disbursement of 8 March is gone though its amount column remains, because rows and
        // columns are chosen apart. With the letter off, the title line ends with a tab.
        QCOMPARE(lire(m_export + QStringLiteral("/SEL.txt")),
                 lignes({
                     "Date\tIntitulé\tIndividu\tType\tTemps\tTaux Francs\tHonoraires "
                     "Francs\tAutres Francs\t",
                     "05/03/2024\tCommissariat\tJDURAND\tTemps\t7,5\t 450,00\t3 375,00\t \t",
                     "07/03/2024\tCommissariat\tPMARTIN\tTemps\t2\t 450,00\t 900,00\t \t",
                     "29/03/2024\tCommissariat\t \tFacture honoraires\t \t \t-1 500,00\t \t",
                 }));
    }

    // A database failure while the rows are written: the error box, the former file whole,
    // both bars hidden.
    void echec()
    {
        // The former file must exist before the export, both to bring the overwrite question and
        // to show afterwards that it was kept.
        support::ecrireFichier(m_export, QStringLiteral("SOC.txt"), "ancien");
        auto f = ouvrir();
        f->Option[2]->click();
        QVERIFY(FixtureFiches::choisir(f->ListeSociete, QStringLiteral("DURAND")));
        f->cadre->Coche1->setChecked(false);
        // The table is dropped once the window is open and the company chosen, so the failure
        // strikes during the export and not while the lists are filled.
        m_fx.executer("DROP TABLE debourser");
        m_fx.messages().repondre(plat::vbYes);
        exporter(*f, QStringLiteral("SOC"));
        // The first message is the overwrite question, answered yes, and the second the error; no
        // end message follows.
        QCOMPARE(m_fx.messages().nombre(), 2);
        QCOMPARE(m_fx.messages().dernier().icone(), int(plat::vbCritical));
        QVERIFY(m_fx.messages().dernier().texte.startsWith(QLatin1Char(' ')));
        QCOMPARE(lire(m_export + QStringLiteral("/SOC.txt")), QByteArray("ancien"));
        QVERIFY(!f->cadre->Panel->isVisible());
        QVERIFY(!f->PanelDonneur->isVisible());
    }
};

// Creates the application object the widgets need and runs each private slot between init() and
// cleanup(). The .moc file is included below because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_MAIN(TstSencours)
#include "tst_sencours.moc"

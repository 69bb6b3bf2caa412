// The query windows as a user drives them: the export written (bytes against hand-made golden
// files), the query files saved and opened, the questions and refusals on the way.
#include "analysis/rdebours.h"
#include "analysis/roperati.h"
#include "analysis/rrfactur.h"
#include "analysis/rtemps.h"
#include "commun/etat.h"
#include "fenetres/rexpr.h"
#include "platform/db/base.h"
#include "platform/files/fichiers.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "support/basetest.h"
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include "platform/ui/listesfichiers.h"
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives "<absent>" rather than an empty array, so a comparison tells
// an export never written from one written empty.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// The bytes go out as given, with no text mode, so CRLF and code page characters reach the disk
// unchanged. The file is closed on return, ready for the window under test to open. A failed
// QVERIFY here marks the test as failed but only leaves this helper; the calling test goes on.
void ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// The file dialog answered with a path (or cancelled with an empty one).
plat::PiloteModal::Action choisirFichier(const QString &chemin)
{
    // The path is captured by value because the action runs later, once the dialog is open and the
    // QString of the caller may be gone.
    return [chemin](QDialog *d) {
        auto *f = qobject_cast<QFileDialog *>(d);
        QVERIFY(f);
        // Cancelling comes before the checks on filter and suffix, so these are made only on the
        // path that accepts a file.
        if (chemin.isEmpty())
            return f->reject();
        QCOMPARE(f->nameFilters(), QStringList{QStringLiteral("Requêtes (*.req)")});
        QCOMPARE(f->defaultSuffix(), QStringLiteral("req"));
        f->selectFile(chemin);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own accept still runs, and with it the default suffix:
        // "temps" comes back as "temps.req".
        static_cast<QDialog *>(f)->accept();
    };
}

} // namespace

// Each test gets a database and an export folder of its own from init(), opens one or more real
// windows with ouvrir(), then drives them by clicks, keys or direct slot calls. Modal dialogs are
// answered by a PiloteModal set up before the click that opens them, and message boxes by
// m_messages, whose answers are likewise queued in advance. Results are checked in the files
// written, in the recorded messages and in the state of the boxes.
class TstRequetes : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dossier;
    // Path of the current test's database, replaced by init(); base() opens it and etat().BaseNom
    // gives it to the windows.
    QString m_base;
    QString m_export; // the folder the export frame shows
    // Lives from init() to cleanup(), so the messages counted belong to one test, or to one data
    // row.
    std::unique_ptr<plat::EnregistreurMessages> m_messages;

    // Opens the database anew on each call. The tests use it to prepare or check rows beside the
    // window, without going through the window's own code.
    plat::Base base() { return plat::Base::ouvrir(m_base, QString()); }

    // Loads the window before showing it, then points the export frame at this test's folder.
    // Coche1 starts the spreadsheet after an export, so it is cleared here and only
    // lancerTableur() ticks it again. Any switch in etat() that a test needs must be set before
    // this call.
    template <class F> std::unique_ptr<F> ouvrir()
    {
        auto f = std::make_unique<F>();
        f->charger();
        f->show();
        f->cadre->setDossier(m_export);
        f->cadre->Coche1->setChecked(false);
        return f;
    }
    // The click is synchronous: when this returns, the export has been written or refused, and the
    // caller can read the file and the messages at once. setText replaces whatever name the field
    // held.
    static void exporter(FenetreRequete &f, const QString &nom)
    {
        f.cadre->NomFic->setText(nom);
        f.cadre->Commande1->click();
    }

private slots:
    // Runs before each test function and before each data row. The settings are put in place
    // before any window exists, and a failure here keeps the test function from running.
    void init()
    {
        m_messages = std::make_unique<plat::EnregistreurMessages>();
        // etat() is shared by the whole program and several tests change it (AutTache, Tableur,
        // ToucheRetour), so it is reset or their settings would leak into the next test.
        Etat::reinitialiser();
        Etat &e = etat();
        e.SepDecimal = QStringLiteral(",");
        e.SepDate = QStringLiteral("/");
        e.AutEuros = QStringLiteral("OUI");
        e.Monnaie = QStringLiteral("FRANC");
        e.ExtensionExport = QStringLiteral("*.txt");
        // Static, so the number goes on growing over tests and data rows: cas1, cas2 and so on.
        // Two rows of the same test never find each other's files.
        static int numero = 0;
        const QString dossier = m_dossier.filePath(QStringLiteral("cas%1").arg(++numero));
        QDir().mkpath(dossier + "/export");
        m_export = dossier + "/export";
        m_base = support::creerBaseTest(dossier);
        QVERIFY(!m_base.isEmpty());
        e.BaseNom = m_base;
        const plat::Base b = base();
        // The blanks around the name are deliberate: the Roperati export is expected to give
        // "Cabinet Durand" without them.
        b.executerModif(
            "INSERT INTO societes (societe, raison_soc) VALUES ('DURAND', '  Cabinet Durand ')");
        b.executerModif("INSERT INTO individus (individu, societe, nom) VALUES ('JDURAND', "
                        "'DURAND', 'Durand')");
        // These figures come back in the tests: the budget as "50 000,00" in the Roperati export,
        // the planned time 100 in column 17 of ouvertureCalc().
        b.executerModif("INSERT INTO projets (projet, donneur, intitule, produit, famille_prod, "
                        "budget, budget_Euro, temps_prevu) "
                        "VALUES ('DUPCAC', 'DUPONTSA', 'Commissariat aux comptes', 'CAC', 'AUD', "
                        "50000, 7622.45, 100)");
        // The line for REVUE gives the planned task time of 40. The line without a TACHE holds 999
        // throughout, a figure found nowhere else in this data, so it is easy to spot in an
        // export.
        b.executerModif(
            "INSERT INTO budgets (projet, TACHE, budget, budget_euro, temps_prevu) VALUES "
            "('DUPCAC', 'REVUE', 20000, 3048.98, 40), ('DUPCAC', NULL, 999, 999, 999)");
        // Three rows for three cases: a project and task that are both known, a row without a
        // task, and a project ZZZ with no line in projets. The number and order matter elsewhere:
        // avancement() expects steps of a third, exportRefuse() counts three rows, and
        // conditionPropre() expects the hours 7,5 then 1.
        b.executerModif("INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
                        "temps_travail, tarif_travail, "
                        "tarif_euro, montant_travail, Mnt_Euro, lettrage) VALUES "
                        "('JDURAND', '2024-03-05', 'DUPCAC', 'DUPONTSA', 'REVUE', 7.5, 450, 68.60, "
                        "3375, 514.50, NULL), "
                        "('JDURAND', '2024-03-06', 'DUPCAC', 'DUPONTSA', NULL, 2, 450, 68.60, 900, "
                        "137.20, 'A'), "
                        "('JDURAND', '2024-03-07', 'ZZZ', 'DUPONTSA', 'REVUE', 1, 450, 68.60, 450, "
                        "68.60, NULL)");
    }
    // Drops the recorder here because the assignment in init() builds the new one before it
    // destroys the old; without this, two would exist at once.
    void cleanup() { m_messages.reset(); }

    // Every box, both currencies, the default terms: the golden file made by hand.
    void rtempsLesDeux()
    {
        // The AutEuros "OUI" set by init() is what makes PanelEuro visible, and Voir[0] is the
        // choice ticked on opening.
        auto f = ouvrir<Rtemps>();
        QCOMPARE(f->windowTitle(), QStringLiteral("Requête sur temps"));
        QCOMPARE(f->property("HelpContextID").toInt(), 44);
        QVERIFY(f->PanelEuro->isVisibleTo(f.get()));
        QVERIFY(f->Voir[0]->isChecked());
        f->Voir[2]->click();
        exporter(*f, QStringLiteral("TEMPS"));
        const QString fichier = m_export + QStringLiteral("/TEMPS.txt");
        // The message shows the path in capitals, but the file on disk keeps the case typed, so
        // the upper-case form serves for this comparison only.
        QCOMPARE(m_messages->dernier().texte, QStringLiteral("Constitution du fichier\n") +
                                                  fichier.toUpper() +
                                                  QStringLiteral("\n\tterminée !"));
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbInformation));
        QCOMPARE(lire(fichier), lire(QStringLiteral(QUILLON_GOLDEN "/rtemps_les_deux.txt")));
        // After the export the field holds the full path with its extension, no longer the bare
        // "TEMPS" typed.
        QCOMPARE(f->cadre->NomFic->text(), fichier);
        QVERIFY(!f->cadre->Panel->isVisible());
    }

    // Rows by the thousand are written lot after lot by several threads: every line comes in the
    // table's order with the looked-up values of its own codes (found, missing, without a task,
    // a code stored in lower case).
    void milliersDeLignes()
    {
        // Person, project and task repeat together every 516 rows (the least common multiple of 6,
        // 43 and 4), so 1700 rows hold each combination at least three times, spread over distant
        // places in the table.
        constexpr int kLignes = 1700;
        const plat::Base b = base();
        {
            // A single transaction takes the 1865 inserts, and it is validated and closed before
            // the window is opened to read them.
            plat::Transaction t(b);
            b.executerModif("DELETE FROM travailler");
            // I0 to I4 exist, while the rows below use n % 6: I5 is the person who is not found.
            for (int i = 0; i < 5; ++i)
                b.executerModif("INSERT INTO individus (individu, nom) VALUES (?, ?)",
                                {QStringLiteral("I%1").arg(i), QStringLiteral("Nom %1").arg(i)});
            // P00 to P39 exist, while the rows below go up to P42: the last three codes are the
            // unknown projects.
            for (int p = 0; p < 40; ++p) {
                const QString projet = QStringLiteral("P%1").arg(p, 2, 10, QLatin1Char('0'));
                b.executerModif(
                    "INSERT INTO projets (projet, intitule, temps_prevu) VALUES (?, ?, ?)",
                    {projet, QStringLiteral("Projet %1").arg(p), p + 1});
                // The planned time differs for each pair of project and task, from 100 for P00 and
                // T0 to 219 for P39 and T2, so a value taken from a neighbouring pair shows up.
                for (int k = 0; k < 3; ++k)
                    b.executerModif(
                        "INSERT INTO budgets (projet, TACHE, temps_prevu) VALUES (?, ?, ?)",
                        {projet, QStringLiteral("T%1").arg(k), 100 + 3 * p + k});
            }
            // The donneur is "D" with the row number, unique in the table, which is how the check
            // below proves that no line was moved, lost or doubled.
            for (int n = 0; n < kLignes; ++n) {
                QString projet = QStringLiteral("P%1").arg(n % 43, 2, 10, QLatin1Char('0'));
                // Row 7 stores "p07" and must still find "Projet 7": the expected values take no
                // account of this change of case.
                if (n % 7 == 0)
                    projet = projet.toLower();
                b.executerModif(
                    "INSERT INTO travailler (individu, date_travail, projet, donneur, "
                    "TACHE) VALUES (?, ?, ?, ?, ?)",
                    {QStringLiteral("I%1").arg(n % 6),
                     QDate(2024, 1, 1).addDays(n % 366).toString(Qt::ISODate), projet,
                     QStringLiteral("D%1").arg(n),
                     n % 4 == 3 ? QVariant() : QVariant(QStringLiteral("T%1").arg(n % 4))});
            }
            t.valider();
        }
        auto f = ouvrir<Rtemps>();
        exporter(*f, QStringLiteral("MILLIERS"));
        const auto lignes = plat::lireLignes(m_export + QStringLiteral("/MILLIERS.txt"));
        QVERIFY(lignes);
        // One line more than the rows, for the headings; this is why the loop reads at n + 1.
        QCOMPARE(lignes->size(), kLignes + 1);
        for (int n = 0; n < kLignes; ++n) {
            const QStringList c = lignes->at(n + 1).split(QLatin1Char('\t'));
            QCOMPARE(c.size(), 18); // Francs: 17 fields and the TAB that ends the line
            const int p = n % 43;
            const bool individu = n % 6 < 5, projet = p < 40, tache = n % 4 != 3;
            // A text not found is exported as one blank and a number not found as 0. Row 44, for
            // example, has person I2, project P01 and task T0, so it expects "Nom 2", "Projet 1",
            // 14/02/2024, a project time of 2 and a task time of 100 + 3 + 0 = 103. Row 43 has no
            // task, so its last value is 0.
            const QString attendu[] = {
                QStringLiteral("D%1").arg(n),
                QStringLiteral("I%1").arg(n % 6),
                individu ? QStringLiteral("Nom %1").arg(n % 6) : QStringLiteral(" "),
                projet ? QStringLiteral("Projet %1").arg(p) : QStringLiteral(" "),
                tache ? QStringLiteral("T%1").arg(n % 4) : QStringLiteral(" "),
                QDate(2024, 1, 1).addDays(n % 366).toString(QStringLiteral("dd/MM/yyyy")),
                projet ? QString::number(p + 1) : QStringLiteral("0"),
                projet && tache ? QString::number(100 + 3 * p + n % 4) : QStringLiteral("0"),
            };
            // Same order as attendu. Field 3, the project code, is not compared, since one row in
            // seven stores it in lower case.
            const QString vus[] = {c.at(0), c.at(1), c.at(2),  c.at(4),
                                   c.at(7), c.at(8), c.at(14), c.at(16)};
            // The failure text gives the row, the place in these two arrays (not the column of the
            // file), then the value seen and the value expected.
            for (int i = 0; i < 8; ++i)
                QVERIFY2(vus[i] == attendu[i],
                         qPrintable(QStringLiteral("ligne %1, champ %2 : %3 / %4")
                                        .arg(n)
                                        .arg(i)
                                        .arg(vus[i], attendu[i])));
        }
    }

    // The other windows' export orders, titles and value texts, one row each.
    void autresFenetres_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("attendu");
        // The project AUTRE is not in projets, so its title is one blank. The two blanks after KM
        // are kept, the amount gets a thousands blank and a decimal comma, and the stored -1 is
        // written "Vrai".
        QTest::newRow("Rdebours")
            << "Rdebours"
            << "DEB"
            << QByteArray(
                   "Nom individu\tIntitul\xe9 "
                   "projet\tIndividu\tProjet\tType_de_frais\tDate_debours\tMontant "
                   "Francs\tLettrage\tNo_document\tSous_traitant\t\r\n"
                   "Durand\t \tJDURAND\tAUTRE\tKM  \t05/03/2024\t1 234,50\t \tN1\tVrai\t\r\n");
        // The empty No_piece gives one blank. The rate and the amount carry a leading blank ("
        // 100,00") that the budget does not have; these are exact bytes, so the difference must
        // stay.
        QTest::newRow("Roperati")
            << "Roperati"
            << "OPE"
            << QByteArray(
                   "Nom societe\tIntitul\xe9 projet\tBudget "
                   "Francs\tNo_piece\tSociete\tProjet\tType_operation\tDate_operation\tTemps_"
                   "operation\tTarif Francs\tMontant Francs\tTexte_operation\tLettrage\t\r\n"
                   "Cabinet Durand\tCommissariat aux comptes\t50 000,00\t "
                   "\tDURAND\tDUPCAC\tHON\t05/03/2024\t1,25\t 100,00\t 125,00\tR\xe9vision, "
                   "bilan\t \t\r\n");
        // Amounts here have no thousands blank and no padding: 1234,5 and 0. The literals are cut
        // after \xe8 and \xe9 wherever a letter from a to f follows, because C++ would read that
        // letter as part of the hexadecimal escape.
        QTest::newRow("Rrfactur sans extension")
            << "Rrfactur"
            << "FAC"
            << QByteArray(
                   "No pi\xe8"
                   "ce\tDonneur\tSoci\xe9t\xe9\tDate pi\xe8"
                   "ce\tLigne1\tLigne2\tLigne3\tLigne4\tClause paiement\tSoumis \xe0 "
                   "TVA\tHonoraires Francs\tD\xe9"
                   "bours Francs\tTVA Francs\tTTC Francs\tInterfac\xe9\tRaison sociale\tAdresse "
                   "1\tAdresse 2\tCode postal\tVille\tCompte client\tTaux TVA\tType de pi\xe8"
                   "ce\tHonoraires Euros\tD\xe9"
                   "bours Euros\tTVA Euros\tTTC Euros\tDate \xe9"
                   "ch\xe9"
                   "ance\t\r\n"
                   "F001\tDUPONTSA\tDURAND\t05/03/2024\t \t \t \t \t "
                   "\tVrai\t1234,5\t0\t254,31\t1488,81\tFaux\tDupont SA\t \t \t \t \t \t20,6\tFA\t "
                   "\t \t \t \t04/04/2024\t\r\n");
    }
    void autresFenetres()
    {
        QFETCH(QString, fenetre);
        QFETCH(QString, nom);
        QFETCH(QByteArray, attendu);
        const plat::Base b = base();
        // The person and the project are chosen to give one lookup that succeeds (JDURAND) and one
        // that fails (AUTRE).
        b.executerModif("INSERT INTO debourser (individu, date_debours, projet, type_de_frais, "
                        "montant_debours, debours_euro, "
                        "no_document, sous_traitant) VALUES ('JDURAND', '2024-03-05', 'AUTRE', 'KM "
                        " ', 1234.5, 188.2, 'N1', -1)");
        // The accent is stored as Unicode text and expected back as the single byte E9, so this
        // row also checks the conversion to the code page.
        b.executerModif("INSERT INTO operations (societe, projet, type_operation, date_operation, "
                        "temps_operation, tarif_operation, "
                        "tarif_euro, mnt_operation, Mnt_Euro, texte_operation) VALUES "
                        "('DURAND', 'DUPCAC', 'HON', '2024-03-05', 1.25, 100, 15.24, 125, 19.06, "
                        "'Révision, bilan')");
        b.executerModif("INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece, "
                        "date_echeance, raison_sociale, "
                        "soumis, taux_tva, HT_honoraires, HT_debours, TVA, TTC, interface) VALUES "
                        "('F001', 'FA', 'DURAND', 'DUPONTSA', '2024-03-05', '2024-04-04', 'Dupont "
                        "SA', -1, 20.6, 1234.5, 0, 254.31, 1488.81, 0)");
        // Held by the base class, so that the export and the check below are the same for the
        // three windows.
        std::unique_ptr<FenetreRequete> f;
        if (fenetre == QLatin1String("Rdebours"))
            f = ouvrir<Rdebours>();
        else if (fenetre == QLatin1String("Roperati"))
            f = ouvrir<Roperati>();
        else
            f = ouvrir<Rrfactur>();
        exporter(*f, nom);
        // The Rrfactur window adds no extension to the name typed, so the file is plain "FAC".
        const QString fichier = m_export + QLatin1Char('/') + nom +
                                (fenetre == QLatin1String("Rrfactur") ? "" : ".txt");
        QCOMPARE(lire(fichier), attendu);
    }

    // Nouveau, TEMPS typed in folder F, Enregistrer: the four lines exactly.
    void enregistrerNouvelle_data()
    {
        QTest::addColumn<QString>("tache");
        QTest::addColumn<QByteArray>("cases");
        // One digit per box, 17 in all. With AutTache at "NON", positions 7, 15 and 16 become 0,
        // the same three boxes that casesCachees() expects to be hidden.
        QTest::newRow("toutes les cases") << "" << QByteArray("11111111111111111");
        QTest::newRow("sans tâches") << "NON" << QByteArray("11111110111111100");
    }
    void enregistrerNouvelle()
    {
        QFETCH(QString, tache);
        QFETCH(QByteArray, cases);
        etat().AutTache = tache;
        auto f = ouvrir<Rtemps>();
        f->M10_Click();
        // Real key presses, because QLineEdit emits textEdited for a user's typing and not for
        // setText. The query must count as unsaved from then on.
        QTest::keyClicks(f->cadre->NomFic, QStringLiteral("TEMPS"));
        QVERIFY(!f->RequeteEnregistree());
        const QString req = m_export + QStringLiteral("/temps.req");
        plat::PiloteModal pilote(choisirFichier(m_export + QStringLiteral("/temps")));
        f->M12->click();
        // In order: the table name, the boxes, the folder with the name as typed and no extension,
        // and an empty line for the missing condition.
        QCOMPARE(lire(req),
                 "travailler\r\n" + cases + "\r\n" + m_export.toUtf8() + "/TEMPS\r\n\r\n");
        QVERIFY(f->RequeteEnregistree());
        QCOMPARE(f->FichierRequeteCourant(), req);
    }

    // A hand-kept file of the code page opens, exports its rows only, and saves back byte for byte.
    void requeteWindows1252()
    {
        const plat::Base b = base();
        // Two texts that start alike: only the first satisfies the condition, comma and accent
        // included, so the export below must hold a single line.
        b.executerModif(
            "INSERT INTO operations (societe, projet, texte_operation, mnt_operation) VALUES "
            "('DURAND', 'DUPCAC', 'Révision, bilan', 10), ('DURAND', 'DUPCAC', 'Révision', 20)");
        const QString req = m_export + QStringLiteral("/ope.req");
        // Thirteen boxes with only number 8 ticked, the one for texte_operation. The accent is the
        // code page byte E9, which the window must turn into Unicode for the condition.
        const QByteArray octets = "operations\r\n0000000010000\r\n" + m_export.toUtf8() +
                                  "/OPE.txt\r\ntexte_operation = 'R\xe9vision, bilan'\r\n";
        ecrire(req, octets);
        auto f = ouvrir<Roperati>();
        plat::PiloteModal pilote(choisirFichier(req));
        f->M11->click();
        QCOMPARE(f->condition(), QStringLiteral("texte_operation = 'Révision, bilan'"));
        QVERIFY(f->RequeteEnregistree());
        QVERIFY(f->Coche[8]->isChecked() && !f->Coche[0]->isChecked());
        // Coche2 governs the line of headings; without it the export holds rows only.
        f->cadre->Coche2->setChecked(false);
        // Commande1 is clicked directly because exporter() would overwrite the name that came from
        // the query file, and that name is under test.
        f->cadre->Commande1->click();
        QCOMPARE(lire(m_export + QStringLiteral("/OPE.txt")),
                 QByteArray("R\xe9vision, bilan\t\r\n"));
        // The file is removed first, so the bytes read back can only come from the new save. The
        // pilot had a single answer, already used: saving an opened query goes back to its own
        // path without a dialog.
        QFile::remove(req);
        f->M12->click();
        QCOMPARE(lire(req), octets);
    }

    // A file of another table, or not a query file: said, the dialog again, nothing changed.
    void fichierRefuse_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("message");
        // The boxes and condition are well formed, so the table name alone causes the refusal.
        QTest::newRow("débours") << QByteArray("debourser\r\n1111111111\r\nX\r\nprojet = 'A'\r\n")
                                 << "Cette requête ne concerne pas les temps";
        // The name is compared with its case: "Travailler" is not "travailler".
        QTest::newRow("casse du nom") << QByteArray("Travailler\r\n0\r\nX\r\nprojet = 'A'\r\n")
                                      << "Cette requête ne concerne pas les temps";
        // No text is given for this row, so the test checks only the number of messages and the
        // icon.
        QTest::newRow("deux lignes") << QByteArray("travailler\r\n0\r\n") << "";
    }
    void fichierRefuse()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QString, message);
        const QString req = m_export + QStringLiteral("/autre.req");
        ecrire(req, octets);
        auto f = ouvrir<Rtemps>();
        plat::PiloteModal pilote(choisirFichier(req));
        // After a refusal the dialog opens again, so a second answer is needed; the empty path
        // cancels it and ends the loop.
        pilote.puis(choisirFichier(QString()));
        f->M11->click();
        QCOMPARE(pilote.nombreOuverts(), 2);
        QCOMPARE(m_messages->nombre(), 1);
        if (!message.isEmpty())
            QCOMPARE(m_messages->dernier().texte, message);
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbExclamation));
        // The box is still ticked, although the first digit in two of the files is 0: nothing of a
        // refused file was applied.
        QVERIFY(f->Coche[0]->isChecked());
        QVERIFY(f->cadre->NomFic->text().isEmpty());
        QVERIFY(f->condition().isEmpty());

        // The name with blanks around it is taken.
        ecrire(req, " travailler \r\n0\r\nX\r\nprojet = 'A'\r\n");
        // Now the file is accepted, and the same single 0 that had no effect before unticks the
        // first box.
        plat::PiloteModal encore(choisirFichier(req));
        f->M11->click();
        QCOMPARE(f->condition(), QStringLiteral("projet = 'A'"));
        QVERIFY(!f->Coche[0]->isChecked());
    }

    // The default suffix is added only to a name without one, so "x.txt" reaches the window as it
    // is and is refused there. The dialog comes back, the second answer cancels it, and no file
    // may have been created.
    void extensionRefusee()
    {
        auto f = ouvrir<Rtemps>();
        f->cadre->NomFic->setText(QStringLiteral("x"));
        plat::PiloteModal pilote(choisirFichier(m_export + QStringLiteral("/x.txt")));
        pilote.puis(choisirFichier(QString()));
        f->M12->click();
        QCOMPARE(m_messages->dernier().texte, QStringLiteral("Nom de fichier non valide"));
        QCOMPARE(m_messages->dernier().titre, QStringLiteral("Erreur"));
        QCOMPARE(pilote.nombreOuverts(), 2);
        QVERIFY(!QFile::exists(m_export + QStringLiteral("/x.txt")));
    }

    // Boxes hidden by the switches stay unchecked after Nouveau, so their columns are not exported.
    void casesCachees_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("euros");
        QTest::addColumn<QString>("monnaie");
        QTest::addColumn<QString>("acompte");
        QTest::addColumn<QString>("tache");
        QTest::addColumn<QList<int>>("cachees");
        // Boxes 10 to 13 are the amounts in francs and 24 to 27 those in euros: with AutEuros at
        // "NON", Monnaie decides which group is hidden. Boxes 23 and 28 are hidden in both of
        // these cases and come back in the third row, where AutEuros and AutAcompte are "OUI".
        QTest::newRow("factures en francs") << "Rrfactur"
                                            << "NON"
                                            << "FRANC"
                                            << ""
                                            << "" << QList<int>{23, 24, 25, 26, 27, 28};
        QTest::newRow("factures en euros") << "Rrfactur"
                                           << "NON"
                                           << "EURO"
                                           << ""
                                           << "" << QList<int>{10, 11, 12, 13, 23, 28};
        QTest::newRow("factures, acomptes, deux monnaies") << "Rrfactur"
                                                           << "OUI"
                                                           << "FRANC"
                                                           << "OUI"
                                                           << "" << QList<int>{};
        QTest::newRow("temps sans tâches") << "Rtemps"
                                           << "OUI"
                                           << "FRANC"
                                           << ""
                                           << "NON" << QList<int>{7, 15, 16};
    }
    void casesCachees()
    {
        QFETCH(QString, fenetre);
        QFETCH(QString, euros);
        QFETCH(QString, monnaie);
        QFETCH(QString, acompte);
        QFETCH(QString, tache);
        QFETCH(QList<int>, cachees);
        // The switches are set before the window is opened, as it settles its boxes from them.
        etat().AutEuros = euros;
        etat().Monnaie = monnaie;
        etat().AutAcompte = acompte;
        etat().AutTache = tache;
        std::unique_ptr<FenetreRequete> f;
        if (fenetre == QLatin1String("Rrfactur"))
            f = ouvrir<Rrfactur>();
        else
            f = ouvrir<Rtemps>();
        f->M10_Click();
        QList<int> r;
        for (int i = 0; i < f->Coche.size(); ++i) {
            // After Nouveau, a visible box must be ticked and a hidden one must not. Testing both
            // ways also catches a visible box left unticked.
            QCOMPARE(f->Coche[i]->isVisibleTo(f.get()), f->Coche[i]->isChecked());
            if (!f->Coche[i]->isChecked())
                r << i;
        }
        QCOMPARE(r, cachees);
        // The invoice window never shows the choice of currency, whatever AutEuros says.
        QCOMPARE(f->PanelEuro->isVisibleTo(f.get()),
                 fenetre != QLatin1String("Rrfactur") && euros == QLatin1String("OUI"));
    }

    // Only the character 1 ticks a box. In "1210x1" the 2, the 0 and the x leave boxes 1, 3 and 4
    // clear, and box 6, beyond the end of the string, is clear too instead of keeping its former
    // state.
    void rrfacturSeulUnCoche()
    {
        const QString req = m_export + QStringLiteral("/fac.req");
        ecrire(req, "factures\r\n1210x1\r\nFAC\r\n\r\n");
        auto f = ouvrir<Rrfactur>();
        plat::PiloteModal pilote(choisirFichier(req));
        f->M11->click();
        QVERIFY(f->Coche[0]->isChecked());
        QVERIFY(!f->Coche[1]->isChecked());
        QVERIFY(f->Coche[2]->isChecked());
        QVERIFY(!f->Coche[4]->isChecked());
        QVERIFY(f->Coche[5]->isChecked());
        QVERIFY(!f->Coche[6]->isChecked());
    }

    // Each window keeps its own condition; the selection dialog is the hand-over.
    void conditionPropre()
    {
        auto t = ouvrir<Rtemps>();
        plat::PiloteModal pilote([](QDialog *d) {
            auto *r = static_cast<Rexpr *>(d);
            // NomChamp and LibChamp run in parallel: the index found by column name in the first
            // selects the matching entry in the second.
            const int i = r->NomChamp[0]->findText(QStringLiteral("TACHE"));
            r->LibChamp[0]->setCurrentIndex(i);
            // QComboBox emits activated only for a choice made by the user, not for
            // setCurrentIndex, so the signal is sent by hand to make the dialog react.
            emit r->LibChamp[0]->activated(i);
            r->Choix[0]->setTexte(QStringLiteral("REVUE"));
            r->Commande1->click();
        });
        t->SelExp->click();
        QCOMPARE(t->condition(), QStringLiteral("TACHE = 'REVUE'"));
        QVERIFY(!t->RequeteEnregistree());
        // Nouveau in a second window must leave the first window's condition alone.
        auto d = ouvrir<Rdebours>();
        d->M10_Click();
        QCOMPARE(t->condition(), QStringLiteral("TACHE = 'REVUE'"));
        t->cadre->Coche2->setChecked(false);
        for (QCheckBox *c : t->Coche)
            c->setChecked(false);
        // Box 9 alone is the time worked. Two of the three rows have the task REVUE, giving 7,5
        // and 1; the row of 2 hours has no task and is left out.
        t->Coche[9]->setChecked(true);
        exporter(*t, QStringLiteral("T"));
        QCOMPARE(lire(m_export + QStringLiteral("/T.txt")), QByteArray("7,5\t\r\n1\t\r\n"));
    }

    // The messages of the export: no name, the replace question, a refused condition.
    void exportRefuse()
    {
        auto f = ouvrir<Rtemps>();
        // A name made of blanks counts as no name.
        exporter(*f, QStringLiteral("   "));
        QCOMPARE(m_messages->dernier().texte,
                 QStringLiteral("Vous devez donner un nom de fichier"));
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbExclamation));

        const QString fichier = m_export + QStringLiteral("/TEMPS.txt");
        ecrire(fichier, "ancien");
        // The answer is queued before the export, because the question is asked and answered
        // inside the click.
        m_messages->repondre(plat::vbNo);
        exporter(*f, QStringLiteral("TEMPS"));
        QCOMPARE(m_messages->dernier().texte,
                 fichier.toUpper() + QStringLiteral(" existe déjà\rVoulez-vous le remplacer ?"));
        QCOMPARE(m_messages->dernier().titre, QStringLiteral("Contrôle fichier"));
        QCOMPARE(m_messages->dernier().boutons(), int(plat::vbYesNo));
        QCOMPARE(lire(fichier), QByteArray("ancien"));

        // A condition the translator refuses stops the export before the file is looked at.
        const QString req = m_export + QStringLiteral("/mal.req");
        ecrire(
            req,
            "travailler\r\n11111111111111111\r\nTEMPS\r\nprojet = 'A'; DELETE FROM travailler\r\n");
        plat::PiloteModal pilote(choisirFichier(req));
        f->M11->click();
        // Clears the earlier messages, so that the count of one below covers the next export
        // alone.
        m_messages->effacer();
        // The full path of the file that already exists: had the export looked at it, the replace
        // question would have made a second message.
        exporter(*f, fichier);
        QCOMPARE(m_messages->nombre(), 1);
        QVERIFY(m_messages->dernier().texte.startsWith(QStringLiteral(" 3075 ")));
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbCritical));
        QCOMPARE(lire(fichier), QByteArray("ancien"));
        // The three rows from init() are still there: the statement after the semicolon was not
        // run.
        QCOMPARE(base().valeur("SELECT count(*) FROM travailler").toInt(), 3);
    }

    // The bar follows the walk (the rowid when no index serves the condition, the count when
    // one does) and always ends full.
    void avancement_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QList<int>>("valeurs");
        // Three rows give 33, 66 and 100: the position out of 3, as a whole percentage rounded
        // down.
        QTest::newRow("toute la table") << QString() << QList<int>{0, 33, 66, 100};
        // The date is written month first, so this is 5 March, the first row. The bar reaches 33
        // with it, then goes straight to 100 at the end.
        QTest::newRow("premiere ligne seule")
            << QStringLiteral("date_travail = #03/05/2024#") << QList<int>{0, 33, 100};
        // Two rows, 6 and 7 March, satisfy this condition. The bar counts the rows found, so each
        // is worth 50.
        QTest::newRow("par un index")
            << QStringLiteral("individu = 'JDURAND' And date_travail > #03/05/2024#")
            << QList<int>{0, 50, 100};
    }
    void avancement()
    {
        QFETCH(QString, condition);
        QFETCH(QList<int>, valeurs);
        auto f = ouvrir<Rtemps>();
        const QString req = m_export + QStringLiteral("/a.req");
        ecrire(req, "travailler\r\n11111111111111111\r\nA\r\n" + condition.toLatin1() + "\r\n");
        plat::PiloteModal pilote(choisirFichier(req));
        f->M11->click();
        QCOMPARE(f->condition(), condition);
        QList<int> vues;
        // Connected only after the window and its query are ready, so the list holds this export
        // alone. The signal comes only when the value changes, so a step repeated with the same
        // value would not appear.
        connect(f->cadre->Panel, &QProgressBar::valueChanged, this, [&vues](int v) { vues << v; });
        exporter(*f, QStringLiteral("A"));
        QCOMPARE(vues, valeurs);
        QVERIFY(!f->cadre->Panel->isVisible());
    }

    // Replacing a file: a failure on the way leaves the former file whole, not half a new one.
    void echecEnRoute()
    {
        const QString fichier = m_export + QStringLiteral("/TEMPS.txt");
        ecrire(fichier, "ancien");
        // The window still opens, but the export fails when it needs the planned times, after the
        // replace question has been answered.
        base().executerModif("DROP TABLE budgets");
        auto f = ouvrir<Rtemps>();
        m_messages->repondre(plat::vbYes);
        exporter(*f, QStringLiteral("TEMPS"));
        // The replace question, then the error.
        QCOMPARE(m_messages->nombre(), 2);
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbCritical));
        QVERIFY(m_messages->dernier().texte.startsWith(QLatin1Char(' ')));
        QCOMPARE(lire(fichier), QByteArray("ancien"));
        // The former file is alone in the folder: no partial or temporary file is left behind.
        QCOMPARE(QDir(m_export).entryList(QDir::Files), QStringList{QStringLiteral("TEMPS.txt")});
        QVERIFY(!f->cadre->Panel->isVisible());
    }

    // The spreadsheet program receives the file, and the macro sheet beside it; no shell.
    void lancerTableur()
    {
        const QString trace = m_export + QStringLiteral("/../arguments");
        const QString stub = m_export + QStringLiteral("/../tableur");
        // The script standing in for the spreadsheet writes each argument on its own line to a
        // .tmp file and renames it at the end. The trace therefore appears complete, and the wait
        // below cannot read half of it.
        ecrire(stub, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                         trace.toUtf8() +
                         ".tmp\"\n"
                         "mv \"" +
                         trace.toUtf8() + ".tmp\" \"" + trace.toUtf8() + "\"\n");
        QFile(stub).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner);
        etat().Tableur = stub;
        etat().ExtensionExport = QStringLiteral("*.XLS");
        // The names would run a command if a shell ever read them.
        ecrire(m_export + QStringLiteral("/MACRO $(touch pris).xlm"), "macro");
        // Only the MACRO name has an .xlm file beside it, so the first launch expects one argument
        // and the second expects two.
        for (const QString &nom :
             {QStringLiteral("SANS $(touch pris)"), QStringLiteral("MACRO $(touch pris)")}) {
            // Without this, the second pass would find the trace of the first and stop waiting at
            // once.
            QFile::remove(trace);
            auto f = ouvrir<Rtemps>();
            f->cadre->Coche1->setChecked(true);
            exporter(*f, nom);
            // The program runs on its own after the export has returned, so its trace is awaited,
            // for ten seconds at most.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(trace), 10000);
            QByteArray attendu =
                (m_export + QLatin1Char('/') + nom + QStringLiteral(".XLS")).toUtf8() + '\n';
            if (nom.startsWith(QLatin1String("MACRO")))
                attendu +=
                    (m_export + QLatin1Char('/') + nom + QStringLiteral(".xlm")).toUtf8() + '\n';
            QCOMPARE(lire(trace), attendu);
            // Had a shell read the name, its touch command would have created "pris" in the
            // current folder.
            QVERIFY(!QFile::exists(QStringLiteral("pris")));
            // The message that announces the end of an export is not shown when the spreadsheet is
            // started.
            QVERIFY(m_messages->vide());
        }
    }

    // Leaving an unsaved query: Yes saves, No goes on, Cancel stays.
    void questionNonEnregistree()
    {
        auto f = ouvrir<Rdebours>();
        f->Coche[3]->click();
        QVERIFY(!f->RequeteEnregistree());
        // Cancel must make close() return false and leave the window on screen.
        m_messages->repondre(plat::vbCancel);
        QVERIFY(!f->close());
        QCOMPARE(
            m_messages->dernier().texte,
            QStringLiteral("Vous n'avez pas enregistré votre requête. Enregistrer maintenant ?"));
        QCOMPARE(m_messages->dernier().boutons(), int(plat::vbYesNoCancel));
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbQuestion));
        QVERIFY(f->isVisible());

        m_messages->repondre(plat::vbYes);
        {
            // Answering Yes leads to the file dialog, since this query has no file yet; the pilot
            // lives only for that one.
            plat::PiloteModal pilote(choisirFichier(m_export + QStringLiteral("/deb.req")));
            f->M10->click();
        }
        // 22 bytes are the table name with its line end (11), the ten boxes and the CR after them.
        // The 0 in fourth place is box 3, so the query was saved before Nouveau ticked everything
        // again.
        QCOMPARE(lire(m_export + QStringLiteral("/deb.req")).left(22),
                 QByteArray("debourser\r\n1110111111\r"));
        QVERIFY(f->Coche[3]->isChecked()); // Nouveau went on

        f->Coche[3]->click();
        m_messages->repondre(plat::vbNo);
        QVERIFY(f->close());
    }

    // A character the code page lacks is not saved: the former file stays.
    void requeteHorsCodePage()
    {
        const QString req = m_export + QStringLiteral("/t.req");
        ecrire(req, "ancienne");
        auto f = ouvrir<Rtemps>();
        // The code page has no Ω. It is set directly and the rest is typed, so that the query
        // counts as modified.
        f->cadre->NomFic->setText(QStringLiteral("Ω"));
        QTest::keyClicks(f->cadre->NomFic, QStringLiteral("mega"));
        // With Yes ready for a question about the existing file, a declined question cannot be
        // what leaves it unchanged.
        m_messages->repondre(plat::vbYes);
        plat::PiloteModal pilote(choisirFichier(req));
        QVERIFY(!f->M12_Click());
        QVERIFY(m_messages->dernier().texte.contains(QStringLiteral("« Ω »")));
        QCOMPARE(lire(req), QByteArray("ancienne"));
        QVERIFY(!f->RequeteEnregistree());
    }

    // A query file that cannot be written: the cause said, nothing else changed.
    void requeteNonEcrite()
    {
        auto f = ouvrir<Rtemps>();
        f->Coche[0]->click();
        // The folder "absent" is never created, so the file cannot be opened for writing.
        plat::PiloteModal pilote(choisirFichier(m_export + QStringLiteral("/absent/t.req")));
        QVERIFY(!f->M12_Click());
        QVERIFY(m_messages->dernier().texte.startsWith(
            QStringLiteral("La requête n'a pas été enregistrée.\n")));
        // The fixed sentence with its line break takes 36 characters, so more than 40 means that a
        // cause follows it.
        QVERIFY(m_messages->dernier().texte.size() > 40);
        QVERIFY(!f->RequeteEnregistree());
        // The path that failed is not kept as the query's file.
        QVERIFY(f->FichierRequeteCourant().isEmpty());
    }

    // The frame: a file clicked in the list gives its name; with [Params] Retour "OUI", Enter
    // presses "&Valider" once a name is typed, and opens folders while the folder list has the
    // focus.
    void cadreEtToucheRetour()
    {
        // Set in small letters: the value is accepted whatever its case.
        etat().ToucheRetour = QStringLiteral("oui");
        ecrire(m_export + QStringLiteral("/ANCIEN.txt"), "x");
        auto f = ouvrir<Rtemps>();
        // Qt gives the keyboard focus only to widgets of the active window, and the checks below
        // depend on setFocus.
        QApplication::setActiveWindow(f.get());
        f->cadre->ListeFic->actualiser();
        QCOMPARE(f->cadre->ListeFic->count(), 1);
        auto *item = f->cadre->ListeFic->item(0);
        // The click goes to the viewport, the child widget that receives the mouse events of an
        // item view.
        QTest::mouseClick(f->cadre->ListeFic->viewport(), Qt::LeftButton, {},
                          f->cadre->ListeFic->visualItemRect(item).center());
        QCOMPARE(f->cadre->NomFic->text(), QStringLiteral("ANCIEN.txt"));
        QVERIFY(!f->RequeteEnregistree());
        // Choosing a file in the list fills in the name but does not yet give Enter a button.
        QCOMPARE(f->boutonDefaut(), nullptr);
        f->cadre->NomFic->setFocus();
        QTest::keyClicks(f->cadre->NomFic, QStringLiteral("X"));
        QCOMPARE(f->boutonDefaut(), f->cadre->Commande1);
        // The default button goes with the focus on the folder list and comes back with the focus
        // on the name, without another key being typed.
        f->cadre->ListeRep->setFocus();
        QCOMPARE(f->boutonDefaut(), nullptr);
        f->cadre->NomFic->setFocus();
        QCOMPARE(f->boutonDefaut(), f->cadre->Commande1);
    }

    // The spreadsheet opens the export by its text import: every value in its column, accents
    // intact.
    void ouvertureCalc()
    {
        auto f = ouvrir<Rtemps>();
        f->Voir[2]->click();
        exporter(*f, QStringLiteral("CALC"));
        const QString fichier = m_export + QStringLiteral("/CALC.txt");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME points to this test's folder, so the office program writes its profile there and
        // does not depend on the user's own.
        env.insert(QStringLiteral("HOME"), m_export + QStringLiteral("/.."));
        p.setProcessEnvironment(env);
        // The numbers are character codes: the import separates fields at 9 (TAB) and the output
        // at 59 (semicolon), with 34 (double quote) as the text delimiter in both. The lines below
        // are split on the semicolon for this reason.
        p.start(QStringLiteral("soffice"),
                {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                 QStringLiteral("--infilter=Text - txt - csv (StarCalc):9,34,1"),
                 QStringLiteral("--convert-to"),
                 QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"),
                 QStringLiteral("--outdir"), m_export + QStringLiteral("/csv"), fichier});
        // start() returns at once even if the program is missing; this wait is what reveals it.
        QVERIFY2(p.waitForStarted(),
                 "soffice introuvable : scripts/install-deps installe libreoffice-calc-nogui");
        QVERIFY(p.waitForFinished(180000));
        const QStringList lignes =
            QString::fromUtf8(lire(m_export + QStringLiteral("/csv/CALC.csv")))
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The headings and the three rows of init().
        QCOMPARE(lignes.size(), 4);
        const QStringList titres = lignes.at(0).trimmed().split(QLatin1Char(';'));
        // Both currencies give 21 columns against 17 in francs alone, which moves the planned
        // project time from 14 to 17 and the planned task time from 16 to 20.
        QCOMPARE(titres.size(), 21);
        QCOMPARE(titres.at(4), QStringLiteral("Intitulé Projet"));
        QCOMPARE(titres.at(7), QStringLiteral("Tâche"));
        QCOMPARE(titres.at(20), QStringLiteral("Tps prévu Tâche"));
        const QStringList r1 = lignes.at(1).trimmed().split(QLatin1Char(';'));
        QCOMPARE(r1.size(), 21);
        QCOMPARE(r1.at(0), QStringLiteral("DUPONTSA"));
        QCOMPARE(r1.at(4), QStringLiteral("Commissariat aux comptes"));
        QCOMPARE(r1.at(7), QStringLiteral("REVUE"));
        QCOMPARE(r1.at(17), QStringLiteral("100"));
        QCOMPARE(r1.at(20), QStringLiteral("40"));
        // The unknown project leaves a title of one blank in column 4; the task must still be in
        // column 7, which shows that the blank kept its column.
        const QStringList r3 = lignes.at(3).trimmed().split(QLatin1Char(';'));
        QCOMPARE(r3.at(3), QStringLiteral("ZZZ"));
        QCOMPARE(r3.at(7), QStringLiteral("REVUE"));
    }
};

// Builds a main() with a QApplication, which the windows need, and runs each private slot as a
// test. The moc file is included after it because a class with Q_OBJECT declared in a .cpp has no
// header for moc to serve.
QTEST_MAIN(TstRequetes)
#include "tst_requetes.moc"

// The table export to a spreadsheet, driven as a user drives it.
#include "fenetres/cadreexport.h"
#include "tableadmin/fexcel.h"
#include "fixturefiches.h"
#include "support.h"
#include "platform/ui/listesfichiers.h"
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Exports the typop table through the window and checks the resulting file byte by byte, by its
// name, through a launched program and through LibreOffice Calc. The usual path is ouvrir(), which
// points the window at a temporary folder, then exporter(), which picks the table, types the name
// and validates, then a reading of the file by lire(). The export pattern and the spreadsheet
// command are global settings held by etat(), so a test sets them before it opens the window.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    // A missing file gives a visible marker instead of an empty array, so it cannot be mistaken
    // for an empty export in a comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}
} // namespace

// The output folder lives as long as the test object: files written by one test are still there
// for the next, while the database is prepared again each time.
class TstFexcel : public QObject, public FixtureFiches
{
    Q_OBJECT
    QTemporaryDir m_sortie;

    // The main window's items as sedrilo shows them by default (tasks hidden).
    static fexcel::ItemMenu item(const QString &c)
    {
        // The false hides this item, and options() expects option 9 to be hidden with it.
        if (c == "mt1")
            return {"&Liste des tâches...", false};
        if (c == "M6")
            return {"Types d'&opérations...", true};
        return {c + "...", true};
    }
    std::unique_ptr<fexcel> ouvrir()
    {
        auto f = std::make_unique<fexcel>(&TstFexcel::item);
        // The unique_ptr owns the window; deletion by Qt on close would free it twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->charger();
        f->show();
        f->activer();
        f->cadre->setDossier(m_sortie.path());
        return f;
    }
    // A click on the option's button itself.
    static void cocher(QRadioButton *o)
    {
        // By default the click would land in the middle of the widget, which in a wide radio
        // button can lie beyond its text and check nothing. Six pixels from the left, at
        // mid-height, falls on the round button.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    }
    // The table chosen, the name typed, "&Valider" clicked.
    void exporter(fexcel &f, int option, const QString &nom)
    {
        cocher(f.Opt[size_t(option)]);
        f.cadre->NomFic->setFocus();
        taper(f.cadre->NomFic, nom);
        QTest::mouseClick(f.cadre->Commande1, Qt::LeftButton);
    }

private slots:
    void init()
    {
        QVERIFY(preparer());
        // Put back before each test, because extension() changes this shared setting.
        etat().ExtensionExport = "*.txt";
        // The rows cover the conversions: trailing blanks in 'Débours   ', leading ones in '
        // Avoir sur pièce', both boolean values, and a row that is NULL everywhere but in its
        // code.
        executer("INSERT INTO typop (type_operation, libelle_typop, \"code_pièce\", type_piece, "
                 "ajoute, nature) VALUES "
                 "('DEB', 'Débours refacturés', 0, 'Facture', 1, 'Débours   '), "
                 "('AV', '  Avoir sur pièce', 1, 'Avoir', 0, 'Honoraires'), ('ZZ', NULL, NULL, "
                 "NULL, NULL, NULL)");
    }
    void cleanup() { finir(); }

    void options()
    {
        support::ecrireFichier(m_sortie.filePath("liste"), "ancien.xls", "x");
        // This file matches the export setting "*.txt", so its absence from the list shows that
        // the list does not follow that setting.
        support::ecrireFichier(m_sortie.filePath("liste"), "autre.txt", "x");
        auto f = ouvrir();
        // A subfolder of its own keeps files exported by other tests out of the count.
        f->cadre->setDossier(m_sortie.filePath("liste"));
        QCOMPARE(f->NomTable, QString("formes"));
        QVERIFY(f->Opt[0]->isChecked());
        // The menu caption is reused without its final "...", the accelerator mark being kept.
        QCOMPARE(f->Opt[6]->text(), QString("Types d'&opérations"));
        QCOMPARE(f->Opt[13]->text(), QString("&Dictionnaire"));
        // The tasks' item is hidden: so is its option, and tasks cannot be chosen.
        QVERIFY(!f->Opt[9]->isVisible());
        QVERIFY(f->Opt[13]->isVisible());
        // The file list keeps its own pattern.
        QCOMPARE(f->cadre->ListeFic->count(), 1);
        QCOMPARE(f->cadre->ListeFic->item(0)->text(), QString("ancien.xls"));
        cocher(f->Opt[13]);
        QCOMPARE(f->NomTable, QString("dico"));
        QVERIFY(sansNom(f.get()).isEmpty());
    }

    // typop with its titles against the file made by hand: booleans as "Vrai"/"Faux", texts
    // trimmed, Null one blank, Windows-1252 and CR LF.
    void typop()
    {
        auto f = ouvrir();
        f->cadre->Coche2->setChecked(true);
        exporter(*f, 6, "TYPOP");
        // The message shows the whole path in upper case, but the file on disk keeps the typed
        // name with a lower-case extension: TYPOP.txt.
        QCOMPARE(messages().dernier().texte,
                 QString("Constitution du fichier\n%1/TYPOP.TXT\n\tterminée !")
                     .arg(m_sortie.path().toUpper()));
        QCOMPARE(lire(m_sortie.filePath("TYPOP.txt")),
                 lire(support::dossierSource() + "/tests/golden/tableur/typop.txt"));
    }

    // The last pattern of the setting supplies the extension: "*.wk*;*.prn;*.txt" turns CODES into
    // CODES.txt. If that last one has a wildcard in its extension, as "*.xl*", nothing is added. A
    // name that already has a dot, like CODES.dat, is left as typed.
    void extension_data()
    {
        QTest::addColumn<QString>("motif");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("fichier");
        QTest::newRow("simple") << "*.txt"
                                << "CODES"
                                << "CODES.txt";
        QTest::newRow("plusieurs, le dernier") << "*.wk*;*.prn;*.txt"
                                               << "CODES"
                                               << "CODES.txt";
        QTest::newRow("joker") << "*.wk*;*.prn;*.xl*"
                               << "CODES"
                               << "CODES";
        QTest::newRow("sans point") << "*.xlsx"
                                    << "CODES"
                                    << "CODES.xlsx";
        QTest::newRow("nom avec point") << "*.txt"
                                        << "CODES.dat"
                                        << "CODES.dat";
    }
    void extension()
    {
        QFETCH(QString, motif);
        QFETCH(QString, nom);
        QFETCH(QString, fichier);
        etat().ExtensionExport = motif;
        auto f = ouvrir();
        exporter(*f, 6, nom);
        QVERIFY2(QFile::exists(m_sortie.filePath(fichier)),
                 qPrintable(messages().textes().join(" | ")));
        // One line end per seeded row: Coche2 is not ticked here, so there is no title line.
        QCOMPARE(lire(m_sortie.filePath(fichier)).count('\n'), 3);
    }

    // "Lancer tableur": the quoted setting is the program, the file (with a blank in its name) its
    // one argument.
    void lancer()
    {
        const QString trace = m_sortie.filePath("arguments");
        // The script writes each argument followed by "|". Were the path split at its blank, the
        // trace would hold "MES|CODES.txt|" instead of "MES CODES.txt|".
        const QString programme =
            support::ecrireFichier(m_sortie.filePath("prog"), "tableur",
                                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\" >> '" +
                                       trace.toUtf8() + "'; done\n");
        // Without the execute permission the script could not be started.
        QFile(programme).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        etat().Tableur = "\"" + programme + "\"";
        auto f = ouvrir();
        f->cadre->Coche1->setChecked(true);
        exporter(*f, 6, "MES CODES");
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join(" | ")));
        // The program runs on its own after the click, so the trace is polled until it holds the
        // expected text; until then lire() may return its marker.
        QTRY_COMPARE(lire(trace), (m_sortie.filePath("MES CODES.txt") + "|").toUtf8());
    }

    // Calc opens the file by its text import and reads the accented texts in their cells.
    void calc()
    {
        auto f = ouvrir();
        exporter(*f, 6, "CALC");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LibreOffice keeps its user profile under HOME; the temporary folder leaves the real
        // profile untouched.
        env.insert("HOME", m_sortie.path());
        p.setProcessEnvironment(env);
        // The first filter describes how the export is read, the second how the copy is written.
        // The copy is split on ';' and decoded as UTF-8 below, so those lines must change with the
        // second filter.
        p.start("soffice",
                {"--headless", "--norestore", "--infilter=Text - txt - csv (StarCalc):9,34,1",
                 "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76", "--outdir",
                 m_sortie.filePath("csv"), m_sortie.filePath("CALC.txt")});
        QVERIFY2(p.waitForStarted(),
                 "soffice introuvable : scripts/install-deps installe libreoffice-calc-nogui");
        // Waits up to three minutes, as a first start with a new profile can be slow.
        QVERIFY(p.waitForFinished(180000));
        const QStringList lignes = QString::fromUtf8(lire(m_sortie.filePath("csv/CALC.csv")))
                                       .split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lignes.size(), 3);
        // trimmed() drops a possible carriage return. value() gives an empty text for a missing
        // cell, so a short line fails the comparison instead of stopping the program.
        const QStringList r1 = lignes.at(0).trimmed().split(';');
        QCOMPARE(r1.value(1), QString("Débours refacturés"));
        QCOMPARE(r1.value(5), QString("Débours"));
        // Cell 4 is ajoute, stored as 1 for the DEB row and exported as "Vrai".
        QCOMPARE(r1.value(4), QString("Vrai"));
    }
};

QTEST_MAIN(TstFexcel)
#include "tst_fexcel.moc"

// The imports of the exchange files into the timesheet database's copies: sedrilo's files read
// back into equal tables, the update rule, the refused lines told, and the command as the
// sheet's menu runs it.
#include "support/basetest.h"
#include "support/support.h"
#include "timesheet/importechanges.h"
#include "timesheet/registrerapport.h"
#include "vestrane/registre.h"
#include "commun/echanges.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/ui/msgbox.h"
#include <QFile>
#include <QFileDialog>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Golden files are read in place from the source tree, so a test must only read them. Files that a
// test makes up go through fichier() into the temporary folder instead.
QString dore(const QString &nom)
{
    return support::dossierSource() + QStringLiteral("/tests/golden/echanges/") + nom;
}

// Kept as bytes, not QString, because the reader has to decode Windows-1252 itself: 0xC9 must come
// out as É. There are eleven values, each followed by a tab, the last one too. The tenth is a
// single blank, which is read as Null.
const QByteArray kStblanc =
    "STBLANC\tMERCIER\tMME\tST\tBlanc\t\xC9milie\t520\t79,27\t100\t \t31/12/9999\t";

} // namespace

class tst_importechanges : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dossier;
    // Collects the message boxes in place of a user reading them. It is made anew for each test,
    // so counts and texts concern that test alone.
    std::unique_ptr<plat::EnregistreurMessages> m_messages;
    QString m_locale;

    // Called again for each read or import, so no test keeps a Base on the copy between an import
    // and the check that follows.
    plat::Base locale() const { return plat::Base::ouvrir(m_locale, QString()); }

    // Every row of a table, one text each, in the order of its first columns.
    static QStringList rangees(const plat::Base &b, const QString &table)
    {
        // Sorting by position lets one query serve tables whose columns have different names.
        // Without a sort, SQL promises no row order and comparing the lists would be meaningless.
        return support::rangees(b, "SELECT * FROM " + table + " ORDER BY 1, 2");
    }
    // Writes a file into the test's temporary folder and returns its path. The lines are bytes, so
    // the test itself decides the encoding; CR LF is added here, after the last line as well.
    QString fichier(const QString &nom, const QList<QByteArray> &lignes)
    {
        QByteArray o;
        for (const QByteArray &l : lignes)
            o += l + "\r\n";
        return support::ecrireFichier(m_dossier->path(), nom, o);
    }
    QVariant valeur(const QString &sql) const { return locale().valeur(sql); }

private slots:
    // Qt Test runs this before each test function and before each data row, so every case starts
    // with an empty timesheet database in a new folder.
    void init()
    {
        m_dossier = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<plat::EnregistreurMessages>();
        // The state is shared by the whole process. dialogue() turns TermesPerso on and nothing
        // below turns it off, so the following tests depend on this reset. It comes before the
        // assignments below so that they hold.
        Etat::reinitialiser();
        // The position of a term matters: dialogue() replaces entry 2, "Projet", to check a
        // customised title.
        etat().Termes = {QString(),   "Société",    "Projet",  "Donneur d'ordres",
                         "Individu",  "Contact",    "Débours", "Forme juridique",
                         "Opération", "Abonnement", "WIP",     "Tâche",
                         "",          "",           ""};
        m_locale = support::creerBaseTest(m_dossier->path(), schema::Type::Rapport);
        QVERIFY(!m_locale.isEmpty());
        // Equal paths mean that no separate main database is in use, the condition under which the
        // import command goes ahead. basesDifferentes() makes them differ to check the refusal.
        etat().BaseLocale = etat().BasePrincipale = m_locale;
    }
    // Runs even after a failed test, so the recorder does not outlive the test whose messages it
    // took.
    void cleanup() { m_messages.reset(); }

    // sedrilo's four files of the demo firm, read into empty copies: the same tables; read
    // again: every row updated to the same values, nothing added.
    void allerRetour()
    {
        const QString demo =
            support::creerBaseTest(m_dossier->path(), schema::Type::Principale, true);
        QVERIFY(!demo.isEmpty());
        const plat::Base principale = plat::Base::ouvrir(demo, QString());
        for (FichierEchange f : {FichierEchange::Individus, FichierEchange::Projets,
                                 FichierEchange::Taches, FichierEchange::Associations}) {
            const TableEchange t = tableEchange(f);
            const QString chemin = m_dossier->filePath("demo." + t.extension);
            QString erreur;
            QVERIFY2(ecrireFichierEchange(principale, t.table, chemin, {}, &erreur),
                     qPrintable(erreur));
            const QStringList attendu = rangees(principale, t.table);
            // Guards the comparisons below: with an empty source table they would all succeed
            // without a single line having been read.
            QVERIFY(!attendu.isEmpty());
            const BilanImport b = importerFichierEchange(locale(), f, chemin);
            QVERIFY2(b.lu && b.refus.vide(), qPrintable(b.refus.texte()));
            QCOMPARE(b.ajoutees, attendu.size());
            QCOMPARE(rangees(locale(), t.table), attendu);
            const BilanImport encore = importerFichierEchange(locale(), f, chemin);
            // Every code is now present, so each line takes the update path. A row counts as
            // updated because its key was found, even if its values stay the same.
            QCOMPARE(encore.ajoutees, 0);
            QCOMPARE(encore.misesAJour, attendu.size());
            QCOMPARE(rangees(locale(), t.table), attendu);
        }
    }

    // The golden files of both programs read as written: Windows-1252, Null as one blank.
    void fichiersDores()
    {
        QCOMPARE(importerFichierEchange(locale(), FichierEchange::Individus, dore("individus.ind"))
                     .ajoutees,
                 2);
        // Shows the conversions on the way in: the decimal comma becomes a point, a day/month/year
        // date becomes ISO text, and a blank value becomes Null rather than an empty string.
        QCOMPARE(rangees(locale(), "individus"),
                 (QStringList{"AB|SOC1|M|CO|Dupré|Jean|450|68.6|100|Null|9999-12-31",
                              "CD|Null|Null|Null|Le Gall|Léa|300.5|45.8125|Null|A|Null"}));
        QCOMPARE(
            importerFichierEchange(locale(), FichierEchange::Projets, dore("projets.prj")).ajoutees,
            1);
        // Joining with || gives Null as soon as one part is Null, so this single comparison also
        // proves that all three columns were filled.
        QCOMPARE(valeur("SELECT date_debut || ' ' || budget_Euro || ' ' || cloture FROM projets "
                        "WHERE projet = 'P1'")
                     .toString(),
                 QString("2024-02-01 2286.74 2999-12-31"));
        QCOMPARE(
            importerFichierEchange(locale(), FichierEchange::Taches, dore("taches.tac")).ajoutees,
            2);
        QCOMPARE(
            importerFichierEchange(locale(), FichierEchange::Associations, dore("associer.ass"))
                .ajoutees,
            1);
        const BilanImport vide =
            importerFichierEchange(locale(), FichierEchange::Taches, dore("taches_vide.tac"));
        // An empty file counts as read, with zero lines imported. That differs from a file that
        // cannot be opened, where lu is false and erreur gives the reason.
        QVERIFY(vide.lu);
        QCOMPARE(vide.importees(), 0);
        QCOMPARE(texteBilan(vide), QString("Aucune ligne importée."));

        const QString stblanc = fichier("st.ind", {kStblanc});
        QCOMPARE(importerFichierEchange(locale(), FichierEchange::Individus, stblanc).ajoutees, 1);
        // The new row is last because rangees() sorts by code and STBLANC comes after AB and CD.
        QCOMPARE(rangees(locale(), "individus").last(),
                 QString("STBLANC|MERCIER|MME|ST|Blanc|Émilie|520|79.27|100|Null|9999-12-31"));
    }

    // A row of the file updates the copy's row of its code; a row typed locally stays.
    void miseAJour()
    {
        // REVUE is also in the golden file and LOCALE is not. The import must therefore change the
        // first label, leave the second row alone and add DIVERS: one row added, one updated.
        locale().executerModif("INSERT INTO taches (tache, libelle) VALUES ('REVUE', 'Ancien "
                               "libellé'), ('LOCALE', 'Saisie ici')");
        const BilanImport b =
            importerFichierEchange(locale(), FichierEchange::Taches, dore("taches.tac"));
        QCOMPARE(b.ajoutees, 1);
        QCOMPARE(b.misesAJour, 1);
        QCOMPARE(rangees(locale(), "taches"),
                 (QStringList{"DIVERS|Divers", "LOCALE|Saisie ici", "REVUE|Revue des comptes"}));
        QCOMPARE(texteBilan(b), QString("2 lignes importées (1 ajoutée, 1 mise à jour)."));
    }

    // Refused lines are left out and told; the copy's row of a refused key stays.
    void lignesRefusees()
    {
        locale().executerModif("INSERT INTO individus (individu, nom) VALUES ('CDATE', 'Garde')");
        const QString chemin =
            fichier("r.ind", {"AB\tS\tM\tCO\tA\tJean\t450\t68,6\t100\t \t \t",
                              "CD\tS\tM\tCO\tB\tJean\t450\t68.6\t100\t \t01-01-2030\t",
                              "CDATE\tS\tM\tCO\tC\tJean\t450\t68,6\t100\t \t31/02/2024\t", kStblanc,
                              "EF\tS\tM\tCO\t", "GH\tS\tM\tCO\tD\tJean\tcent\t68,6\t100\t \t \t",
                              "\tS\tM\tCO\tD\tJean\t1\t1\t100\t \t \t",
                              "TROPLONGCODE\tS\tM\tCO\tD\tJean\t1\t1\t100\t \t \t"});
        const BilanImport b = importerFichierEchange(locale(), FichierEchange::Individus, chemin);
        QCOMPARE(b.ajoutees, 3);
        QCOMPARE(b.refus.nombre(), 5);
        // Line numbers start at 1 and count refused lines too, so they match what a user sees in
        // the file.
        QCOMPARE(
            b.refus.texte().split('\n'),
            (QStringList{"Ligne 3 : sortie « 31/02/2024 » incorrect",
                         "Ligne 5 : 4 valeurs au lieu de 11",
                         "Ligne 6 : tarif_usuel « cent » incorrect", "Ligne 7 : individu vide",
                         "Ligne 8 : individu « TROPLONGCODE » trop long (8 caractères au plus)"}));
        QCOMPARE(valeur("SELECT nom FROM individus WHERE individu = 'CDATE'").toString(),
                 QString("Garde"));
        QCOMPARE(valeur("SELECT sortie FROM individus WHERE individu = 'CD'").toString(),
                 QString("2030-01-01"));
        // The row inserted at the start plus AB, CD and STBLANC.
        QCOMPARE(valeur("SELECT COUNT(*) FROM individus").toInt(), 4);
        // Only the start is compared, since the refusals themselves are checked above. Zero takes
        // the singular: "0 mise à jour".
        QVERIFY(texteBilan(b).startsWith(
            "3 lignes importées (3 ajoutées, 0 mise à jour).\n5 lignes refusées :\nLigne 3 : "));

        // A file without a good line changes nothing.
        const QString mauvais = fichier("m.ind", {"XX\tS\t"});
        QCOMPARE(importerFichierEchange(locale(), FichierEchange::Individus, mauvais).importees(),
                 0);
        QCOMPARE(valeur("SELECT COUNT(*) FROM individus").toInt(), 4);
    }

    // The titles and filters of the dialog, with the standard and the customised terms.
    void dialogue_data()
    {
        // The enum travels through the data table as an int and is cast back in dialogue().
        QTest::addColumn<int>("fichier");
        QTest::addColumn<bool>("perso");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("filtre");
        QTest::newRow("individus")
            << int(FichierEchange::Individus) << false << "Importer Individus"
            << "Import Individus (*.ind)|*.ind";
        QTest::newRow("tâches") << int(FichierEchange::Taches) << false << "Importer Tâches"
                                << "Import Tâches (*.tac)|*.tac";
        // The customised term is used as it stands, "Mission" with no plural added, in both title
        // and filter. The associations row shows a title that this term does not affect.
        QTest::newRow("projets, termes")
            << int(FichierEchange::Projets) << true << "Importer Mission"
            << "Import Mission (*.prj)|*.prj";
        QTest::newRow("associations, termes")
            << int(FichierEchange::Associations) << true << "Importer Associations"
            << "Import Associations (*.ass)|*.ass";
    }
    void dialogue()
    {
        QFETCH(int, fichier);
        QFETCH(bool, perso);
        QFETCH(QString, titre);
        QFETCH(QString, filtre);
        if (perso) {
            etat().TermesPerso = true;
            etat().Termes[2] = "Mission";
        }
        const DescriptionEchange d =
            descriptionEchange(FichierEchange(fichier), SensEchange::Import);
        QCOMPARE(d.titre, titre);
        QCOMPARE(d.filtre, filtre);
    }

    // The sheet menu's command: the file chosen in the open dialog, the outcome told.
    void commande()
    {
        // Emptied first, so that the command opened below can only come from the registration that
        // follows.
        registre::vider();
        enregistrerFenetresVestrane();
        const QString chemin = fichier("st.ind", {kStblanc, "XX\t"});
        QString titre;
        // Must exist before the command is opened: a modal dialog holds up the caller until it is
        // closed, so the pilot has to answer from inside that call.
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            QVERIFY(fd);
            // Copied while the dialog exists, as the comparison is made after it has closed.
            titre = fd->windowTitle();
            fd->selectFile(chemin);
            d->accept();
        });
        QVERIFY(!registre::ouvrirModal("ImportIndividus")); // a command: no window stays
        QCOMPARE(titre, QString("Importer Individus"));
        QCOMPARE(m_messages->textes(),
                 QStringList{"1 ligne importée (1 ajoutée, 0 mise à jour).\n1 ligne refusée "
                             ":\nLigne 2 : 1 valeur au lieu de 11"});
        QCOMPARE(m_messages->dernier().titre, QString("Importer Individus"));
        // One refused line is enough for the exclamation icon, even though the other line was
        // imported.
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbExclamation));
        QCOMPARE(valeur("SELECT prenom FROM individus").toString(), QString("Émilie"));
    }

    // A file that cannot be read: said why, nothing written.
    void fichierIllisible()
    {
        const BilanImport b = importerFichierEchange(locale(), FichierEchange::Projets,
                                                     m_dossier->filePath("absent.prj"));
        QVERIFY(!b.lu);
        QVERIFY2(b.erreur.contains("introuvable"), qPrintable(b.erreur));
        QCOMPARE(valeur("SELECT COUNT(*) FROM projets").toInt(), 0);
    }

    // The main database reachable: its tables are not the program's to fill.
    void basesDifferentes()
    {
        etat().BasePrincipale = m_dossier->filePath("principale.db");
        // Fails if a dialog opens at all. The refusal has to come before the user is asked to
        // choose a file, with one message as its only sign.
        plat::PiloteModal pilote([](QDialog *) { QFAIL("no file dialog"); });
        importerEchange(nullptr, FichierEchange::Individus);
        QCOMPARE(m_messages->nombre(), 1);
        QCOMPARE(pilote.nombreOuverts(), 0);
    }
};

// Creates the application object that the file dialog in commande() needs.
QTEST_MAIN(tst_importechanges)
#include "tst_importechanges.moc"

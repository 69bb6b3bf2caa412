// The time export: a sheet row to its time file line, the periods, and the window driven as a
// user does, checked on the bytes of the file written and the time lines of the main database.
#include "support/basetest.h"
#include "support/support.h"
#include "timesheet/export.h"
#include "timesheet/exporttemps.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/ui/msgbox.h"
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace exporttemps;

namespace {

// Reads without text mode, so line ends are compared as written. A file that cannot be opened
// gives "<absent>", which tells it apart from an empty one in a failed comparison.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Each value of a time file line is followed by a tab, the last included. The tests use this to
// fill a line up to 31 values, for example 2 days and zeros(29).
QByteArray zeros(int n)
{
    QByteArray z;
    for (int i = 0; i < n; ++i)
        z += "0\t";
    return z;
}

} // namespace

// Each test works on two new databases in a temporary folder: the main one and the timesheet one.
// ouvrirSession() sets the global state, exporter() then opens the window and clicks, and the
// result is read back with lire() or temps(). The two paths in the state decide the outcome: when
// they are equal the window writes a time file, when they differ it adds time lines to the main
// database. The session must be set before the window is built, since the window fills its list of
// periods while being built.
class tst_exporttemps : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dossier;
    // Records the messages of the windows and supplies the queued answers. cleanup() releases it
    // so that the old recorder is gone before init() builds the next one.
    std::unique_ptr<plat::EnregistreurMessages> m_messages;
    QString m_principale, m_locale;

    plat::Base principale() const { return plat::Base::ouvrir(m_principale, QString()); }
    plat::Base locale() const { return plat::Base::ouvrir(m_locale, QString()); }

    // A monthly row: the days given from day 1, the others 0.
    void mois(const QString &individu, const QString &premier, const QString &projet,
              const QVariantList &jours)
    {
        // Columns, marks and values grow in step, so the statement stays balanced whatever the
        // number of days. {7.5, 3} gives five columns ending in jour1 and jour2, and a null
        // QVariant is stored as NULL.
        QStringList colonnes{"individu", "mois_rapport", "projet"};
        QStringList marques{"?", "?", "?"};
        QVariantList v{individu, premier, projet};
        for (int d = 0; d < jours.size(); ++d) {
            colonnes << QStringLiteral("jour%1").arg(d + 1);
            marques << "?";
            v << jours.at(d);
        }
        locale().executerModif("INSERT INTO rapports (" + colonnes.join(", ") + ") VALUES (" +
                                   marques.join(", ") + ")",
                               v);
    }

    QStringList temps() const { return support::lignesTravailler(principale()); }

    // With separe false both paths are the timesheet database, which is how the program knows that
    // it runs on its own.
    void ouvrirSession(const QString &individu, bool separe, const QString &rapport = "MENSUEL")
    {
        Etat &e = etat();
        e.BaseLocale = m_locale;
        e.BasePrincipale = separe ? m_principale : m_locale;
        e.TypeRapport = rapport;
        e.IndividuCourant = individu;
        // The trailing blank is deliberate: fichierMois() expects the label without it.
        e.ExprRequete = "Pierre Martin ";
    }

    // The window as the sheet menu opens it, the period chosen; the file dialog, when it comes,
    // answered with `fichier` (its proposed name and title noted).
    void exporter(const QString &periode, const QString &fichier = QString(),
                  QString *propose = nullptr, QString *titre = nullptr)
    {
        Export w;
        w.show();
        // A period in the list is picked. Another text is typed into the box instead, which is how
        // periodeIncorrecte() enters "Mois 2024".
        const int i = w.mois->findText(periode);
        if (i >= 0)
            w.mois->setCurrentIndex(i);
        else
            w.mois->setEditText(periode);
        // The pilot must exist before the click, because the click does not return until the modal
        // dialog is closed. In the tests that write to the main database no file dialog is
        // expected and the pilot has nothing to answer.
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            QVERIFY(fd);
            // Read before selectFile() below replaces the proposed name. The folder is dropped, so
            // only the name is compared.
            if (propose)
                *propose = QFileInfo(fd->selectedFiles().value(0)).fileName();
            if (titre)
                *titre = fd->windowTitle();
            fd->selectFile(fichier);
            d->accept();
        });
        // Having a period, picked or typed, must be enough to enable the button.
        QVERIFY(w.Commande1->isEnabled());
        QTest::mouseClick(w.Commande1, Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_dossier = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<plat::EnregistreurMessages>();
        // The state is global, so it is reset before the separators are set; otherwise a test
        // would inherit the session of the one before.
        Etat::reinitialiser();
        // The comma and the slash shape the files below: 7,5 and 29/02/2024.
        etat().SepDecimal = ",";
        etat().SepDate = "/";
        // This path is expected word for word in the message about an incorrect destination.
        etat().FichierIni = "/config/RAPPORT.INI";
        m_principale = support::creerBaseTest(m_dossier->path(), schema::Type::Principale);
        m_locale = support::creerBaseTest(m_dossier->path(), schema::Type::Rapport);
        QVERIFY(!m_principale.isEmpty() && !m_locale.isEmpty());
        // The usual rates cover a full pair for three people and no rate at all for SBERNARD,
        // whose time must be valued at 0.
        principale().executerModif(
            "INSERT INTO individus (individu, nom, prenom, tarif_usuel, tarif_Euro) VALUES "
            "('PMARTIN', 'Martin', 'Pierre', 450, 68.6), ('JDURAND', 'Durand', 'Jean', 900, "
            "137.2), "
            "('SBERNARD', 'Bernard', 'Sophie', NULL, NULL), ('CPETIT', 'Petit', 'Claire', 500, "
            "76.22)");
        principale().executerModif("INSERT INTO projets (projet, donneur, intitule) VALUES "
                                   "('LUMCPT', 'LUMIERE', 'Tenue'), "
                                   "('DUPCAC', 'DUPONTSA', 'CAC'), ('GARCONS', 'GARNIER', "
                                   "'Conseil'), ('SANSCLI', NULL, 'x')");
        // Three cases of assignment rates: a full pair that wins over the usual one, an empty
        // pair, and a euro rate alone. With the franc rate empty the usual pair is used, and the
        // 83.85 is ignored.
        principale().executerModif(
            "INSERT INTO affecter (individu, projet, tarif, tarif_euro) VALUES "
            "('JDURAND', 'DUPCAC', 1000, 152.45), ('PMARTIN', 'LUMCPT', NULL, NULL), "
            "('CPETIT', 'GARCONS', NULL, 83.85)");
        mois("PMARTIN", "2024-02-01", "LUMCPT", {7.5, 3});
        mois("PMARTIN", "2024-02-01", "DUPCAC", {0, 0, QVariant()}); // all zero, a Null day
        // The months are put in out of order, and February and March have two rows for PMARTIN, so
        // the window's list has to sort them and show each month once.
        mois("PMARTIN", "2023-12-01", "LUMCPT", {1});
        mois("PMARTIN", "2024-01-01", "LUMCPT", {2});
        mois("PMARTIN", "2024-03-01", "LUMCPT", {2});
        mois("PMARTIN", "2024-03-01", "DUPCAC", {1});
        mois("JDURAND", "2024-02-01", "DUPCAC", {4, 3.5});
        mois("SBERNARD", "2024-02-01", "SANSCLI", {2});
        // The tasks and weeks are also out of order: BILAN must come before REUN in the results,
        // and the week of 26 February before that of 4 March in the list.
        locale().executerModif(
            "INSERT INTO hebdos (individu, projet, semaine, tache, lundi, mardi) VALUES "
            "('CPETIT', 'GARCONS', '2024-03-04', 'REUN', 6.5, 0), "
            "('CPETIT', 'GARCONS', '2024-03-04', 'BILAN', 1, 2), "
            "('CPETIT', 'GARCONS', '2024-02-26', 'REUN', 1, 0)");
    }
    void cleanup() { m_messages.reset(); }

    // --- the plain rules

    void ligne_data()
    {
        QTest::addColumn<bool>("hebdo");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("sepDate");
        QTest::addColumn<QByteArray>("attendu");
        // A monthly line carries the last day of the month, a blank for the task and 31 values:
        // two days, then 29 zeros, even in a February of 29 days.
        QTest::newRow("mois") << false << ","
                              << "/"
                              << QByteArray("PMARTIN\t29/02/2024\tLUMCPT\t \t7,5\t3\t") + zeros(29);
        QTest::newRow("mois, point et tiret")
            << false << "."
            << "-" << QByteArray("PMARTIN\t29-02-2024\tLUMCPT\t \t7.5\t3\t") + zeros(29);
        // A weekly line carries the Monday, its task and one value, the week's total. The 30 zeros
        // bring it to the same width as a monthly line.
        QTest::newRow("semaine") << true << ","
                                 << "/"
                                 << QByteArray("CPETIT\t04/03/2024\tGARCONS\tREUN\t6,5\t") +
                                        zeros(30);
    }
    void ligne()
    {
        QFETCH(bool, hebdo);
        QFETCH(QString, decimal);
        QFETCH(QString, sepDate);
        QFETCH(QByteArray, attendu);
        const SeparateursEchange s{decimal, sepDate};
        const Periode p =
            hebdo ? periodeSemaine(QDate(2024, 3, 4)) : periodeMois(QDate(2024, 2, 1));
        LigneFeuille l;
        if (hebdo) {
            // One value is given here and 31 are expected in the line, so the filling is left to
            // the code under test.
            l = {"GARCONS", "REUN", {*plat::Currency::fromText("6,5")}};
        } else {
            l.projet = "LUMCPT";
            l.valeurs << *plat::Currency::fromText("7,5") << plat::Currency::fromInt(3);
            // A default Currency counts as 0; the row is filled to 31 values as a monthly sheet
            // has 31 day columns.
            while (l.valeurs.size() < 31)
                l.valeurs << plat::Currency();
        }
        QCOMPARE(ecrireLigneTemps(ligneTemps(hebdo ? "CPETIT" : "PMARTIN", p, l, s)).toLatin1(),
                 attendu);
    }

    void periodes_data()
    {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<bool>("hebdo");
        QTest::addColumn<QDate>("date"); // invalid: refused
        // A month is read as its last day, hence 29 February in 2024 and 28 in 2023.
        QTest::newRow("février bissextile") << "Février 2024" << false << QDate(2024, 2, 29);
        QTest::newRow("février") << "Février 2023" << false << QDate(2023, 2, 28);
        QTest::newRow("aout") << "Aout 2024" << false << QDate(2024, 8, 31);
        // With the next row this fixes the lower limit: 1901 is accepted and 1900 refused.
        QTest::newRow("1901") << "Avril 1901" << false << QDate(1901, 4, 30);
        QTest::newRow("1900") << "Avril 1900" << false << QDate();
        QTest::newRow("sans année") << "Avril" << false << QDate();
        QTest::newRow("pas un mois") << "Mois 2024" << false << QDate();
        QTest::newRow("année non numérique") << "Avril 20x4" << false << QDate();
        // A week keeps the date typed, read day first: 4 March and not 3 April.
        QTest::newRow("semaine") << "04/03/2024" << true << QDate(2024, 3, 4);
        QTest::newRow("semaine impossible") << "31/02/2024" << true << QDate();
    }
    void periodes()
    {
        QFETCH(QString, entree);
        QFETCH(bool, hebdo);
        QFETCH(QDate, date);
        const auto p = lirePeriode(entree, hebdo);
        // An invalid expected date means that the text must be refused, so acceptance and validity
        // have to agree.
        QCOMPARE(p.has_value(), date.isValid());
        if (p) {
            QCOMPARE(p->date, date);
            // The period written back must give the text that was read. This fixes the spelling
            // too, such as "Aout" without its accent.
            QCOMPARE(textePeriode(*p), entree);
        }
    }

    void nomFichier_data()
    {
        QTest::addColumn<QString>("individu");
        QTest::addColumn<bool>("hebdo");
        QTest::addColumn<QString>("nom");
        // Four letters of the code, then year and month on two digits each: PMARTIN in February
        // 2024 gives PMAR2402. A week adds the day, as in CPET240304.
        QTest::newRow("mois") << "PMARTIN" << false << "PMAR2402.tps";
        QTest::newRow("semaine") << "CPETIT" << true << "CPET240304.tps";
        // The padding blanks of a short code are dropped and do not count among its four letters.
        QTest::newRow("code court complété") << "AB      " << true << "AB240304.tps";
    }
    void nomFichier()
    {
        QFETCH(QString, individu);
        QFETCH(bool, hebdo);
        QFETCH(QString, nom);
        QCOMPARE(nomFichierTemps(individu, hebdo ? periodeSemaine(QDate(2024, 3, 4))
                                                 : periodeMois(QDate(2024, 2, 1))),
                 nom);
    }

    // --- the window, running on its own: the time file

    void fichierMois()
    {
        ouvrirSession("PMARTIN", false);
        {
            // This window is looked at without being shown, and the block ends its life before
            // exporter() opens another.
            Export w;
            // The ampersand marks a keyboard shortcut, and its place is not part of what is
            // checked.
            QCOMPARE(w.critere->text().remove('&'), QString("Mois :"));
            QCOMPARE(w.critere->buddy(), w.mois);
            QCOMPARE(w.Etiquette1->text(), QString("Pierre Martin"));
            QStringList l;
            for (int i = 0; i < w.mois->count(); ++i)
                l << w.mois->itemText(i);
            // The months of PMARTIN's rows, in date order and not in alphabetical or insertion
            // order.
            QCOMPARE(l,
                     (QStringList{"Décembre 2023", "Janvier 2024", "Février 2024", "Mars 2024"}));
            // No period is chosen when the window opens, so nothing can be exported yet.
            QVERIFY(!w.Commande1->isEnabled());
        }
        const QString chemin = m_dossier->filePath("PMAR2402.tps");
        QString propose, titre;
        exporter("Février 2024", chemin, &propose, &titre);
        QCOMPARE(propose, QString("PMAR2402.tps"));
        QCOMPARE(titre, QString("Exporter temps"));
        // A successful export says nothing, so a recorded message is a failure and is printed.
        QVERIFY2(m_messages->vide(), qPrintable(m_messages->textes().join(" | ")));
        // The all-zero row is written too, its Null day as 0; nothing reaches the main database.
        QCOMPARE(lire(chemin), QByteArray("PMARTIN\t29/02/2024\tDUPCAC\t \t") + zeros(31) + "\r\n" +
                                   "PMARTIN\t29/02/2024\tLUMCPT\t \t7,5\t3\t" + zeros(29) + "\r\n");
        QVERIFY(temps().isEmpty());
        // The eight monthly rows of init() are still there: exporting does not use up the sheets.
        QCOMPARE(locale().valeur("SELECT COUNT(*) FROM rapports").toInt(), 8);
    }

    void fichierSemaine()
    {
        ouvrirSession("CPETIT", false, "HEBDO");
        const QString chemin = m_dossier->filePath("CPET240304.tps");
        QString propose;
        {
            Export w;
            QCOMPARE(w.critere->text().remove('&'), QString("Semaine du Lundi"));
            QCOMPARE(w.mois->itemText(0), QString("26/02/2024"));
            QCOMPARE(w.mois->itemText(1), QString("04/03/2024"));
        }
        exporter("04/03/2024", chemin, &propose);
        QCOMPARE(propose, QString("CPET240304.tps"));
        // BILAN has 1 on Monday and 2 on Tuesday, written as their sum 3; REUN has 6.5 and 0. The
        // row of the other week is left out.
        QCOMPARE(lire(chemin), QByteArray("CPETIT\t04/03/2024\tGARCONS\tBILAN\t3\t") + zeros(30) +
                                   "\r\n" + "CPETIT\t04/03/2024\tGARCONS\tREUN\t6,5\t" + zeros(30) +
                                   "\r\n");
    }

    // A file that cannot be replaced: told, the former file kept.
    void fichierProtege()
    {
        ouvrirSession("PMARTIN", false);
        const QString chemin =
            support::ecrireFichier(m_dossier->path(), "ancien.tps", "ancien\r\n");
        // Without write permission the file cannot be replaced, even once the user has agreed to
        // it.
        QFile::setPermissions(chemin, QFile::ReadOwner);
        m_messages->repondre(plat::vbYes); // replace it
        exporter("Février 2024", chemin);
        QVERIFY2(m_messages->dernier().texte.startsWith("Le fichier n'a pas été écrit."),
                 qPrintable(m_messages->textes().join(" | ")));
        QCOMPARE(lire(chemin), QByteArray("ancien\r\n"));
        // Write permission is given back because some platforms cannot delete a read-only file,
        // and the temporary folder has to be removed.
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
    }

    // --- the main database reachable: time lines

    void base_data()
    {
        QTest::addColumn<QString>("individu");
        QTest::addColumn<QString>("rapport");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QStringList>("lignes");
        // The two days 7.5 and 3 make one line of 10.5, worth 10.5 x 450 = 4725 and 10.5 x 68.6 =
        // 720.3. The all-zero DUPCAC row gives no time line, although it does give a line in the
        // time file.
        QTest::newRow("taux d'affectation vide: taux usuel")
            << "PMARTIN"
            << "MENSUEL"
            << "Février 2024"
            << QStringList{
                   "PMARTIN|2024-02-29|LUMCPT|LUMIERE|DIVERS|10.5|450|68.6|4725|720.3|Null"};
        // The assignment rate of 1000 is used and not the usual 900: 7.5 x 1000 = 7500, and 7.5 x
        // 152.45 = 1143.375, kept unrounded.
        QTest::newRow("taux d'affectation")
            << "JDURAND"
            << "MENSUEL"
            << "Février 2024"
            << QStringList{
                   "JDURAND|2024-02-29|DUPCAC|DUPONTSA|DIVERS|7.5|1000|152.45|7500|1143.375|Null"};
        // Missing rates count as 0, and a project without a client is written with a blank for it.
        QTest::newRow("taux usuel nul, projet sans client")
            << "SBERNARD"
            << "MENSUEL"
            << "Février 2024" << QStringList{"SBERNARD|2024-02-29|SANSCLI| |DIVERS|2|0|0|0|0|Null"};
        // One line per project and task, with the task of the sheet where a monthly row gets
        // DIVERS. The usual pair applies: 3 x 76.22 = 228.66, and 6.5 x 76.22 = 495.43.
        QTest::newRow("semaine: par projet et tâche, taux franc vide")
            << "CPETIT"
            << "HEBDO"
            << "04/03/2024"
            << QStringList{"CPETIT|2024-03-04|GARCONS|GARNIER|BILAN|3|500|76.22|1500|228.66|Null",
                           "CPETIT|2024-03-04|GARCONS|GARNIER|REUN|6.5|500|76.22|3250|495.43|Null"};
        // A report type that is neither of the two known ones is treated as monthly.
        QTest::newRow("ni mensuel ni hebdo: le mois")
            << "PMARTIN"
            << ""
            << "Février 2024"
            << QStringList{
                   "PMARTIN|2024-02-29|LUMCPT|LUMIERE|DIVERS|10.5|450|68.6|4725|720.3|Null"};
    }
    void base()
    {
        QFETCH(QString, individu);
        QFETCH(QString, rapport);
        QFETCH(QString, periode);
        QFETCH(QStringList, lignes);
        ouvrirSession(individu, true, rapport);
        exporter(periode);
        QVERIFY2(m_messages->vide(), qPrintable(m_messages->textes().join(" | ")));
        QCOMPARE(temps(), lignes);
        // Again: refused, nothing added; the sheets are as they were.
        exporter(periode);
        // The first export left no message, so the recorder holds just the refusal of the second.
        QCOMPARE(m_messages->textes(),
                 QStringList{"Temps déjà existants à cette date pour " + individu});
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbExclamation));
        QCOMPARE(temps(), lignes);
        QCOMPARE(locale().valeur("SELECT COUNT(*) FROM rapports").toInt(), 8);
    }

    // A destination that refuses the second line: none is written.
    void baseRefuse()
    {
        // The count is 0 for the first insertion and 1 for the second, which is refused. March is
        // used because PMARTIN has two non-zero rows there; February would give one line and pass.
        principale().executerModif(
            "CREATE TRIGGER refus BEFORE INSERT ON travailler "
            "WHEN (SELECT COUNT(*) FROM travailler) >= 1 BEGIN SELECT RAISE(ABORT, 'refus'); END");
        ouvrirSession("PMARTIN", true);
        exporter("Mars 2024");
        QCOMPARE(m_messages->textes(),
                 QStringList{"Base destination incorrecte\nCorrigez /config/RAPPORT.INI"});
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbCritical));
        // The first line had been accepted by the trigger, so an empty table shows that the export
        // was undone as a whole.
        QVERIFY(temps().isEmpty());
    }

    // A set franc rate without its euro rate cannot be valued: nothing written.
    void baseTarifEuroVide()
    {
        // The assignment keeps its franc rate of 1000. Since that rate is set, the usual pair is
        // not used in its place, unlike for PMARTIN, whose two assignment rates are empty.
        principale().executerModif(
            "UPDATE affecter SET tarif_euro = NULL WHERE individu = 'JDURAND'");
        ouvrirSession("JDURAND", true);
        exporter("Février 2024");
        QCOMPARE(m_messages->textes(),
                 QStringList{"Base destination incorrecte\nCorrigez /config/RAPPORT.INI"});
        QVERIFY(temps().isEmpty());
    }

    void periodeIncorrecte()
    {
        ouvrirSession("PMARTIN", true);
        // The text is not in the list and is typed. It has to be refused before a line is written.
        exporter("Mois 2024");
        QCOMPARE(m_messages->textes(), QStringList{"Date de sélection incorrecte"});
        QVERIFY(temps().isEmpty());
    }
};

QTEST_MAIN(tst_exporttemps)
#include "tst_exporttemps.moc"

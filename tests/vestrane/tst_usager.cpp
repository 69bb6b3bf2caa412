// vestrane tried as a new user tries it: the identification, both sheets, then every item of the
// sheets' menus that opens a window, its window checked for keyboard and assistive use, closed
// as the user closes it, then opened again.
#include "support/basetest.h"
#include "support/support.h"
#include "support/usager.h"
#include "timesheet/eintro.h"
#include "timesheet/feuilletemps.h"
#include "timesheet/registrerapport.h"
#include "vestrane/registre.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/profile/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Sheet -> menu item -> window it opens.
struct Ligne
{
    // rapport goes into the Rapport= key of RAPPORT.INI, controle is the name looked up with
    // FeuilleTemps::action, and fenetre is the window name handed to support::essayer.
    const char *rapport, *controle, *fenetre;
};
// Read twice: fenetres_data makes a test row of each line, and tableComplete checks the sheets'
// menus against it. A shown and enabled item added to a sheet needs a line here, unless it leaves
// the sheet.
const Ligne kFenetres[] = {
    {"MENSUEL", "mEdition", "Eedrappo"}, {"MENSUEL", "mMois", "fmois"},
    {"MENSUEL", "mIndividus", "findiv"}, {"MENSUEL", "mProjets", "fproj"},
    {"MENSUEL", "mAssoc", "Fassoc"},     {"MENSUEL", "mDico", "Fdico"},
    {"MENSUEL", "mPropos", "SaProp"},    {"MENSUEL", "mUtiliser", "aide"},
    {"MENSUEL", "mExport", "Export"},    {"HEBDO", "mEdition", "Eedrappo"},
    {"HEBDO", "mMois", "fmois"},         {"HEBDO", "mRequetes", "Rhebdos"},
    {"HEBDO", "mProjets", "fproj"},      {"HEBDO", "mTaches", "Ftach"},
    {"HEBDO", "mAssoc", "Fassoc"},       {"HEBDO", "mDico", "Fdico"},
    {"HEBDO", "mPropos", "SaProp"},      {"HEBDO", "mUtiliser", "aide"},
    {"HEBDO", "mExport", "Export"},
};
} // namespace

// The folder and the two databases are made once in initTestCase and shared by the tests, while
// settings and windows are made anew: each test goes through identifier(), and cleanup() destroys
// the sheets and identifications left open.
class TstUsagerFeuilles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dossier;
    QString m_ancien, m_principale, m_locale;

    // The sheet the settings name, opened through the identification as the user opens it.
    FeuilleTemps *identifier(const QByteArray &rapport)
    {
        support::ecrireFichier(
            m_dossier.path(), "RAPPORT.INI",
            "[DataBase]\r\nDBName=" + m_locale.toUtf8() + "\r\n[kalvero]\r\nDBName=" +
                m_principale.toUtf8() + "\r\n[Params]\r\nUnité=heures\r\nRapport=" + rapport +
                "\r\nSpécial=OUI\r\n[Euros]\r\nChange=6.55957\r\n[Autorisations]\r\nTache=OUI\r\n");
        // The global state outlives the windows, so it is reset once the settings are written and
        // before the identification starts; what the preceding row left there must not carry over.
        Etat::reinitialiser();
        Eintro *e = Eintro::montrer();
        QTest::keyClicks(e->Texte1, "PMARTIN");
        QTest::mouseClick(e->findChild<QPushButton *>("Commande1"), Qt::LeftButton);
        // Null when the identification opened no FeuilleTemps; the callers check it with QVERIFY
        // before use.
        auto *f = qobject_cast<FeuilleTemps *>(Eintro::derniereFeuille());
        if (f)
            QApplication::setActiveWindow(f);
        return f;
    }
    static void fermerTout()
    {
        // The windows are gathered first and held by QPointer: if deleting one also destroys
        // another, its pointer turns null, and deleting null does nothing.
        QList<QPointer<QWidget>> fenetres;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<FeuilleTemps *>(w) || qobject_cast<Eintro *>(w))
                fenetres << w;
        for (const QPointer<QWidget> &w : fenetres)
            delete w.data();
    }

private slots:
    void initTestCase()
    {
        m_ancien = QDir::currentPath();
        QDir::setCurrent(m_dossier.path());
        plat::definirDossierWindows(m_dossier.path());
        m_principale = support::creerBaseTest(m_dossier.path(), schema::Type::Principale);
        m_locale = support::creerBaseTest(m_dossier.path(), schema::Type::Rapport);
        QVERIFY(!m_principale.isEmpty() && !m_locale.isEmpty());
        // Both databases get the same individual, project and association; PMARTIN is the code
        // identifier() types.
        for (const QString &b : {m_principale, m_locale}) {
            const plat::Base base = plat::Base::ouvrir(b, QString());
            base.executerModif("INSERT INTO individus (individu, societe, nom, prenom) VALUES "
                               "('PMARTIN', 'DURAND', 'Martin', 'Pierre')");
            base.executerModif("INSERT INTO projets (projet, donneur, intitule) VALUES ('LUMCPT', "
                               "'LUMIERE', 'Comptes')");
            base.executerModif(
                "INSERT INTO associer (individu, projet) VALUES ('PMARTIN', 'LUMCPT')");
        }
        // specialw.ini holds the path of the settings file, which identifier() writes later, once
        // for each sheet it opens.
        support::ecrireFichier(m_dossier.path(), "specialw.ini",
                               m_dossier.filePath("RAPPORT.INI").toUtf8() + "\r\n");
        support::ecrireFichier(m_dossier.path(), "WIN.INI", "[intl]\r\nsDecimal=,\r\nsDate=/\r\n");
        // The clock is fixed so that the period shown does not depend on the day the tests run;
        // cleanupTestCase puts the real one back.
        plat::fixerAujourdhui(QDate(2024, 2, 14));
        registre::vider();
        enregistrerFenetresVestrane();
    }
    void cleanup() { fermerTout(); }
    void cleanupTestCase()
    {
        plat::horlogeReelle();
        QDir::setCurrent(m_ancien);
    }

    // The identification and the sheet it opens.
    void feuilles_data()
    {
        QTest::addColumn<QByteArray>("rapport");
        QTest::newRow("mensuelle") << QByteArray("MENSUEL");
        QTest::newRow("hebdomadaire") << QByteArray("HEBDO");
    }
    void feuilles()
    {
        QFETCH(QByteArray, rapport);
        // Set up before the first window, so that a message box raised anywhere on the way makes
        // the last check fail with its text.
        plat::EnregistreurMessages rec;
        Etat::reinitialiser();
        // The defects of the identification and those of the sheet go into one list, so that a
        // single failure reports both windows.
        QStringList defauts = support::defautsUsager(Eintro::montrer());
        fermerTout();
        FeuilleTemps *f = identifier(rapport);
        QVERIFY(f);
        defauts << support::defautsUsager(f);
        QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join('\n')));
        QVERIFY2(rec.vide(), qPrintable(rec.textes().join(" | ")));
    }

    void fenetres_data()
    {
        QTest::addColumn<QByteArray>("rapport");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("fenetre");
        for (const Ligne &l : kFenetres)
            QTest::newRow(qPrintable(QString("%1 %2").arg(l.rapport, l.controle)))
                << QByteArray(l.rapport) << QString(l.controle) << QString(l.fenetre);
    }
    // Each window: named boxes, buttons with their own access key, labels with their box; once
    // closed nothing of it stays open, and the item opens a new, working one.
    void fenetres()
    {
        QFETCH(QByteArray, rapport);
        QFETCH(QString, controle);
        QFETCH(QString, fenetre);
        plat::EnregistreurMessages rec;
        FeuilleTemps *f = identifier(rapport);
        QVERIFY(f);
        QAction *a = f->action(controle);
        // An item that is hidden or disabled fails here, before its window is tried. The settings
        // written by identifier() allow the tasks with Tache=OUI.
        QVERIFY(a && a->isEnabled() && a->isVisible());
        // The item is passed as a function instead of being triggered here, so that essayer can
        // open the window itself, the second time included.
        const QStringList echecs = support::essayer(fenetre, [a] { a->trigger(); });
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join('\n')));
        QVERIFY2(rec.vide(), qPrintable(rec.textes().join(" | ")));
    }

    // The table holds every shown and enabled item of the sheets but those that leave the sheet
    // (another individual, and the weekly sheet's individuals window: the identification again;
    // Quitter).
    void tableComplete_data() { feuilles_data(); }
    void tableComplete()
    {
        QFETCH(QByteArray, rapport);
        plat::EnregistreurMessages rec;
        QSet<QString> essayes;
        for (const Ligne &l : kFenetres)
            if (rapport == l.rapport)
                essayes.insert(QString::fromLatin1(l.controle));
        FeuilleTemps *f = identifier(rapport);
        QVERIFY(f);
        const bool hebdo = rapport == "HEBDO";
        // Gives an empty name for an item that leaves the sheet and the item's own name for the
        // others. mIndividus leaves the weekly sheet but not the monthly one, so kFenetres has a
        // line for it under MENSUEL and none under HEBDO.
        const QStringList absents = support::horsTable(f, essayes, [hebdo](const QString &c) {
            const bool quitte = c == "mIndividu" || c == "mQuitter" || (hebdo && c == "mIndividus");
            return quitte ? QString() : c;
        });
        QVERIFY2(absents.isEmpty(), qPrintable(absents.join(", ")));
    }
};

QTEST_MAIN(TstUsagerFeuilles)
#include "tst_usager.moc"

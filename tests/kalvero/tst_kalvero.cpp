// The main window: menus adapted to the terms and switches, and child windows shown once.
#include "commun/etat.h"
#include "kalvero/kalvero.h"
#include "fenetres/aide.h"
#include "platform/profile/profile.h"
#include "platform/ui/curseur.h"
#include "platform/ui/fenetrefille.h"
#include "support.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>

namespace {
// A child window that counts its loads.
class Essai : public plat::FenetreFille
{
    Q_OBJECT
public:
    // Shared by all instances and never reset between tests, so a test that checks the count must
    // zero it first, as uneSeuleInstance does.
    static int chargements;
    // Public so that a test can leave text in it and later tell a window that was kept from one
    // built anew.
    QLineEdit *champ;
    Essai()
    {
        champ = new QLineEdit(this);
        setWindowTitle("Essai");
    }

protected:
    // Runs once per load rather than once per display, so bringing an open window forward must
    // leave the count alone.
    void Form_Load() override { ++chargements; }
};
int Essai::chargements = 0;
} // namespace

// Each test builds its own kalvero through demarrer, from the INI text it needs. What the tests
// share is the temporary folder, the global Etat and the counter in Essai.
class TstKalvero : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dossier;
    // Working directory found at the start; it is put back before m_dossier is destroyed and
    // removes its folder.
    QString m_ancien;

    // Returns a loaded but not shown window, owned by the caller. The INI is written and the
    // global state reset before construction and Form_Load, so that neither works with what the
    // previous test left.
    std::unique_ptr<kalvero> demarrer(const QByteArray &ini)
    {
        support::ecrireFichier(m_dossier.path(), "KALVERO.INI", ini);
        Etat::reinitialiser();
        auto k = std::make_unique<kalvero>();
        k->Form_Load();
        return k;
    }
    // The text keeps its "&" access key mark, so the tests check that too. The name must be that
    // of an existing item, as the returned pointer is used unchecked.
    static QString legende(kalvero &k, const char *c)
    {
        return k.action(QString::fromLatin1(c))->text();
    }
    // Reads the action's own flag, which does not depend on the window being shown or on the menu
    // above it being visible.
    static bool visible(kalvero &k, const char *c)
    {
        return k.action(QString::fromLatin1(c))->isVisible();
    }

private slots:
    void initTestCase()
    {
        // Must be read before setCurrent changes it.
        m_ancien = QDir::currentPath();
        QDir::setCurrent(m_dossier.path());
        plat::definirDossierWindows(m_dossier.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_ancien); }

    void legendesDeConception()
    {
        auto k = demarrer("");
        QCOMPARE(k->windowTitle(), QString("Quillon 2000"));
        QCOMPARE(legende(*k, "M10"), QString("&Sociétés..."));
        QCOMPARE(legende(*k, "M21"), QString("&Lettrage toutes opérations..."));
        QCOMPARE(legende(*k, "M23"), QString("&Edition facture..."));
        QCOMPARE(legende(*k, "mtar(0)"), QString("par &individus..."));
        QVERIFY(!visible(*k, "M37"));
        // These are items that a switch hides in the tests below; with an empty INI they must all
        // be visible, so a missing key means "allowed".
        for (const char *c : {"M14", "M18", "M33", "t2", "M21", "m15", "Med(3)", "Med(4)", "Med(5)",
                              "M35", "w2", "m27"})
            QVERIFY2(visible(*k, c), c);
        QStringList titres;
        for (QAction *a : k->menuBar()->actions())
            titres << a->text();
        // Comparing whole lists checks the number and order of the menus as well as their titles.
        QCOMPARE(titres, QStringList({"&Informations", "&Saisies", "&Facturation", "&Editions",
                                      "&Requêtes", "&?", "Or&ganiser"}));
        // Work-in-progress defaults.
        QCOMPARE(etat().EncoursEvnt, (std::array<bool, 3>{true, true, true}));
        // By index, columns 0, 4 and 6 to 11 start on; 1, 2, 3 and 5 start off.
        const std::array<bool, 12> colonnes{true, false, false, false, true, false,
                                            true, true,  true,  true,  true, true};
        QCOMPARE(etat().EncoursColonnes, colonnes);
    }

    // [Terminologie] WIP customised, Projet=NON, Facturation=non, Tache missing.
    void termesEtInterrupteurs()
    {
        // WIP is the only term given, yet the other captions change as well: M10 goes from
        // "&Sociétés..." to "&Société...". The two spellings, NON and non, check that case is
        // ignored in a switch.
        auto k = demarrer("[Terminologie]\r\nWIP=Encours\r\n[Autorisations]\r\nProjet="
                          "NON\r\nFacturation=non\r\n");
        // Captions are set on hidden items too: w2 and Med(3) are in this table and are checked as
        // hidden further down.
        const QList<QPair<const char *, QString>> attendues = {
            {"M10", "&Société..."},
            {"M11", "&Individu..."},
            {"M12", "&Donneur d'ordres..."},
            {"M13", "&Dossier..."},
            {"m28", "Solde &dossier..."},
            {"fsp", "Solde &Dossier..."},
            {"m15", "&Contact"},
            {"Mco(0)", "Saisie &Contact"},
            {"Mco(2)", "&Contact / Donneur d'ordres..."},
            {"Mco(4)", "&Donneur d'ordres / Contact..."},
            {"M18", "Saisie &Débours..."},
            {"M20", "Saisie &Opération..."},
            {"M21", "&Lettrage..."},
            {"m27", "Facturation &Abonnement..."},
            {"Med(0)", "Edition &Société..."},
            {"Med(1)", "Edition &Individu..."},
            {"Med(2)", "Edition &Donneur d'ordres..."},
            {"Med(3)", "Edition &Dossier..."},
            {"Med(4)", "Edition &Contact..."},
            {"Med(5)", "Edition &Tâche..."},
            {"M33", "Requêtes sur &Débours..."},
            {"M34", "Requêtes sur &Opération..."},
            {"w2", "Analyse &Encours..."},
            {"mtar(0)", "par &Individu..."},
            {"mtar(2)", "par &Dossier..."},
            {"M17", "Saisie des &temps..."},
            {"M19", "Saisie &sous-traitance..."},
        };
        for (const auto &[c, t] : attendues)
            QCOMPARE(legende(*k, c), t);
        // A menu is hidden through its menuAction. The items inside keep their own flag, which is
        // why the sweep below expects those of Facturation to be visible.
        QVERIFY(!k->menu("Facturation")->menuAction()->isVisible());
        QVERIFY(!visible(*k, "M35"));
        QVERIFY(!visible(*k, "W1"));
        QVERIFY(!visible(*k, "w2"));
        QVERIFY(!visible(*k, "Med(3)"));
        QVERIFY(visible(*k, "W3"));
        QVERIFY(visible(*k, "W5"));
        QVERIFY(visible(*k, "Med(5)")); // Tache missing: not "NON"
        // Nothing else is hidden but the help item hidden from the start.
        const QStringList caches{"M35", "W1", "w2", "Med(3)", "M37"};
        // Counts the items visited, so that the sweep cannot pass by finding next to nothing.
        int items = 0;
        for (const QString &menu : {"Informations", "Saisies", "Facturation", "Editions",
                                    "Requetes", "Aide", "Organiser"}) {
            QList<QAction *> actions = k->menu(menu)->actions();
            // The list grows during the loop as submenu entries are appended, so nested levels are
            // reached too. Indexing with size() read at each turn is needed, since appending can
            // invalidate iterators.
            for (int i = 0; i < actions.size(); ++i) {
                QAction *a = actions.at(i);
                if (a->menu())
                    actions << a->menu()->actions();
                ++items;
                // The two sides must differ: an item is either visible and unlisted, or hidden and
                // listed. M35 gives false != true and passes; a listed item left visible gives
                // true != true and fails.
                QVERIFY2(a->isVisible() != caches.contains(a->objectName()),
                         qPrintable(a->objectName()));
            }
        }
        QVERIFY(items > 60);
    }

    // One row per switch, with the items it hides. Some switches reach two menus, such as Débours
    // with the entry item M18 and the query item M33.
    void interrupteurs_data()
    {
        QTest::addColumn<QByteArray>("cle");
        QTest::addColumn<QStringList>("caches");
        QTest::newRow("Tarifs") << QByteArray("Tarifs") << QStringList{"M14"};
        QTest::newRow("Débours") << QByteArray("Débours") << QStringList{"M18", "M33"};
        QTest::newRow("Sous-traitance") << QByteArray("Sous-traitance") << QStringList{"M19"};
        QTest::newRow("Opérations") << QByteArray("Opérations") << QStringList{"M20", "M34"};
        QTest::newRow("Lettrage") << QByteArray("Lettrage") << QStringList{"t2", "M21"};
        QTest::newRow("Contact") << QByteArray("Contact") << QStringList{"m15", "Med(4)"};
        QTest::newRow("Tache") << QByteArray("Tache") << QStringList{"Med(5)"};
        QTest::newRow("Abonnement") << QByteArray("Abonnement") << QStringList{"m27"};
    }
    void interrupteurs()
    {
        QFETCH(QByteArray, cle);
        QFETCH(QStringList, caches);
        auto k = demarrer("[Autorisations]\r\n" + cle + "=Non\r\n");
        for (const QString &c : caches)
            QVERIFY2(!k->action(c)->isVisible(), qPrintable(c));
        // A switch alone does not count as customised terms, so the captions stay as designed.
        QVERIFY(!etat().TermesPerso);
        QCOMPARE(legende(*k, "M10"), QString("&Sociétés..."));
    }

    // Invoice printing: the range window with "MULTI" (any case), the single-invoice one otherwise.
    void editionFactures_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<QString>("fenetre");
        QTest::newRow("multi") << QByteArray("multi") << "&Edition factures..."
                               << "fedfact2";
        QTest::newRow("autre") << QByteArray("simple") << "&Edition facture..."
                               << "fedfact";
        // An empty value stands for no [Factures] section at all: the test then writes an empty
        // INI.
        QTest::newRow("absente") << QByteArray() << "&Edition facture..."
                                 << "fedfact";
    }
    void editionFactures()
    {
        QFETCH(QByteArray, valeur);
        // This local hides the helper function of the same name, so the caption is read straight
        // from the action below.
        QFETCH(QString, legende);
        QFETCH(QString, fenetre);
        auto k =
            demarrer(valeur.isEmpty() ? QByteArray() : "[Factures]\r\nEdition=" + valeur + "\r\n");
        // Both windows are registered, so opening the wrong one would succeed and be caught by the
        // checks on the name and on the count of one.
        k->enregistrer("fedfact", [] { return new Essai; });
        k->enregistrer("fedfact2", [] { return new Essai; });
        QCOMPARE(k->action("M23")->text(), legende);
        k->action("M23")->trigger();
        QVERIFY(k->fenetreOuverte(fenetre));
        QCOMPARE(int(k->zone()->subWindowList().size()), 1);
        QVERIFY(!plat::curseurEnAttente());
    }

    // An item whose window is not registered yet stays disabled.
    void itemsSansFenetre()
    {
        auto k = demarrer("");
        QVERIFY(!k->action("M10")->isEnabled());
        QVERIFY(k->action("Quitter")->isEnabled());
        // Registered after Form_Load, the window must enable its item at once, without another
        // load.
        k->enregistrer("fsociete", [] { return new Essai; });
        QVERIFY(k->action("M10")->isEnabled());
    }

    // Chosen again, an open window comes to the front with its state, no second instance.
    void uneSeuleInstance()
    {
        auto k = demarrer("");
        k->resize(900, 700);
        k->show();
        // Zeroed before the first trigger, so the counts below are exact: 2 after M10, Mco(0) and
        // M10 again, then 3 once the closed window is reopened.
        Essai::chargements = 0;
        k->enregistrer("fsociete", [] { return new Essai; });
        k->enregistrer("fcontact", [] { return new Essai; });
        k->action("M10")->trigger();
        auto *w = qobject_cast<Essai *>(k->fenetreOuverte("fsociete"));
        QVERIFY(w);
        // Marks this instance: the text must still be there after the window has gone behind
        // another and come back.
        w->champ->setText("tapé");
        k->action("Mco(0)")->trigger();
        QCOMPARE(k->zone()->subWindowList().size(), 2);
        QVERIFY(k->zone()->activeSubWindow() != k->sousFenetre("fsociete"));
        k->action("M10")->trigger();
        QCOMPARE(k->zone()->subWindowList().size(), 2);
        QCOMPARE(Essai::chargements, 2);
        QCOMPARE(k->zone()->activeSubWindow(), k->sousFenetre("fsociete"));
        QCOMPARE(w->champ->text(), QString("tapé"));
        QVERIFY(!plat::curseurEnAttente());
        // Closed, it is loaded anew next time.
        k->sousFenetre("fsociete")->close();
        // Retries while events are processed, as the closed window may be released only after
        // close() returns.
        QTRY_VERIFY(!k->fenetreOuverte("fsociete"));
        k->action("M10")->trigger();
        QCOMPARE(Essai::chargements, 3);
    }

    void dispositions()
    {
        auto k = demarrer("");
        k->resize(1000, 800);
        k->show();
        k->enregistrer("fsociete", [] { return new Essai; });
        k->enregistrer("fcontact", [] { return new Essai; });
        k->montrer("fsociete");
        k->montrer("fcontact");
        k->mosaiqueHorizontale();
        const auto *a = k->sousFenetre("fsociete"), *b = k->sousFenetre("fcontact");
        QCOMPARE(a->width(), b->width());
        // Either order is accepted. The strict comparison suits touching tiles because
        // QRect::bottom() is top + height - 1: a tile at 0 with height 400 ends at 399, and the
        // next starts at 400. The same holds for right() below.
        QVERIFY(a->geometry().bottom() < b->geometry().top() ||
                b->geometry().bottom() < a->geometry().top());
        k->mosaiqueVerticale();
        QVERIFY(a->geometry().right() < b->geometry().left() ||
                b->geometry().right() < a->geometry().left());
    }

    void aPropos()
    {
        auto k = demarrer("");
        // Topic 0 and an unknown topic such as 999 both lead to the index page; 37 to 41 each have
        // a page named after their number.
        QVERIFY(pageAide("kalvero", 0).endsWith("index.html"));
        QVERIFY(QFile::exists(pageAide("kalvero", 0)));
        QVERIFY(QFile::exists(pageAide("aide", 0)));
        for (int topic : {37, 38, 39, 40, 41})
            QVERIFY(pageAide("kalvero", topic).endsWith(QString("/%1.html").arg(topic)));
        QVERIFY(pageAide("kalvero", 999).endsWith("index.html"));

        // F1 in a window that sets a topic opens the help at that topic.
        QWidget f;
        // The topic is set on the parent while the key goes to the field, so the lookup has to
        // climb from the focused widget to its ancestors.
        f.setProperty("HelpContextID", 38);
        auto *champ = new QLineEdit(&f);
        f.show();
        QTest::keyClick(champ, Qt::Key_F1);
        QTextBrowser *aide = nullptr;
        // The help is a separate top-level window, found by its object name. Hidden ones are
        // skipped so that only a help window on screen counts.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "aide" && w->isVisible())
                aide = qobject_cast<QTextBrowser *>(w);
        QVERIFY(aide);
        QVERIFY(aide->source().toString().endsWith("kalvero/38.html"));
        aide->close();
        // Opening a topic and closing the help must leave the attached help set unchanged.
        QCOMPARE(aideAttachee(), QString("kalvero"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TstKalvero)
#include "tst_kalvero.moc"

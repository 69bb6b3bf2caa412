// kalvero with its real windows: the menu items open them, once each, each tried as a new user
// tries it.
#include "kalvero/registre.h"
#include "commun/etat.h"
#include "fenetres/fedition.h"
#include "fenetres/fenetrefiche.h"
#include "kalvero/kalvero.h"
#include "platform/profile/profile.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include "platform/db/base.h"
#include "basetest.h"
#include "support.h"
#include "usager.h"
#include <QAction>
#include <QLineEdit>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Menu item -> window it opens.
struct Ligne
{
    const char *controle, *fenetre;
};
const Ligne kFenetres[] = {
    {"M10", "fsociete"},    {"M12", "fdonneur"},     {"M11", "findivid"},    {"M13", "fprojets"},
    {"mtar(0)", "Ftarifs"}, {"mtar(2)", "Ftarproj"}, {"Mco(0)", "fcontact"}, {"Mco(2)", "Frepert"},
    {"Mco(4)", "Frepert2"}, {"M17", "ftemps"},       {"M18", "fdebours"},    {"M19", "fsoustra"},
    {"M20", "foperati"},    {"M21", "flettrag"},     {"m28", "Fsolde"},      {"M22", "ffacture"},
    {"fech", "Factech"},    {"m27", "Factabo"},      {"fsp", "Factsold"},    {"mfa", "facauto"},
    {"GenAv", "GenAvoir"},  {"M23", "fedfact"},      {"m24", "flettre"},     {"M25", "fjournal"},
    {"M26", "finterfa"},    {"Mrqf", "Rrfactur"},    {"Med(0)", "Fedition"}, {"Med(5)", "Fedition"},
    {"M32", "Rtemps"},      {"M33", "Rdebours"},     {"M34", "Roperati"},    {"M35", "sencours"},
    {"w2", "EWip"},         {"W3", "ETps"},          {"W5", "graphiq1"},     {"M38", "aide"},
    {"M36", "SaProp"},
};

// A test's rows: the items named (all when none is), each with the window it opens.
void lignesItems(const QStringList &items = {})
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("fenetre");
    for (const Ligne &l : kFenetres)
        if (items.isEmpty() || items.contains(QLatin1String(l.controle)))
            QTest::newRow(l.controle) << QString(l.controle) << QString(l.fenetre);
}
} // namespace

class TstMenus : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dossier;
    QString m_ancien, m_base;
    std::unique_ptr<kalvero> m_k;

private slots:
    void initTestCase()
    {
        m_ancien = QDir::currentPath();
        QDir::setCurrent(m_dossier.path());
        plat::definirDossierWindows(m_dossier.path());
        const QString base =
            support::creerBaseTest(m_dossier.path(), schema::Type::Principale, true);
        QVERIFY(!base.isEmpty());
        m_base = base;
        const QString modeles = support::dossierSource() + "/templates/";
        QByteArray ini = "[DataBase]\r\nDBName=" + base.toUtf8() +
                         "\r\n[Params]\r\nChrono=OUI\r\n[Editions]\r\n";
        for (const char *t : {"societes", "individus", "donneurs", "projets", "contacts", "taches"})
            ini += QByteArray(t) + "=" + modeles.toUtf8() + t + ".rpt\r\n";
        support::ecrireFichier(m_dossier.path(), "KALVERO.INI", ini);
        Etat::reinitialiser();
        m_k = std::make_unique<kalvero>();
        enregistrerFenetres(*m_k);
        m_k->Form_Load();
        m_k->resize(1200, 900);
        m_k->show();
    }
    void cleanupTestCase()
    {
        m_k.reset();
        QDir::setCurrent(m_ancien);
    }

    void itemsConstruits_data()
    {
        lignesItems({"M10", "Mco(0)", "M12", "M11", "M13", "Med(0)", "M17", "mtar(0)", "mtar(2)",
                     "Mco(2)", "Mco(4)", "M18", "M19", "M20", "M21", "M35"});
    }
    void itemsConstruits()
    {
        QFETCH(QString, controle);
        QFETCH(QString, fenetre);
        plat::EnregistreurMessages rec;
        QAction *a = m_k->action(controle);
        QVERIFY(a->isEnabled());
        a->trigger();
        QWidget *w = m_k->fenetreOuverte(fenetre);
        QVERIFY(w);
        QCOMPARE(w->objectName(), fenetre);
        QVERIFY(!plat::curseurEnAttente());
        const int n = int(m_k->zone()->subWindowList().size());
        a->trigger();
        QCOMPARE(int(m_k->zone()->subWindowList().size()), n);
        QCOMPARE(m_k->fenetreOuverte(fenetre), w);
        QVERIFY(!plat::curseurEnAttente());
    }

    // Quitter closes the window and its frame; the menu item then opens a new, working one.
    void quitterFermeLeCadre_data() { lignesItems({"M10", "Mco(0)", "M17", "mtar(0)"}); }
    void quitterFermeLeCadre()
    {
        QFETCH(QString, controle);
        QFETCH(QString, fenetre);
        m_k->zone()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::EnregistreurMessages rec;
        const int avant = int(m_k->zone()->subWindowList().size());
        m_k->action(controle)->trigger();
        QWidget *w = m_k->fenetreOuverte(fenetre);
        QVERIFY(w);
        QCOMPARE(int(m_k->zone()->subWindowList().size()), avant + 1);
        QTest::mouseClick(w->findChild<QPushButton *>("Cde_Quit"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(int(m_k->zone()->subWindowList().size()), avant);
        QVERIFY(!m_k->fenetreOuverte(fenetre));
        m_k->action(controle)->trigger();
        QWidget *nouvelle = m_k->fenetreOuverte(fenetre);
        QVERIFY(nouvelle);
        QVERIFY(nouvelle->isVisible());
        QVERIFY(nouvelle->findChild<QPushButton *>("Cde_Quit")->isVisible());
        QCOMPARE(int(m_k->zone()->subWindowList().size()), avant + 1);
        QVERIFY(rec.vide());
    }

    // List printing already open: another "Editions" item sets it up for its table.
    void editionRepriseSurAutreTable()
    {
        plat::EnregistreurMessages rec;
        m_k->action("Med(0)")->trigger();
        auto *f = qobject_cast<Fedition *>(m_k->fenetreOuverte("Fedition"));
        QVERIFY(f);
        QCOMPARE(f->table(), QString("societes"));
        m_k->action("Med(5)")->trigger();
        QCOMPARE(m_k->fenetreOuverte("Fedition"), f);
        QCOMPARE(f->table(), QString("taches"));
        QVERIFY(f->fichierEdition().endsWith("taches.rpt"));
    }

    // List printing is opened on the table its item names, whatever an earlier window left in
    // the hand-over, and hands that table over itself; opened again (closed, or still open), on
    // the new table.
    void editionSurLaTableDeSonItem()
    {
        plat::EnregistreurMessages rec;
        if (QMdiSubWindow *sw = m_k->sousFenetre("Fedition"))
            delete sw;
        etat().NomTable = "contacts"; // as the search dialog of another window leaves it
        auto *f = qobject_cast<Fedition *>(
            m_k->montrer("Fedition", {{Fedition::EntreeTable, QString("projets")}}));
        QVERIFY(f);
        QCOMPARE(f->table(), QString("projets"));
        QCOMPARE(etat().NomTable, QString("projets"));
        QVERIFY(f->fichierEdition().endsWith("projets.rpt"));
        delete m_k->sousFenetre("Fedition");
        QVERIFY(!m_k->fenetreOuverte("Fedition"));
        etat().NomTable = "contacts";
        m_k->action("Med(1)")->trigger();
        f = qobject_cast<Fedition *>(m_k->fenetreOuverte("Fedition"));
        QVERIFY(f);
        QCOMPARE(f->table(), QString("individus"));
        etat().NomTable = "contacts";
        m_k->action("Med(2)")->trigger();
        QCOMPARE(m_k->fenetreOuverte("Fedition"), f);
        QCOMPARE(f->table(), QString("donneurs"));
        QCOMPARE(etat().NomTable, QString("donneurs"));
        QVERIFY(rec.vide());
    }

    // Every item that opens a window is enabled once its window is registered.
    void itemsActifs()
    {
        for (const char *c : {"M22", "GenAv", "M32", "M33", "M34", "Mrqf", "m28", "fech", "m27",
                              "fsp", "mfa", "w2", "W3", "W5", "M35"})
            QVERIFY2(m_k->action(c)->isEnabled(), c);
    }

    // Each window tried as a new user tries it: named boxes, buttons with their own access key,
    // labels with their box; once closed nothing of it stays open, and the item opens a new,
    // working one.
    void usager_data() { lignesItems(); }
    void usager()
    {
        QFETCH(QString, controle);
        QFETCH(QString, fenetre);
        const QStringList echecs = support::essayerItem(
            m_k->action(controle), fenetre, [&] { return m_k->fenetreOuverte(fenetre); },
            m_k->zone());
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join('\n')));
    }
    // That table holds every window that a shown item opens.
    void usagerTableComplete()
    {
        QSet<QString> essayees;
        for (const Ligne &l : kFenetres)
            essayees.insert(QString::fromLatin1(l.fenetre));
        const QStringList absentes = support::horsTable(
            m_k.get(), essayees, [this](const QString &c) { return m_k->fenetreDe(c); });
        QVERIFY2(absentes.isEmpty(), qPrintable(absentes.join(", ")));
    }

    // Invoice entry is never open with a window that generates pieces.
    void saisieFactureFermeLaGeneration()
    {
        plat::EnregistreurMessages rec;
        m_k->enregistrer("Factech", [] { return new plat::FenetreFille; });
        m_k->montrer("Factech");
        QVERIFY(m_k->fenetreOuverte("Factech"));
        m_k->action("M22")->trigger();
        QVERIFY(qobject_cast<FenetreFiche *>(m_k->fenetreOuverte("ffacture")));
        QTRY_VERIFY(!m_k->fenetreOuverte("Factech"));
        // The piece generation closes invoice entry in turn.
        m_k->action("GenAv")->trigger();
        QTRY_VERIFY(!m_k->fenetreOuverte("ffacture"));
    }

    // "Quitter" with a changed field in a record window: the program ends, nothing is written.
    void quitterSansEcrire()
    {
        plat::EnregistreurMessages rec;
        m_k->action("M10")->trigger();
        QWidget *f = m_k->fenetreOuverte("fsociete");
        QVERIFY(f);
        auto *nom = f->findChild<QLineEdit *>("texte2");
        QVERIFY(nom);
        const QString avant = nom->text();
        QVERIFY(!avant.isEmpty());
        nom->selectAll();
        QTest::keyClicks(nom, "Nom tape");
        QCOMPARE(nom->text(), QString("Nom tape"));
        m_k->action("Quitter")->trigger();
        m_k.reset(); // what the end of the program does with its windows
        const plat::Base b = plat::Base::ouvrir(m_base, QString());
        QCOMPARE(b.valeur("select count(*) from societes where raison_soc = ?", {avant}).toInt(),
                 1);
        QCOMPARE(b.valeur("select count(*) from societes where raison_soc = 'Nom tape'").toInt(),
                 0);
        QCOMPARE(rec.nombre(), 0);
    }
};

QTEST_MAIN(TstMenus)
#include "tst_menus.moc"

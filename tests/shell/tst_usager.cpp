// kalvero tried as a new user tries it: every menu item that opens a window, its window checked
// for keyboard and assistive use, closed as the user closes it, then opened again.
#include "kalvero/registre.h"
#include "commun/etat.h"
#include "kalvero/kalvero.h"
#include "platform/profile/profile.h"
#include "platform/ui/msgbox.h"
#include "basetest.h"
#include "support.h"
#include "usager.h"
#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Menu item -> window it opens.
struct Ligne { const char *controle, *fenetre; };
const Ligne kFenetres[] = {
    {"M10", "fsociete"}, {"M12", "fdonneur"}, {"M11", "findivid"},
    {"M13", "fprojets"}, {"mtar(0)", "Ftarifs"}, {"mtar(2)", "Ftarproj"},
    {"Mco(0)", "fcontact"}, {"Mco(2)", "Frepert"}, {"Mco(4)", "Frepert2"},
    {"M17", "ftemps"}, {"M18", "fdebours"}, {"M19", "fsoustra"},
    {"M20", "foperati"}, {"M21", "flettrag"}, {"m28", "Fsolde"},
    {"M22", "ffacture"}, {"fech", "Factech"}, {"m27", "Factabo"},
    {"fsp", "Factsold"}, {"mfa", "facauto"}, {"GenAv", "GenAvoir"},
    {"M23", "fedfact"}, {"m24", "flettre"}, {"M25", "fjournal"},
    {"M26", "finterfa"}, {"Mrqf", "Rrfactur"}, {"Med(0)", "Fedition"},
    {"Med(5)", "Fedition"}, {"M32", "Rtemps"}, {"M33", "Rdebours"},
    {"M34", "Roperati"}, {"M35", "sencours"}, {"w2", "EWip"},
    {"W3", "ETps"}, {"W5", "graphiq1"}, {"M38", "aide"},
    {"M36", "SaProp"},
};
} // namespace

class TstUsager : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dossier;
    QString m_ancien;
    std::unique_ptr<kalvero> m_k;

private slots:
    void initTestCase()
    {
        m_ancien = QDir::currentPath();
        QDir::setCurrent(m_dossier.path());
        plat::definirDossierWindows(m_dossier.path());
        const QString base = support::creerBaseTest(m_dossier.path(), schema::Type::Principale, true);
        QVERIFY(!base.isEmpty());
        const QString modeles = support::dossierSource() + "/templates/";
        QByteArray ini = "[DataBase]\r\nDBName=" + base.toUtf8() + "\r\n[Params]\r\nChrono=OUI\r\n[Editions]\r\n";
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

    void fenetres_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("fenetre");
        for (const Ligne &l : kFenetres)
            QTest::newRow(l.controle) << QString(l.controle) << QString(l.fenetre);
    }
    // Each window: named boxes, buttons with their own access key, labels with their box; once
    // closed nothing of it stays open, and the item opens a new, working one.
    void fenetres()
    {
        QFETCH(QString, controle);
        QFETCH(QString, fenetre);
        m_k->zone()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::EnregistreurMessages rec;
        QAction *a = m_k->action(controle);
        QVERIFY(a && a->isEnabled() && a->isVisible());
        const QStringList echecs = support::essayer(fenetre, [a] { a->trigger(); },
                                                    [&] { return m_k->fenetreOuverte(fenetre); }, m_k->zone());
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join('\n')));
        QVERIFY(!m_k->fenetreOuverte(fenetre));
        QVERIFY2(rec.vide(), qPrintable(rec.textes().join(" | ")));
    }

    // The table holds every window that a shown item opens.
    void tableComplete()
    {
        QSet<QString> essayees;
        for (const Ligne &l : kFenetres)
            essayees.insert(QString::fromLatin1(l.fenetre));
        const QStringList absentes = support::horsTable(m_k.get(), essayees, [this](const QString &c) {
            return m_k->fenetreDe(c);
        });
        QVERIFY2(absentes.isEmpty(), qPrintable(absentes.join(", ")));
    }
};

QTEST_MAIN(TstUsager)
#include "tst_usager.moc"

// sedrilo tried as a new user tries it: its identification, then every menu item that opens a
// window, its window checked for keyboard and assistive use, closed as the user closes it, then
// opened again.
#include "commun/etat.h"
#include "platform/profile/profile.h"
#include "platform/ui/msgbox.h"
#include "sedrilo/demarrage.h"
#include "sedrilo/sedrilo.h"
#include "basetest.h"
#include "support.h"
#include "usager.h"
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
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
    {"M0", "ftypsoc"},       {"M1", "ftypdonn"},        {"M2", "ftypproj"},
    {"M3", "ftypind"},       {"M4", "ftypcont"},        {"M5", "ftypfrai"},
    {"M6", "ftypop"},        {"M7", "fregroup"},        {"M8", "ftitres"},
    {"mt1", "Ftaches"},      {"mfp", "Ffamprod"},       {"mpt", "fproduit"},
    {"M9", "fcalendr"},      {"Expt", "fexcel"},        {"special(7)", "xdetop"},
    {"special(9)", "Fdico"}, {"special(11)", "xpurge"}, {"M37", "aide"},
    {"M36", "SaProp"},
};
} // namespace

class TstUsagerAdmin : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dossier;
    QString m_ancien;
    std::unique_ptr<sedrilo> m_s;
    QStringList m_identification;

private slots:
    // The identification window is tried as the program starts.
    void initTestCase()
    {
        m_ancien = QDir::currentPath();
        QDir::setCurrent(m_dossier.path());
        plat::definirDossierWindows(m_dossier.filePath("windows"));
        const QString base =
            support::creerBaseTest(m_dossier.filePath("bases"), schema::Type::Principale, true);
        QVERIFY(!base.isEmpty());
        const QString ini =
            support::ecrireFichier(m_dossier.filePath("cabinet"), "KALVERO.INI",
                                   "[DataBase]\r\nDBName=" + base.toUtf8() +
                                       "\r\n[Params]\r\nUser=a\r\nSpécial=OUI\r\nPurge=OUI\r\n["
                                       "Autorisations]\r\nTache=OUI\r\n");
        support::ecrireFichier(m_dossier.path(), "specialx.ini", ini.toUtf8() + "\r\n");
        Etat::reinitialiser();
        plat::PiloteModal pilote([this](QDialog *d) {
            m_identification = support::defautsUsager(d);
            QTest::keyClicks(d->findChild<QLineEdit *>("psw"), "a");
            d->findChild<QPushButton *>("Cde_Val")->click();
        });
        m_s = demarrerSedrilo();
        QVERIFY(m_s);
        m_s->resize(1200, 900);
        m_s->show();
    }
    void cleanupTestCase()
    {
        m_s.reset();
        QDir::setCurrent(m_ancien);
    }

    void identification()
    {
        QVERIFY2(m_identification.isEmpty(), qPrintable(m_identification.join('\n')));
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
        const QStringList echecs = support::essayerItem(
            m_s->action(controle), fenetre, [&] { return m_s->fenetreOuverte(fenetre); },
            m_s->zone());
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join('\n')));
    }

    // The table holds every window that a shown item opens.
    void tableComplete()
    {
        QSet<QString> essayees;
        for (const Ligne &l : kFenetres)
            essayees.insert(QString::fromLatin1(l.fenetre));
        const QStringList absentes = support::horsTable(
            m_s.get(), essayees, [this](const QString &c) { return m_s->fenetreDe(c); });
        QVERIFY2(absentes.isEmpty(), qPrintable(absentes.join(", ")));
    }
};

QTEST_MAIN(TstUsagerAdmin)
#include "tst_usager.moc"

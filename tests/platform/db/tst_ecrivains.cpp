// Several programs writing one database: they take turns, and a program killed in the middle of
// a save leaves the day whole (all old rows or all new ones) and the file sound.
#include "platform/db/base.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace plat;

class TstEcrivains : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_fichier;

    static QString ecrivain()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/ecrivain");
    }

    // Starts a writer and waits until it has opened the database.
    static bool demarrer(QProcess &p, const QStringList &arguments)
    {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(ecrivain(), arguments);
        if (!p.waitForStarted())
            return false;
        while (!p.canReadLine())
            if (!p.waitForReadyRead(30000))
                return false;
        return p.readLine().trimmed() == "pret";
    }

    QStringList colonne(const Base &b, const QString &sql)
    {
        QStringList r;
        QSqlQuery q = b.executer(sql);
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private slots:
    void init()
    {
        m_fichier = m_dir.filePath(
            QStringLiteral("ecrivains-%1.db").arg(QRandomGenerator::global()->generate()));
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("creation"));
        db.setDatabaseName(m_fichier);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral(
            "CREATE TABLE lignes (individu TEXT, rang INTEGER, generation INTEGER, texte TEXT)")));
        QVERIFY(q.exec(QStringLiteral("CREATE INDEX idx_lignes ON lignes (individu)")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE tour (individu TEXT)")));
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("creation"));
    }

    // Two programs saving in a loop at once: each gets its turns while the other runs, and
    // every save of both is there at the end.
    void deuxProgrammes()
    {
        const int saves = 150;
        QProcess a, b;
        QVERIFY(demarrer(
            a, {QStringLiteral("tour"), m_fichier, QStringLiteral("A"), QString::number(saves)}));
        QVERIFY(demarrer(
            b, {QStringLiteral("tour"), m_fichier, QStringLiteral("B"), QString::number(saves)}));
        a.write("go\n");
        b.write("go\n");
        QVERIFY(a.waitForBytesWritten() && b.waitForBytesWritten());
        QVERIFY(a.waitForFinished(120000));
        QVERIFY(b.waitForFinished(120000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);

        const Base base = Base::ouvrir(m_fichier, QString());
        // The saves in the order they were committed: the first half holds saves of both.
        const QStringList ordre =
            colonne(base, QStringLiteral("SELECT individu FROM tour ORDER BY rowid"));
        QCOMPARE(ordre.size(), 2 * saves);
        const QStringList premiers = ordre.mid(0, saves);
        QVERIFY2(premiers.count(QStringLiteral("A")) >= saves / 10 &&
                     premiers.count(QStringLiteral("B")) >= saves / 10,
                 qPrintable(QStringLiteral("A: %1, B: %2 of the first %3 saves")
                                .arg(premiers.count(QStringLiteral("A")))
                                .arg(premiers.count(QStringLiteral("B")))
                                .arg(saves)));
        QCOMPARE(colonne(base,
                         QStringLiteral(
                             "SELECT individu || ' ' || count(*) || ' ' || min(generation) || ' ' "
                             "|| max(generation) FROM lignes GROUP BY individu ORDER BY individu")),
                 (QStringList{QStringLiteral("A 6 %1 %1").arg(saves),
                              QStringLiteral("B 6 %1 %1").arg(saves)}));
    }

    // A program killed at random moments while it saves a large day: each time the day is one
    // generation whole, and the file passes the engine's integrity check.
    void tueEnCoursDeSauvegarde()
    {
        const int lignes = 400;
        int vues = 0;
        int derniere = 0;
        for (int fois = 0; fois < 30; ++fois) {
            QProcess p;
            QVERIFY(demarrer(p, {QStringLiteral("journee"), m_fichier, QString::number(lignes)}));
            QThread::usleep(QRandomGenerator::global()->bounded(2000, 60000));
            p.kill();
            QVERIFY(p.waitForFinished(30000));

            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("controle"));
            db.setDatabaseName(m_fichier);
            QVERIFY(db.open());
            {
                QSqlQuery q(db);
                QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
                QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
                QVERIFY(q.exec(QStringLiteral(
                            "SELECT count(*), count(DISTINCT generation), min(generation), "
                            "count(DISTINCT rang) FROM lignes WHERE individu = 'KILL'")) &&
                        q.next());
                const int n = q.value(0).toInt();
                QVERIFY2(n == 0 || n == lignes, qPrintable(QStringLiteral("%1 lines").arg(n)));
                if (n > 0) {
                    QCOMPARE(q.value(1).toInt(), 1);
                    QCOMPARE(q.value(3).toInt(), lignes);
                    QVERIFY(q.value(2).toInt() >= derniere);
                    derniere = q.value(2).toInt();
                    ++vues;
                }
            }
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("controle"));
        }
        // Most kills fall after a first save, so the check saw whole days, not only an empty one.
        QVERIFY(vues > 0);
    }
};

QTEST_GUILESS_MAIN(TstEcrivains)
#include "tst_ecrivains.moc"

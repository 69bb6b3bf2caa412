// The suite's one form of a secret in its settings, and the one rewrite of a settings value.
#include "platform/profile/profile.h"
#include "platform/profile/secret.h"
#include "support.h"
#include <QtTest>

// Checks key derivation against known results, then the stored text of a hash, the check of a
// typed secret against it, and last the in-place edit of an INI file. Qt Test runs a slot once for
// each row that the slot of the same name ending in _data adds, so columns and fetches must agree
// in name and type. The two file tests share one temporary directory but use different file names,
// because the last one leaves its file read-only.
class TstSecret : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dossier;

private slots:
    // Published vectors of PBKDF2-HMAC-SHA256.
    void pbkdf2_data()
    {
        QTest::addColumn<QByteArray>("mot");
        QTest::addColumn<QByteArray>("sel");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("longueur");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("1")
            << QByteArray("password") << QByteArray("salt") << 1 << 32
            << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("2")
            << QByteArray("password") << QByteArray("salt") << 2 << 32
            << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096")
            << QByteArray("password") << QByteArray("salt") << 4096 << 32
            << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        // 64 bytes is twice what one SHA-256 output holds, so this row also covers the second
        // block and its joining to the first. Each half of the literal is one block of 32 bytes.
        QTest::newRow("deux blocs")
            << QByteArray("passwd") << QByteArray("salt") << 1 << 64
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                          "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    }
    void pbkdf2()
    {
        QFETCH(QByteArray, mot);
        QFETCH(QByteArray, sel);
        QFETCH(int, iterations);
        QFETCH(int, longueur);
        QFETCH(QByteArray, attendu);
        // toHex() writes lower-case digits, so the expected values must be lower case too.
        QCOMPARE(plat::pbkdf2Sha256(mot, sel, iterations, longueur).toHex(), attendu);
    }

    // Only a value that parses wholly is a hash.
    void forme_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<bool>("empreinte");
        // 32 hex digits stand for 16 bytes of salt and 64 for 32 bytes of hash. The salt is made
        // of letters so that toUpper() really changes it in the row on capitals.
        const QString sel(32, QLatin1Char('a')), hash(64, QLatin1Char('0'));
        QTest::newRow("complet") << "PBKDF2-SHA256$1000$" + sel + "$" + hash << true;
        QTest::newRow("clair") << "Secret" << false;
        QTest::newRow("vide") << "" << false;
        QTest::newRow("prefixe seul") << "PBKDF2-SHA256$" << false;
        QTest::newRow("autre algorithme") << "PBKDF2-SHA1$1000$" + sel + "$" + hash << false;
        QTest::newRow("iterations nulles") << "PBKDF2-SHA256$0$" + sel + "$" + hash << false;
        // A floating-point parser would read 1e3 as 1000; the count has to be plain digits.
        QTest::newRow("iterations non numeriques")
            << "PBKDF2-SHA256$1e3$" + sel + "$" + hash << false;
        // 30 digits are still valid hexadecimal and an even number, so the length alone causes the
        // refusal.
        QTest::newRow("sel court") << "PBKDF2-SHA256$1000$" + sel.left(30) + "$" + hash << false;
        QTest::newRow("hexa en capitales")
            << "PBKDF2-SHA256$1000$" + sel.toUpper() + "$" + hash << false;
        QTest::newRow("hash non hexa")
            << "PBKDF2-SHA256$1000$" + sel + "$" + QString(64, 'g') << false;
        // The extra separator adds an empty fifth field, which a split that skips empty parts
        // would miss.
        QTest::newRow("champ de trop") << "PBKDF2-SHA256$1000$" + sel + "$" + hash + "$" << false;
    }
    void forme()
    {
        QFETCH(QString, valeur);
        QFETCH(bool, empreinte);
        QCOMPARE(plat::estEmpreinte(valeur), empreinte);
    }

    void verification()
    {
        const QString e = plat::empreinteSecret(QStringLiteral("Secret é"), 1000);
        QVERIFY(plat::estEmpreinte(e));
        QVERIFY(!e.contains(QStringLiteral("Secret")));
        // Two hashes of one secret differ by their salt.
        QVERIFY(e != plat::empreinteSecret(QStringLiteral("Secret é"), 1000));
        using V = plat::Verification;
        QCOMPARE(plat::verifierSecret(QStringLiteral("Secret é"), e), V::Acceptee);
        QCOMPARE(plat::verifierSecret(QStringLiteral("secret é"), e), V::Refusee);
        QCOMPARE(plat::verifierSecret(QStringLiteral("Secret"), e), V::Refusee);
        // The hash typed as the secret must fail, or reading the settings file would be enough to
        // pass. This would break if the clear-text comparison were also tried on a stored hash.
        QCOMPARE(plat::verifierSecret(e, e), V::Refusee);
        // A stored value that is not a hash is compared as clear text, and a match has its own
        // result so that a caller can tell the two cases apart.
        QCOMPARE(plat::verifierSecret(QStringLiteral("Secret"), QStringLiteral("Secret")),
                 V::AccepteeEnClair);
        QCOMPARE(plat::verifierSecret(QStringLiteral("Secre"), QStringLiteral("Secret")),
                 V::Refusee);
        QCOMPARE(plat::verifierSecret(QStringLiteral("Secret "), QStringLiteral("Secret")),
                 V::Refusee);
        // An empty stored value accepts nothing, not even an equal empty entry.
        QCOMPARE(plat::verifierSecret(QString(), QString()), V::Refusee);
        QCOMPARE(plat::verifierSecret(QStringLiteral("x"), QString()), V::Refusee);
        QVERIFY(plat::egauxTempsConstant("abc", "abc"));
        QVERIFY(!plat::egauxTempsConstant("abc", "abd"));
        // A common prefix is not equality: the lengths count too.
        QVERIFY(!plat::egauxTempsConstant("abc", "abcd"));
    }

    // The value read is replaced where it stands; every other byte is kept.
    void remplacement_data()
    {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QString>("ancienne");
        QTest::addColumn<QByteArray>("apres"); // empty: refused, file unchanged
        // The spaces around the equals sign and the two after the value must survive.
        QTest::newRow("utf-8, CR LF, commentaires")
            << QByteArray("; r\xc3\xa9glages\r\n[Params]\r\nUnit\xc3\xa9=heures\r\nUser = Secret  "
                          "\r\nRetour=OUI\r\n")
            << "Secret"
            << QByteArray("; r\xc3\xa9glages\r\n[Params]\r\nUnit\xc3\xa9=heures\r\nUser = NOUVELLE "
                          " \r\nRetour=OUI\r\n");
        // A lone E9 byte followed by a letter is not valid UTF-8, so the old value has to be
        // matched as windows-1252. The section and key are in lower case here but are asked for as
        // Params and User. The literals are split after \xe9 because the b that follows would be
        // read as part of the escape.
        QTest::newRow("windows-1252, LF") << QByteArray("[Op\xe9rations]\nNature1=D\xe9"
                                                        "bours\n[params]\nuser=Caf\xe9\n")
                                          << "Café"
                                          << QByteArray("[Op\xe9rations]\nNature1=D\xe9"
                                                        "bours\n[params]\nuser=NOUVELLE\n");
        QTest::newRow("marque d'ordre, CR seul, sans fin de ligne")
            << QByteArray("\xef\xbb\xbf[Params]\rUser=\tSecret") << "Secret"
            << QByteArray("\xef\xbb\xbf[Params]\rUser=\tNOUVELLE");
        // The old value is compared without its quotes, and the replacement takes the place of the
        // quotes as well.
        QTest::newRow("entre guillemets")
            << QByteArray("[Params]\r\nUser=\"Secret\"\r\n") << "Secret"
            << QByteArray("[Params]\r\nUser=NOUVELLE\r\n");
        QTest::newRow("premiere cle seule")
            << QByteArray("[Params]\r\nUser=Secret\r\nUser=Secret\r\n") << "Secret"
            << QByteArray("[Params]\r\nUser=NOUVELLE\r\nUser=Secret\r\n");
        QTest::newRow("meme cle dans une autre section")
            << QByteArray("[Autre]\r\nUser=Secret\r\n[Params]\r\nUser=Secret\r\n") << "Secret"
            << QByteArray("[Autre]\r\nUser=Secret\r\n[Params]\r\nUser=NOUVELLE\r\n");
        // The search stops with the first section of that name, which has no User key; the later
        // one differs only in case and must not be edited.
        QTest::newRow("seconde section du meme nom non lue")
            << QByteArray("[Params]\r\nTVA=20\r\n[Autre]\r\n[params]\r\nUser=Secret\r\n")
            << "Secret" << QByteArray();
        QTest::newRow("valeur changee entre-temps")
            << QByteArray("[Params]\r\nUser=Autre\r\n") << "Secret" << QByteArray();
        QTest::newRow("cle absente")
            << QByteArray("[Params]\r\nTVA=20\r\n") << "Secret" << QByteArray();
    }
    void remplacement()
    {
        QFETCH(QByteArray, avant);
        QFETCH(QString, ancienne);
        QFETCH(QByteArray, apres);
        const QString chemin =
            support::ecrireFichier(m_dossier.path(), QStringLiteral("R.INI"), avant);
        QString erreur;
        const bool ok =
            plat::remplacerValeurProfil(chemin, QStringLiteral("Params"), QStringLiteral("User"),
                                        ancienne, QStringLiteral("NOUVELLE"), &erreur);
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray lu = f.readAll();
        if (apres.isEmpty()) {
            QVERIFY(!ok);
            QVERIFY(!erreur.isEmpty());
            QCOMPARE(lu, avant);
        } else {
            QVERIFY2(ok, qPrintable(erreur));
            QCOMPARE(lu, apres);
            // Reading through the profile reader shows that the new bytes are also found as the
            // value.
            QCOMPARE(plat::lireProfil(chemin, QStringLiteral("Params"), QStringLiteral("User")),
                     QStringLiteral("NOUVELLE"));
        }
    }

    void fichierProtege()
    {
        const QByteArray avant("[Params]\r\nUser=Secret\r\n");
        const QString chemin =
            support::ecrireFichier(m_dossier.path(), QStringLiteral("P.INI"), avant);
        // With no write permission left, the rewrite must refuse. On Unix, renaming a new file
        // over this one could still succeed, since that depends on the directory's permissions.
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadGroup);
        QString erreur;
        QVERIFY(!plat::remplacerValeurProfil(chemin, QStringLiteral("Params"),
                                             QStringLiteral("User"), QStringLiteral("Secret"),
                                             QStringLiteral("X"), &erreur));
        QVERIFY(erreur.contains(QStringLiteral("protégé")));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), avant);
        // The refusal must also leave the protection in place: the owner's write bit is still
        // clear.
        QCOMPARE(QFileInfo(chemin).permissions() & QFile::WriteOwner, QFile::Permissions());
    }
};

// No test needs a window, so a QCoreApplication is enough. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstSecret)
#include "tst_secret.moc"

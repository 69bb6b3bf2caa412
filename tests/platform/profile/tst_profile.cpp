// Settings files, WIN.INI and pointer files.
#include "platform/profile/profile.h"
#include "platform/values/texte.h"
#include "support.h"
#include <QtTest>

// Checks how a settings value is found, from the name of the file through its encoding to the
// section and key, and how a small pointer file picks that settings file. Two temporary folders
// play the Windows folder and the current folder; init() installs them before each test function
// and data row, and cleanup() puts the process back and empties both. A test must therefore write
// the files it needs itself and can't rely on those of an earlier row. The last test chains the
// pointer reading into the settings lookup.
class TstProfile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cles_data();
    void cles();
    void encodages_data();
    void encodages();
    void fichierAbsent();
    void emplacements();
    void relectureApresModification();
    void profilWindows();
    void pointeur_data();
    void pointeur();
    void demarrage_data();
    void demarrage();

private:
    QTemporaryDir m_windows;
    QTemporaryDir m_courant;
    QString m_ancienCourant;
};

void TstProfile::init()
{
    QVERIFY(m_windows.isValid() && m_courant.isValid());
    plat::definirDossierWindows(m_windows.path());
    m_ancienCourant = QDir::currentPath();
    QDir::setCurrent(m_courant.path());
}

void TstProfile::cleanup()
{
    QDir::setCurrent(m_ancienCourant);
    plat::definirDossierWindows(QString());
    for (const QString &d : {m_windows.path(), m_courant.path()}) {
        QDir dossier(d);
        // NoDotAndDotDot matters: with .. in the list, the recursive removal below would climb
        // into the parent folder. Folders do occur, such as sous and the one that a pointer row
        // creates under the name of the file.
        for (const QFileInfo &e :
             dossier.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (e.isDir())
                QDir(e.filePath()).removeRecursively();
            else
                QFile::remove(e.filePath());
        }
    }
}

// The rows all query the text built in cles(). An expected empty string covers both a key that is
// missing and one with no value, since a null QString compares equal to an empty one.
void TstProfile::cles_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("simple") << "DataBase"
                            << "DBName"
                            << "C:\\QUILLON\\DATA.MDB";
    QTest::newRow("casse") << "DATABASE"
                           << "dbname"
                           << "C:\\QUILLON\\DATA.MDB";
    QTest::newRow("valeur vide") << "DataBase"
                                 << "Connect"
                                 << "";
    // Case is ignored beyond ASCII as well, so É must match é in section and key.
    QTest::newRow("accents capitales") << "OPÉRATIONS"
                                       << "GÉNÉRÉ"
                                       << "GEN";
    QTest::newRow("accents minuscules") << "opérations"
                                        << "généré"
                                        << "GEN";
    // Ignoring case doesn't extend to accents: e and é are different letters here.
    QTest::newRow("accent non ignore") << "Operations"
                                       << "Genere"
                                       << "";
    QTest::newRow("cle accentuee") << "Opérations"
                                   << "ECHÉANCE"
                                   << "ECH";
    QTest::newRow("guillemets et virgule") << "Opérations"
                                           << "Nature1"
                                           << "Honoraires, frais";
    QTest::newRow("guillemets vides") << "Opérations"
                                      << "Nature2"
                                      << "";
    QTest::newRow("guillemet seul garde") << "Opérations"
                                          << "Nature3"
                                          << "\"x";
    // Spaces and tabs are cut at both ends of the value, while the two spaces between the words
    // survive.
    QTest::newRow("blancs et tabulations") << "Params"
                                           << "Unité"
                                           << "jours  ouvrés";
    QTest::newRow("premiere cle gagne") << "Params"
                                        << "TVA"
                                        << "20.6";
    // The file holds 300 x and the lookup returns the first 254: a longer value is cut, not
    // refused.
    QTest::newRow("300 caracteres") << "Params"
                                    << "Long" << QString(254, QLatin1Char('x'));
    QTest::newRow("ligne sans egal") << "Params"
                                     << "Valmax"
                                     << "";
    QTest::newRow("commentaire") << "Params"
                                 << ";Retour"
                                 << "";
    // [Params] and [params] are the same name once case is ignored, and the search stays in the
    // first. There Retour is commented out, so OUI from the second section isn't returned.
    QTest::newRow("premiere section gagne") << "params"
                                            << "Retour"
                                            << "";
    QTest::newRow("section vide") << "Vide"
                                  << "Cle"
                                  << "";
    QTest::newRow("section absente") << "Editions"
                                     << "facture"
                                     << "";
    QTest::newRow("avant toute section") << ""
                                         << "cle"
                                         << "";
    QTest::newRow("nom de section rogne") << "Euros"
                                          << "Defaut"
                                          << "franc";
    QTest::newRow("egal dans la valeur") << "Euros"
                                         << "Formule"
                                         << "a=b";
}

void TstProfile::cles()
{
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(QString, attendu);
    // Line endings change from block to block, CRLF, then LF, then bare CR, then CRLF again, so
    // the lookups also prove that a mixed file is split correctly. A key added here should keep
    // the ending of its block.
    const QString contenu = QStringLiteral("; réglages de démonstration\r\n"
                                           "cle=avant toute section\r\n"
                                           "[DataBase]\r\n"
                                           "DBName = C:\\QUILLON\\DATA.MDB   \r\n"
                                           "Connect=\r\n"
                                           "[Opérations]\n"
                                           "Généré=GEN\n"
                                           "Echéance=ECH\n"
                                           "Nature1=\"Honoraires, frais\"\n"
                                           "Nature2=\"\"\n"
                                           "Nature3=\"x\n"
                                           "[Params]\r"
                                           "Unité=\t jours  ouvrés \t\r"
                                           "TVA=20.6\r"
                                           "TVA=99\r"
                                           "Long=%1\r"
                                           "Valmax\r"
                                           ";Retour=NON\r"
                                           "[params]\r\n"
                                           "Retour=OUI\r\n"
                                           "[Vide]\r\n"
                                           "[ Euros ]\r\n"
                                           "Defaut=franc\r\n"
                                           "Formule=a=b\r\n")
                                .arg(QString(300, QLatin1Char('x')));
    const QString chemin =
        support::ecrireFichier(m_windows.path(), QStringLiteral("KALVERO.INI"), contenu.toUtf8());
    // The bare name is resolved through the Windows folder and the second call gives the full
    // path; both must reach the same file.
    QCOMPARE(plat::lireProfil(QStringLiteral("KALVERO.INI"), section, cle), attendu);
    QCOMPARE(plat::lireProfil(chemin, section, cle), attendu);
}

// The rows spell the same section, key and value, apart from case, in different bytes, so
// encodages() can expect Déb from all of them.
void TstProfile::encodages_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("utf-8") << QByteArray(
        "[Op\xc3\xa9rations]\r\nG\xc3\xa9n\xc3\xa9r\xc3\xa9=D\xc3\xa9"
        "b\r\n");
    QTest::newRow("utf-8 bom") << QByteArray(
        "\xef\xbb\xbf[Op\xc3\xa9rations]\r\nG\xc3\xa9n\xc3\xa9r\xc3\xa9=D\xc3\xa9"
        "b\r\n");
    // E9 followed by a plain ASCII character isn't valid UTF-8, so these bytes can be told from
    // the rows above without a mark.
    QTest::newRow("cp1252") << QByteArray("[Op\xe9rations]\r\nG\xe9n\xe9r\xe9=D\xe9"
                                          "b\r\n");
    // C9 is É in the code page, so the case folding has to work on decoded text, not on bytes.
    QTest::newRow("cp1252 capitales") << QByteArray("[OP\xc9RATIONS]\r\nG\xc9N\xc9R\xc9=D\xe9"
                                                    "b\r\n");
    // Decomposed accents (e + combining acute), as some editors save them.
    QTest::newRow("utf-8 decompose")
        << QByteArray("[Ope\xcc\x81rations]\nGe\xcc\x81ne\xcc\x81re\xcc\x81=D\xc3\xa9"
                      "b\n");
}

void TstProfile::encodages()
{
    QFETCH(QByteArray, octets);
    support::ecrireFichier(m_windows.path(), QStringLiteral("KALVERO.INI"), octets);
    QCOMPARE(plat::lireProfil(QStringLiteral("KALVERO.INI"), QStringLiteral("Opérations"),
                              QStringLiteral("Généré")),
             QStringLiteral("Déb"));
}

void TstProfile::fichierAbsent()
{
    // A missing file, an empty name and a folder in place of a file all read as an empty value, so
    // the value alone doesn't tell them from a missing key.
    QCOMPARE(plat::lireProfil(QStringLiteral("ABSENT.INI"), QStringLiteral("DataBase"),
                              QStringLiteral("DBName")),
             QString());
    QCOMPARE(plat::lireProfil(QString(), QStringLiteral("DataBase"), QStringLiteral("DBName")),
             QString());
    QCOMPARE(
        plat::lireProfil(m_courant.path(), QStringLiteral("DataBase"), QStringLiteral("DBName")),
        QString());
}

void TstProfile::emplacements()
{
    support::ecrireFichier(m_windows.path(), QStringLiteral("K.INI"), "[a]\nb=windows\n");
    support::ecrireFichier(m_courant.path(), QStringLiteral("K.INI"), "[a]\nb=courant\n");
    support::ecrireFichier(m_courant.path() + QStringLiteral("/sous"), QStringLiteral("K.INI"),
                           "[a]\nb=sous-dossier\n");
    // Stored in lower case and asked for below as KALVERO.INI: the lookup must find it even where
    // the file system tells case apart.
    support::ecrireFichier(m_windows.path(), QStringLiteral("kalvero.ini"), "[a]\nb=casse\n");
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    // A bare name lies in the Windows folder, not in the current one.
    QCOMPARE(plat::lireProfil(QStringLiteral("K.INI"), a, b), QStringLiteral("windows"));
    QCOMPARE(plat::lireProfil(QStringLiteral("./K.INI"), a, b), QStringLiteral("courant"));
    QCOMPARE(plat::lireProfil(QStringLiteral("sous/K.INI"), a, b), QStringLiteral("sous-dossier"));
    // The backslash counts as a separator here, also on systems where it is an ordinary file name
    // character.
    QCOMPARE(plat::lireProfil(QStringLiteral("sous\\K.INI"), a, b), QStringLiteral("sous-dossier"));
    QCOMPARE(plat::lireProfil(m_courant.path() + QStringLiteral("/sous/K.INI"), a, b),
             QStringLiteral("sous-dossier"));
    QCOMPARE(plat::lireProfil(QStringLiteral("KALVERO.INI"), a, b), QStringLiteral("casse"));
    QCOMPARE(plat::cheminProfil(QStringLiteral("K.INI")),
             m_windows.path() + QStringLiteral("/K.INI"));
}

void TstProfile::relectureApresModification()
{
    // Same size, rewritten at once: the second read must see the new value.
    support::ecrireFichier(m_windows.path(), QStringLiteral("K.INI"), "[a]\nb=un\n");
    QCOMPARE(plat::lireProfil(QStringLiteral("K.INI"), QStringLiteral("a"), QStringLiteral("b")),
             QStringLiteral("un"));
    // The values un and de have the same length, so a cache that trusted size and a coarse file
    // time would still answer un.
    support::ecrireFichier(m_windows.path(), QStringLiteral("K.INI"), "[a]\nb=de\n");
    QCOMPARE(plat::lireProfil(QStringLiteral("K.INI"), QStringLiteral("a"), QStringLiteral("b")),
             QStringLiteral("de"));
    // Removal must be noticed too: the value read earlier may not outlive the file.
    QFile::remove(m_windows.path() + QStringLiteral("/K.INI"));
    QCOMPARE(plat::lireProfil(QStringLiteral("K.INI"), QStringLiteral("a"), QStringLiteral("b")),
             QString());
}

void TstProfile::profilWindows()
{
    const QString intl = QStringLiteral("intl");
    // No WIN.INI: French regional settings.
    QCOMPARE(plat::lireProfilWindows(intl, QStringLiteral("sDecimal")), QStringLiteral(","));
    QCOMPARE(plat::lireProfilWindows(QStringLiteral("INTL"), QStringLiteral("SDATE")),
             QStringLiteral("/"));
    QCOMPARE(plat::lireProfilWindows(intl, QStringLiteral("sThousand")), QString());
    support::ecrireFichier(m_windows.path(), QStringLiteral("WIN.INI"),
                           "[intl]\r\nsDecimal=.\r\nsDate=-\r\n");
    QCOMPARE(plat::lireProfilWindows(intl, QStringLiteral("sDecimal")), QStringLiteral("."));
    QCOMPARE(plat::lireProfilWindows(intl, QStringLiteral("sDate")), QStringLiteral("-"));
    // The new WIN.INI replaces the one above. An entry left blank counts as not set, so the
    // default comma returns.
    support::ecrireFichier(m_windows.path(), QStringLiteral("WIN.INI"), "[intl]\r\nsDecimal=\r\n");
    QCOMPARE(plat::lireProfilWindows(intl, QStringLiteral("sDecimal")), QStringLiteral(","));
    // The defaults belong to the intl section; the same key elsewhere finds nothing.
    QCOMPARE(plat::lireProfilWindows(QStringLiteral("windows"), QStringLiteral("sDecimal")),
             QString());
}

void TstProfile::pointeur_data()
{
    QTest::addColumn<QByteArray>("octets"); // "<absent>": no file; "<dossier>": a folder
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<bool>("trouve");
    const QString defaut = QStringLiteral("KALVERO.INI");
    // When there is nothing to read, because the file is missing, is a folder or holds zero bytes,
    // the caller's default comes back with the flag false.
    QTest::newRow("absent") << QByteArray("<absent>") << defaut << false;
    QTest::newRow("illisible (dossier)") << QByteArray("<dossier>") << defaut << false;
    QTest::newRow("vide") << QByteArray() << defaut << false;
    // Three bytes of mark make the file non-empty, so it counts as found and its path is empty.
    // The default isn't used.
    QTest::newRow("marque seule") << QByteArray("\xef\xbb\xbf") << "" << true;
    QTest::newRow("marque puis chemin") << QByteArray("\xef\xbb\xbf"
                                                      "d\xc3\xa9mo.ini\r\n")
                                        << "démo.ini" << true;
    QTest::newRow("chemin seul") << QByteArray("C:\\Q\\K.INI\r\n") << "C:\\Q\\K.INI" << true;
    // The path is the first comma-separated item of the first line, with the blanks around it cut:
    // the later items and ligne2 are ignored.
    QTest::newRow("chemin virgule reste")
        << QByteArray("  /srv/q/kalvero.ini , autre, texte\r\nligne2\r\n") << "/srv/q/kalvero.ini"
        << true;
    QTest::newRow("guillemets avec virgule")
        << QByteArray("\"/srv/a,b/k.ini\",suite\n") << "/srv/a,b/k.ini" << true;
    QTest::newRow("guillemets rognes") << QByteArray("\"  k.ini  \"") << "k.ini" << true;
    // A blank first item is an answer, not a gap: the path is empty, the flag true and KALVERO.INI
    // isn't substituted.
    QTest::newRow("premier element blanc") << QByteArray("   ,suite\r\n") << "" << true;
    QTest::newRow("premiere ligne vide") << QByteArray("\r\nsecond.ini\r\n") << "" << true;
    QTest::newRow("sans fin de ligne") << QByteArray("k.ini") << "k.ini" << true;
    QTest::newRow("fin de ligne CR") << QByteArray("k.ini\rautre") << "k.ini" << true;
    QTest::newRow("cp1252") << QByteArray("d\xe9mo.ini\r\n") << "démo.ini" << true;
    QTest::newRow("utf-8") << QByteArray("d\xc3\xa9mo.ini\r\n") << "démo.ini" << true;
    // Copied from a case-blind system under another case.
    QTest::newRow("nom en capitales") << QByteArray("<SPECIALK.INI>k.ini\r\n") << "k.ini" << true;
}

void TstProfile::pointeur()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, attendu);
    QFETCH(bool, trouve);
    QString chemin = m_courant.path() + QStringLiteral("/specialk.ini");
    // The octets column doubles as an instruction for the setup. The SPECIALK.INI prefix takes 14
    // characters with its angle brackets, and what follows is written under the capital name while
    // the lookup still asks for the lower-case one.
    if (octets == "<dossier>")
        QDir().mkpath(chemin);
    else if (octets.startsWith("<SPECIALK.INI>"))
        support::ecrireFichier(m_courant.path(), QStringLiteral("SPECIALK.INI"), octets.mid(14));
    else if (octets != "<absent>")
        support::ecrireFichier(m_courant.path(), QStringLiteral("specialk.ini"), octets);
    // Starts as the opposite of what is expected, so a call that leaves the flag alone fails the
    // test.
    bool t = !trouve;
    QCOMPARE(plat::lirePointeur(chemin, QStringLiteral("KALVERO.INI"), &t), attendu);
    QCOMPARE(t, trouve);
}

void TstProfile::demarrage_data()
{
    QTest::addColumn<QByteArray>("pointeur"); // "<absent>": no pointer file
    QTest::addColumn<QString>("attendu");
    QTest::newRow("sans pointeur: dossier Windows") << QByteArray("<absent>") << "windows";
    QTest::newRow("pointeur vide: dossier Windows") << QByteArray() << "windows";
    QTest::newRow("pointeur vers le dossier courant")
        << QByteArray("./autre.ini,commentaire\r\n") << "courant";
    // The pointer yields an empty path, and a lookup with an empty file name gives an empty value,
    // so neither settings file supplies one.
    QTest::newRow("premier element blanc: tout vide") << QByteArray(" ,x\r\n") << "";
}

void TstProfile::demarrage()
{
    // The start-up sequence: the pointer file of the current folder names the settings file.
    QFETCH(QByteArray, pointeur);
    QFETCH(QString, attendu);
    // Both settings files exist in every row with different values, so the value found tells which
    // one was opened.
    support::ecrireFichier(m_windows.path(), QStringLiteral("KALVERO.INI"),
                           "[DataBase]\r\nDBName=windows\r\n");
    support::ecrireFichier(m_courant.path(), QStringLiteral("autre.ini"),
                           "[DataBase]\r\nDBName=courant\r\n");
    if (pointeur != "<absent>")
        support::ecrireFichier(m_courant.path(), QStringLiteral("specialk.ini"), pointeur);
    const QString fichier = plat::lirePointeur(
        QDir::current().filePath(QStringLiteral("specialk.ini")), QStringLiteral("KALVERO.INI"));
    QCOMPARE(plat::lireProfil(fichier, QStringLiteral("DataBase"), QStringLiteral("DBName")),
             attendu);
}

QTEST_GUILESS_MAIN(TstProfile)
#include "tst_profile.moc"

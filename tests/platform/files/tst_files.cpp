// Text files for the Windows peers and starting other programs.
#include "platform/files/fichiers.h"
#include "support.h"
#include <QtTest>

// Pins down the exact bytes the text writer leaves on disk, what the reader makes of given bytes,
// and how programs are started or refused. Writing and reading run on data rows, where a function
// ending in _data fills the table its partner fetches, and the round trip then joins the two. The
// temporary folder member lives as long as the object, so files of one test are still there in the
// next and the tests use different names.
class TstFiles : public QObject
{
    Q_OBJECT
private slots:
    void ecriture_data();
    void ecriture();
    void echecEcriture();
    void abandonLaisseLAncien();
    void lecture_data();
    void lecture();
    void lectureEditee();
    void lectureAbsente();
    void allerRetour();
    void lancement();
    void lancementImpossible();

private:
    QTemporaryDir m_dir;
    // Returns a marker for a file that can't be opened, because an empty array would look the same
    // as an existing file of zero bytes, which the row without lines expects.
    QByteArray contenu(const QString &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
};

void TstFiles::ecriture_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QByteArray>("octets");
    // Code page 1252 gives é as E9, œ as 9C and € as 80, and the last line gets its CRLF like the
    // others. The literal is cut after \xe9 since a hex escape would swallow the b that follows.
    QTest::newRow("cp1252 et CRLF") << QStringList{"Débours\tœ", "", "€ 12,50"}
                                    << QByteArray("D\xe9"
                                                  "bours\t\x9c\r\n\r\n\x80 12,50\r\n");
    QTest::newRow("aucune ligne") << QStringList{} << QByteArray();
    // Ω has no code in the page: it becomes a question mark and the write still counts as a
    // success.
    QTest::newRow("hors code page") << QStringList{"a\u03a9b"} << QByteArray("a?b\r\n");
    QTest::newRow("une ligne vide") << QStringList{""} << QByteArray("\r\n");
}

void TstFiles::ecriture()
{
    QFETCH(QStringList, lignes);
    QFETCH(QByteArray, octets);
    const QString chemin = m_dir.filePath(QStringLiteral("sortie.txt"));
    QString erreur = QStringLiteral("x");
    QVERIFY(plat::ecrireLignes(chemin, lignes, &erreur));
    QCOMPARE(contenu(chemin), octets);
}

void TstFiles::echecEcriture()
{
    QString erreur;
    const QString chemin = m_dir.filePath(QStringLiteral("absent/sortie.txt"));
    QVERIFY(!plat::ecrireLignes(chemin, {QStringLiteral("a")}, &erreur));
    QVERIFY2(erreur.startsWith(QStringLiteral("Impossible d'écrire le fichier")),
             qPrintable(erreur));
    QVERIFY(erreur.contains(QStringLiteral("le dossier n'existe pas")));
    QVERIFY(!QFile::exists(chemin));
    erreur.clear();
    QVERIFY(!plat::ecrireOctets(m_dir.path(), "a", &erreur));
    QVERIFY(!erreur.isEmpty());
    plat::EcritureTexte e;
    QVERIFY(!e.terminer(&erreur)); // never opened
}

void TstFiles::abandonLaisseLAncien()
{
    // A folder of its own, as the listing further down must find export.txt and nothing else.
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("export.txt"));
    QVERIFY(plat::ecrireLignes(chemin, {QStringLiteral("ancien")}));
    {
        plat::EcritureTexte e;
        QVERIFY(e.ouvrir(chemin));
        e.ecrireLigne(QStringLiteral("nouveau, à moitié"));
        QCOMPARE(contenu(chemin), QByteArray("ancien\r\n"));
        // dropped without terminer(): the export failed half-way
    }
    QCOMPARE(contenu(chemin), QByteArray("ancien\r\n"));
    // Hidden files are listed too, so a temporary file left by the dropped writer would show even
    // under a dotted name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("export.txt")});
    plat::EcritureTexte e;
    QVERIFY(e.ouvrir(chemin));
    e.ecrire(QStringLiteral("A;"));
    e.ecrireLigne(QStringLiteral("B"));
    QVERIFY(e.terminer());
    QCOMPARE(contenu(chemin), QByteArray("A;B\r\n"));
}

void TstFiles::lecture_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("lignes");
    QTest::newRow("CRLF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF sans fin") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("melange") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("ligne vide au milieu") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    // A CR pairs with an LF that follows it, not with one before it, so these two bytes end a and
    // then an empty line.
    QTest::newRow("LF CR: deux fins") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("vide") << QByteArray() << QStringList{};
    QTest::newRow("une fin seule") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("cp1252") << QByteArray("D\xe9"
                                          "bours\t\x80")
                            << QStringList{"Débours\t€"};
    // Exchange and export files are in the code page, even where their bytes pass for UTF-8.
    QTest::newRow("cp1252 looking like utf-8")
        << QByteArray("\xc3\xa9t\xc3\xa9") << QStringList{"Ã©tÃ©"};
    QTest::newRow("blancs gardes") << QByteArray("  a  \r\n") << QStringList{"  a  "};
}

void TstFiles::lecture()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, lignes);
    const QString chemin =
        support::ecrireFichier(m_dir.path(), QStringLiteral("entree.txt"), octets);
    // Compared as an optional: an empty file must give a list with no lines, which differs from no
    // list at all.
    QCOMPARE(plat::lireLignes(chemin), std::optional<QStringList>(lignes));
}

void TstFiles::lectureEditee()
{
    const QString chemin = support::ecrireFichier(m_dir.path(), QStringLiteral("liste.txt"),
                                                  QByteArray("\xef\xbb\xbf"
                                                             "\xc3\xa9t\xc3\xa9\r\nD\xc3\xa9"
                                                             "bours\r\n"));
    // The Edite mode drops the three-byte mark and decodes UTF-8, where the default mode would
    // give Ã©tÃ© for the same word.
    QCOMPARE(plat::lireLignes(chemin, nullptr, plat::Codage::Edite),
             std::optional<QStringList>(QStringList{"été", "Débours"}));
}

void TstFiles::lectureAbsente()
{
    QString erreur;
    QCOMPARE(plat::lireLignes(m_dir.filePath(QStringLiteral("rien.txt")), &erreur),
             std::optional<QStringList>());
    QVERIFY(erreur.contains(QStringLiteral("introuvable")));
    QCOMPARE(plat::lireLignes(m_dir.path(), &erreur), std::optional<QStringList>());
}

void TstFiles::allerRetour()
{
    // The fourth line turns into bytes that also read as UTF-8, with the mark's bytes inside, and
    // must still come back as it was. The characters must all exist in the code page, or they
    // would return as question marks.
    const QStringList lignes{QStringLiteral("Société;Débours"), QStringLiteral(" 1 234,50\t"),
                             QString(), QStringLiteral("Ã©tÃ© ï»¿"), QStringLiteral("fin")};
    const QString chemin = m_dir.filePath(QStringLiteral("aller.txt"));
    QVERIFY(plat::ecrireLignes(chemin, lignes));
    QCOMPARE(plat::lireLignes(chemin), std::optional<QStringList>(lignes));
}

void TstFiles::lancement()
{
    // The argument reaches the program as one piece: no shell splits or runs it.
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        QSKIP("touch is not installed");
    const QString nom = QStringLiteral("a b; rm -rf x $(id) `id`.txt");
    QString erreur;
    QVERIFY(plat::lancerProgramme(touch, {nom}, m_dir.path(), &erreur));
    // Polls for up to ten seconds, so the test holds even if touch is still running when the call
    // returns.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_dir.filePath(nom)), 10000);
}

void TstFiles::lancementImpossible()
{
    QString erreur;
    QVERIFY(!plat::lancerProgramme(m_dir.filePath(QStringLiteral("pas-de-programme")), {},
                                   QString(), &erreur));
    QVERIFY2(erreur.startsWith(QStringLiteral("Impossible de lancer le programme")),
             qPrintable(erreur));
    // A name made of blanks is refused with its own message rather than the one for a failed
    // start.
    QVERIFY(!plat::lancerProgramme(QStringLiteral("  "), {}, QString(), &erreur));
    QCOMPARE(erreur, QStringLiteral("Aucun programme n'est indiqué."));
}

QTEST_GUILESS_MAIN(TstFiles)
#include "tst_files.moc"

// Start-up settings: locating the settings file and reading it into the shared state.
#include "commun/etat.h"
#include "commun/parametres.h"
#include "platform/profile/profile.h"
#include "support.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Two temporary folders stand for the current folder, where the pointer specialk.ini is looked
// for, and the Windows folder, which holds KALVERO.INI and WIN.INI. A test writes these files,
// resets the shared state, then calls ChoisirFichierIni() and LireParametres() in that order and
// checks etat(). Because that state and the folders are shared by the tests, each one sets up what
// it depends on and removes the pointer it wrote.
class TstParametres : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dossier;
    // m_ancien keeps the folder the process started in, to be restored at the end.
    QString m_courant, m_windows, m_ancien;

    // A settings file KALVERO.INI in the Windows folder, with WIN.INI beside it.
    void preparer(const QByteArray &ini,
                  const QByteArray &winIni = "[intl]\r\nsDecimal=,\r\nsDate=/\r\n")
    {
        support::ecrireFichier(m_windows, "KALVERO.INI", ini);
        support::ecrireFichier(m_windows, "WIN.INI", winIni);
        // A pointer left in the current folder would send the reading to another settings file.
        QFile::remove(QDir(m_courant).filePath("specialk.ini"));
        // Without the reset, a value read by an earlier test could pass for a default.
        Etat::reinitialiser();
        // This puts the name of the settings file into etat().FichierIni, which LireParametres()
        // then relies on.
        ChoisirFichierIni();
        LireParametres();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        m_courant = m_dossier.filePath("courant");
        m_windows = m_dossier.filePath("windows");
        QDir().mkpath(m_courant);
        QDir().mkpath(m_windows);
        m_ancien = QDir::currentPath();
        // The pointer is looked for in the current folder, so the whole process moves there for
        // the length of the tests.
        QDir::setCurrent(m_courant);
        // From here on, bare settings names lead to the temporary folder and not to the machine's
        // own Windows folder.
        plat::definirDossierWindows(m_windows);
    }
    // Leaving the folder comes before m_dossier is destroyed: Windows does not remove a folder
    // that is some process's current one.
    void cleanupTestCase() { QDir::setCurrent(m_ancien); }

    void pointeur_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("attendu");
        // A missing pointer and an empty one both lead to the default name.
        QTest::newRow("absent") << false << QByteArray() << "KALVERO.INI";
        QTest::newRow("vide") << true << QByteArray() << "KALVERO.INI";
        // The name is the first item of the first line: the text after the comma and the second
        // line are ignored.
        QTest::newRow("chemin et suite")
            << true << QByteArray("c:\\cab\\k.ini,autre chose\r\nligne 2") << "c:\\cab\\k.ini";
        // Quotes keep a comma inside the name and are themselves removed.
        QTest::newRow("entre guillemets")
            << true << QByteArray("\"d:\\a,b\\k.ini\",x") << "d:\\a,b\\k.ini";
        QTest::newRow("blancs autour") << true << QByteArray("   k2.ini  ") << "k2.ini";
        // A blank first item is not the same as an empty file: the name becomes empty instead of
        // falling back on KALVERO.INI.
        QTest::newRow("premier élément blanc") << true << QByteArray("  ,k.ini") << "";
    }
    void pointeur()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, contenu);
        QFETCH(QString, attendu);
        const QString p = QDir(m_courant).filePath("specialk.ini");
        // The file from the row before must go first, or "absent" would not be tested.
        QFile::remove(p);
        if (present)
            support::ecrireFichier(m_courant, "specialk.ini", contenu);
        Etat::reinitialiser();
        ChoisirFichierIni();
        QCOMPARE(etat().FichierIni, attendu);
        QFile::remove(p);
    }

    // A blank first item: every key reads as empty, so the defaults apply.
    void pointeurBlancDonneLesDefauts()
    {
        // The 250 is there to be ignored. Reading it would mean the empty name had fallen back on
        // KALVERO.INI, whereas the expected value is the default, 100.
        support::ecrireFichier(m_windows, "KALVERO.INI", "[Params]\r\nValmax=250\r\n");
        support::ecrireFichier(m_courant, "specialk.ini", " ,x");
        Etat::reinitialiser();
        ChoisirFichierIni();
        LireParametres();
        QCOMPARE(etat().ValMax, qint16(100));
        QCOMPARE(etat().Natures[0], QString("Honoraires"));
        QFile::remove(QDir(m_courant).filePath("specialk.ini"));
    }

    // The pointer names a settings file by its path; a bare name is looked up in the Windows
    // folder.
    void pointeurVersFichierLocal()
    {
        const QString chemin = support::ecrireFichier(m_courant, "cabinet.ini",
                                                      "[DataBase]\r\nDBName=c:\\base\\q.mdb\r\n");
        // The line end after the path must not become part of the name.
        support::ecrireFichier(m_courant, "specialk.ini", chemin.toUtf8() + "\r\n");
        Etat::reinitialiser();
        ChoisirFichierIni();
        LireParametres();
        QCOMPARE(etat().BaseNom, QString("c:\\base\\q.mdb"));
        QFile::remove(QDir(m_courant).filePath("specialk.ini"));
    }

    void valMax_data()
    {
        QTest::addColumn<QByteArray>("ligne");
        QTest::addColumn<int>("attendu");
        QTest::newRow("250") << QByteArray("Valmax=250") << 250;
        // Four digits are the limit: 9999 is kept, while 10000 and above give the default 100
        // instead of being cut down to 9999.
        QTest::newRow("12000") << QByteArray("Valmax=12000") << 100;
        QTest::newRow("10000") << QByteArray("Valmax=10000") << 100;
        QTest::newRow("9999") << QByteArray("Valmax=9999") << 9999;
        QTest::newRow("abc") << QByteArray("Valmax=abc") << 100;
        QTest::newRow("vide") << QByteArray("Valmax=") << 100;
        QTest::newRow("absente") << QByteArray("Autre=1") << 100;
        // Zero and negative numbers are values in their own right and do not bring the default
        // back.
        QTest::newRow("0") << QByteArray("Valmax=0") << 0;
        QTest::newRow("-5") << QByteArray("Valmax=-5") << -5;
        // The decimal comma is understood and the value rounded, not cut: 12,6 gives 13.
        QTest::newRow("arrondi") << QByteArray("Valmax=12,6") << 13;
        // -40000 lies below -32768, the least a 16-bit integer holds, so the default applies
        // instead of a wrapped number.
        QTest::newRow("hors 16 bits") << QByteArray("Valmax=-40000") << 100;
    }
    void valMax()
    {
        QFETCH(QByteArray, ligne);
        QFETCH(int, attendu);
        preparer("[Params]\r\n" + ligne + "\r\n");
        QCOMPARE(int(etat().ValMax), attendu);
    }

    void separateurs_data()
    {
        QTest::addColumn<QByteArray>("tva");
        QTest::addColumn<QByteArray>("sep");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("point vers virgule") << QByteArray("20.6") << QByteArray(",") << "20,6";
        QTest::newRow("virgule vers point") << QByteArray("20,6") << QByteArray(".") << "20.6";
        // A separator that is neither point nor comma leaves the rate as written.
        QTest::newRow("point-virgule") << QByteArray("20.6") << QByteArray(";") << "20.6";
        // One replacement is made, at the first point: 1.000.5 becomes 1,000.5.
        QTest::newRow("premier point seul")
            << QByteArray("1.000.5") << QByteArray(",") << "1,000.5";
        QTest::newRow("sans l'autre") << QByteArray("20,6") << QByteArray(",") << "20,6";
    }
    void separateurs()
    {
        QFETCH(QByteArray, tva);
        QFETCH(QByteArray, sep);
        QFETCH(QString, attendu);
        // The same text serves as VAT rate and as euro rate, so one expected value checks both
        // conversions. The date separator differs from the usual "/" to show that it is read from
        // WIN.INI.
        preparer("[Params]\r\nTVA=" + tva + "\r\n[Euros]\r\nChange=" + tva + "\r\n",
                 "[intl]\r\nsDecimal=" + sep + "\r\nsDate=-\r\n");
        QCOMPARE(etat().TauxTVA, attendu);
        QCOMPARE(etat().TauxEuro, attendu);
        QCOMPARE(etat().SepDecimal, QString::fromLatin1(sep));
        QCOMPARE(etat().SepDate, QString("-"));
    }

    void textesFixes()
    {
        // Nature1 in the file is Natures[0] in the state. An empty Nature3 counts as missing and
        // takes its default.
        preparer("[Opérations]\r\nNature1=HonorairesXY\r\nNature3=\r\nSolde=SO\r\n");
        const Etat &e = etat();
        QCOMPARE(e.Natures[0], QString("Honoraires")); // cut after ten characters
        // Natures are ten characters wide, so "Débours" gets three blanks. The operation types are
        // four wide: "SO" gets two, and a missing one is four blanks.
        QCOMPARE(e.Natures[1], QString("Débours   "));
        QCOMPARE(e.Natures[2], QString("Provisions"));
        QCOMPARE(e.Natures[4], QString("Autres    "));
        QCOMPARE(e.TypeSolde, QString("SO  "));
        QCOMPARE(e.TypeAvoir, QString("    "));
    }

    // The first rows hold accented names in UTF-8. The last has É as the single byte C9 and in
    // capitals, so both encodings must be recognised and É must match é.
    void typeGenere_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("six lettres") << QByteArray("[Opérations]\r\nGénéré=ABCDEF\r\n") << "ABCD";
        QTest::newRow("deux lettres") << QByteArray("[Opérations]\r\nGénéré=AB\r\n") << "AB  ";
        QTest::newRow("absente") << QByteArray("[Opérations]\r\nAvoir=AV\r\n") << "    ";
        // Written on a Windows peer: the code page, key in capitals.
        QTest::newRow("cp1252 capitales")
            << QByteArray("[OP\xc9RATIONS]\r\nG\xc9N\xc9R\xc9=GEN\r\n") << "GEN ";
    }
    void typeGenere()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, attendu);
        preparer(ini);
        QCOMPARE(etat().TypeGenere, attendu);
    }

    void majuscules()
    {
        // The currency, the invoice edition and the authorisation are put in capitals because they
        // are codes; the payment clause is text, so it is trimmed but keeps its case. The section
        // name in small letters shows that case does not matter there.
        preparer(
            "[Euros]\r\nDefaut=franc\r\n[Factures]\r\nEdition=multi\r\nReglement=  à 30 jours  \r\n"
            "[autorisations]\r\nfacturation=non\r\n");
        QCOMPARE(etat().Monnaie, QString("FRANC"));
        QCOMPARE(etat().EditionFactures, QString("MULTI"));
        QCOMPARE(etat().ClauseReglement, QString("à 30 jours"));
        QCOMPARE(etat().AutFacturation, QString("NON"));
    }

    void valeurLongue()
    {
        // A value is cut at 254 characters, without an error.
        preparer("[DataBase]\r\nDBName=" + QByteArray(300, 'x') + "\r\n");
        QCOMPARE(etat().BaseNom.size(), 254);
    }

    void fichierAbsent()
    {
        // Earlier tests leave KALVERO.INI in the folder. Without it, reading still succeeds and
        // gives the defaults.
        QFile::remove(QDir(m_windows).filePath("KALVERO.INI"));
        Etat::reinitialiser();
        ChoisirFichierIni();
        LireParametres();
        QCOMPARE(etat().BaseNom, QString());
        QCOMPARE(etat().ValMax, qint16(100));
        QCOMPARE(etat().Termes[1], QString("Société"));
        QVERIFY(!etat().TermesPerso);
    }

    void termes_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("perso");
        QTest::addColumn<QString>("terme2");
        QTest::addColumn<QString>("terme10");
        QTest::newRow("défauts") << QByteArray("") << false << "Projet"
                                 << "WIP";
        // One customised term is enough to set the flag for the whole list, and the other terms
        // keep their defaults.
        QTest::newRow("WIP seul") << QByteArray("[Terminologie]\r\nWIP=Encours\r\n") << true
                                  << "Projet"
                                  << "Encours";
        // A term made of blanks counts as not given, so the flag stays false.
        QTest::newRow("blancs") << QByteArray("[Terminologie]\r\nWIP=   \r\n") << false << "Projet"
                                << "WIP";
        QTest::newRow("rogné") << QByteArray("[Terminologie]\r\nWIP=  En cours  \r\n") << true
                               << "Projet"
                               << "En cours";
        // With projects switched off, the word for them becomes "Dossier", and this counts as
        // customised terminology although no term was given.
        QTest::newRow("sans projets")
            << QByteArray("[Autorisations]\r\nProjet=non\r\n") << true << "Dossier"
            << "WIP";
        // A term given by the firm wins over "Dossier".
        QTest::newRow("sans projets, terme gardé")
            << QByteArray("[Autorisations]\r\nProjet=NON\r\n[Terminologie]\r\nProjet=Mission\r\n")
            << true << "Mission"
            << "WIP";
    }
    void termes()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, perso);
        QFETCH(QString, terme2);
        QFETCH(QString, terme10);
        preparer(ini);
        QCOMPARE(etat().TermesPerso, perso);
        QCOMPARE(etat().Termes[2], terme2);
        QCOMPARE(etat().Termes[10], terme10);
        // No row changes terms 12 and 14, so their defaults must come through each time.
        QCOMPARE(etat().Termes[12], QString("produit"));
        QCOMPARE(etat().Termes[14], QString("Date travail"));
    }

    // The one reading of a term: trimmed; the fallback when the terms are not customised or
    // the number is outside the list.
    void termeLu_data()
    {
        QTest::addColumn<bool>("perso");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<QString>("sansFallback");
        // The last column is what terme() gives without a fallback: the stored term even when the
        // terms are not customised, and an empty text outside the list.
        QTest::newRow("personnalisé, rogné") << true << 2 << "Dossier"
                                             << "Dossier";
        QTest::newRow("non personnalisé") << false << 2 << "Projet"
                                          << "Dossier";
        // Both ends are tried: 15 is past the last term and 0 before the first.
        QTest::newRow("hors liste") << true << 15 << "Projet"
                                    << "";
        QTest::newRow("zéro") << true << 0 << "Projet"
                              << "";
    }
    void termeLu()
    {
        QFETCH(bool, perso);
        QFETCH(int, numero);
        QFETCH(QString, attendu);
        QFETCH(QString, sansFallback);
        Etat::reinitialiser();
        etat().TermesPerso = perso;
        // Stored with its blanks, past the trimming done when settings are read, so the trimming
        // seen here is terme()'s own.
        etat().Termes[2] = QStringLiteral("  Dossier ");
        QCOMPARE(terme(numero, QStringLiteral("Projet")), attendu);
        QCOMPARE(terme(numero), sansFallback);
    }
};

QTEST_MAIN(TstParametres)
#include "tst_parametres.moc"

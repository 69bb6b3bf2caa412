// The export file's rules and the query file, as plain functions.
#include "commun/etat.h"
#include "fenetres/fichierrequete.h"
#include "fenetres/tableur.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/currency.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tableur::Genre;
// Puts Genre in Qt's meta-type system, because the data tables carry it as a column and QFETCH
// takes it back by type. The macro must stay at global scope, outside the class.
Q_DECLARE_METATYPE(tableur::Genre)

static QByteArray lire(const QString &chemin)
{
    // Opened without the Text flag, so CR LF pairs come back as the bytes on disk. A file that
    // can't be opened gives a marker instead of an empty array, so it can't pass for an empty file
    // in a comparison.
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Checks the text given to exported values, the bytes of the export file, the names and arguments
// built around it, and the query file that holds a table name, a row of ticks, a path and a
// condition. Qt Test runs the private slots in order. A slot ending in _data fills a table of
// rows, and the slot of the same name without the suffix runs once per row. The separators live in
// the global state that etat() returns, so expected texts hold only after init has set them.
class TstTableur : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so a change one row makes to
    // the global state doesn't reach the next.
    void init()
    {
        // The reset comes first: after the two assignments it could undo them, and the expected
        // "12,50" and "05/03/2024" depend on them.
        Etat::reinitialiser();
        etat().SepDecimal = QStringLiteral(",");
        etat().SepDate = QStringLiteral("/");
    }

    void texteValeur_data()
    {
        QTest::addColumn<QVariant>("valeur");
        QTest::addColumn<Genre>("genre");
        QTest::addColumn<QString>("manquant");
        QTest::addColumn<QString>("attendu");
        // A Null takes the caller's replacement text as it is, whatever the kind: with "0" an
        // amount column shows "0", not " 0,00".
        QTest::newRow("Null: un blanc") << QVariant() << Genre::Texte << " "
                                        << " ";
        QTest::newRow("Null: le 0 de l'appelant") << QVariant() << Genre::Montant << "0"
                                                  << "0";
        QTest::newRow("texte tel que stocké") << QVariant(" x ") << Genre::Texte << " "
                                              << " x ";
        QTest::newRow("texte rogné") << QVariant("  Durand ") << Genre::TexteRogne << " "
                                     << "Durand";
        // An amount is a sign if negative, the thousands, one blank, then the last three digits
        // and two decimals. The blank stays when there are no thousands, hence " 12,50" and "-
        // 12,50".
        QTest::newRow("montant sous mille") << QVariant(12.5) << Genre::Montant << " "
                                            << " 12,50";
        QTest::newRow("montant groupé") << QVariant(1234.5) << Genre::Montant << " "
                                        << "1 234,50";
        // Only the last three digits are split off: 1234567.8 gives "1234", a blank, then
        // "567,80", with no second blank after the million.
        QTest::newRow("montant d'un million") << QVariant(1234567.8) << Genre::Montant << " "
                                              << "1234 567,80";
        QTest::newRow("montant nul") << QVariant(0) << Genre::Montant << " "
                                     << " 0,00";
        QTest::newRow("montant négatif") << QVariant(-12.5) << Genre::Montant << " "
                                         << "- 12,50";
        QTest::newRow("montant négatif groupé") << QVariant(-1234.5) << Genre::Montant << " "
                                                << "-1 234,50";
        // The sign follows the rounded amount: -0.004 rounds to 0,00 and loses its minus.
        QTest::newRow("presque zéro, sans signe") << QVariant(-0.004) << Genre::Montant << " "
                                                  << " 0,00";
        // Rounding comes before grouping: 999.995 becomes 1000.00, so a thousands digit appears
        // and takes the place before the blank.
        QTest::newRow("demi-centime vers le haut") << QVariant(999.995) << Genre::Montant << " "
                                                   << "1 000,00";
        // A date whose month and day lack their leading zero isn't rearranged; the stored text
        // goes out unchanged.
        QTest::newRow("date mal formée") << QVariant("2024-3-5") << Genre::Date << " "
                                         << "2024-3-5";
        QTest::newRow("date") << QVariant("2024-03-05") << Genre::Date << " "
                              << "05/03/2024";
        QTest::newRow("nombre décimal") << QVariant(7.5) << Genre::Nombre << " "
                                        << "7,5";
        // Plain numbers get the decimal separator but no grouping blank, and no decimals when they
        // are whole: 1234.5 gives "1234,5" and 100.0 gives "100".
        QTest::newRow("nombre sans groupe") << QVariant(1234.5) << Genre::Nombre << " "
                                            << "1234,5";
        QTest::newRow("nombre entier") << QVariant(100.0) << Genre::Nombre << " "
                                       << "100";
        QTest::newRow("oui") << QVariant(-1) << Genre::OuiNon << " "
                             << "Vrai";
        QTest::newRow("non") << QVariant(0) << Genre::OuiNon << " "
                             << "Faux";
    }
    void texteValeur()
    {
        QFETCH(QVariant, valeur);
        QFETCH(Genre, genre);
        QFETCH(QString, manquant);
        QFETCH(QString, attendu);
        QCOMPARE(tableur::texteValeur(valeur, genre, manquant), attendu);
    }

    // The export's own amount writer agrees with the general one on every cent around the edges.
    void montantCommeFormat()
    {
        for (qint64 raw : {0LL, 49LL, 50LL, 51LL, -50LL, -51LL, 99949LL, 99950LL, 9999950LL,
                           10000000LL, 123456789LL, -123456789LL, 12345678901234LL}) {
            const plat::Currency c = plat::Currency::fromRaw(raw);
            // The variant holds the Currency itself, not a double, so this also covers the amount
            // type as an input of texteValeur. The raw values sit on both sides of a rounding
            // step, such as 49, 50 and 51, and include negatives.
            QCOMPARE(tableur::texteValeur(QVariant::fromValue(c), Genre::Montant),
                     plat::Format(c, plat::MotifMontant, QStringLiteral(",")));
        }
    }

    // Stored numbers: the export's own writers agree with the general ones.
    void nombresCommeLesFonctionsGenerales()
    {
        // 2.675 and 1.005 have no exact binary form and are held slightly below the half cent, so
        // rounding the double directly could give another cent than going through Currency. 1e-5
        // and 1e12 try very small and very large values, where a general number writer might turn
        // to an exponent.
        for (double v :
             {0.0,           7.5,   -7.5, 100.0,         1234.5,  0.0001,        -0.0001,
              2.675,         1.005, 68.6, 514.5,         3048.98, 7622.45,       123456789.1234,
              99999999.9999, -0.5,  1e-5, 0.33333333333, 1e12,    123456789012.5}) {
            QCOMPARE(tableur::texteValeur(v, Genre::Nombre),
                     plat::texteNombre(v, QStringLiteral(",")));
            // The expected side converts to Currency before formatting, so the amount writer must
            // round as that conversion does.
            QCOMPARE(tableur::texteValeur(v, Genre::Montant),
                     plat::Format(plat::Currency::fromDouble(v), plat::MotifMontant,
                                  QStringLiteral(",")));
        }
        // An integer variant is a different input type from the doubles above: it has to give "42"
        // as a number and still get its two decimals as an amount.
        QCOMPARE(tableur::texteValeur(qint64(42), Genre::Nombre), QStringLiteral("42"));
        QCOMPARE(tableur::texteValeur(qint64(42), Genre::Montant), QStringLiteral(" 42,00"));
    }

    // The engine's values written straight into the line give the bytes of the general path:
    // texteValeur, then the field's own rules (TAB, CR, LF as blanks, Windows-1252, "?").
    // `valeur` is the engine's: qlonglong an integer, double a real, QByteArray a text's UTF-8,
    // invalid Null.
    void champValeur_data()
    {
        QTest::addColumn<QVariant>("valeur");
        QTest::addColumn<Genre>("genre");
        QTest::addColumn<QString>("manquant");
        QTest::addColumn<QByteArray>("attendu");
        // Wraps the text as a QByteArray, not a QString, since champValeur picks the engine type
        // from the variant's type. The length is taken up to the first NUL, so a row can't hold
        // one inside its text.
        auto texte = [](const char *utf8) { return QVariant(QByteArray(utf8)); };
        // The qlonglong parameter matters: a bare 42 would make an int variant, which the switch
        // in champValeur doesn't list and would treat as Null.
        auto entier = [](qlonglong n) { return QVariant(n); };
        QTest::newRow("Null: un blanc") << QVariant() << Genre::Texte << " " << QByteArray(" ");
        QTest::newRow("Null: le 0 de l'appelant")
            << QVariant() << Genre::Montant << "0" << QByteArray("0");
        QTest::newRow("date Null") << QVariant() << Genre::Date << " " << QByteArray(" ");
        QTest::newRow("accents") << texte("Révision, bilan") << Genre::Texte << " "
                                 << QByteArray("R\xe9vision, bilan");
        // Each of these characters takes several bytes in UTF-8 but a single one in Windows-1252:
        // the euro sign becomes 0x80, the curly apostrophe 0x92.
        QTest::newRow("euro et guillemets")
            << texte("12 € « ’ »") << Genre::Texte << " " << QByteArray("12 \x80 \xab \x92 \xbb");
        // Each control character becomes its own blank, so CR LF leaves two: "a b  c".
        QTest::newRow("TAB, CR, LF dans un texte")
            << texte("a\tb\r\nc") << Genre::Texte << " " << QByteArray("a b  c");
        // One "?" per character, not per byte or UTF-16 unit: the emoji takes four UTF-8 bytes and
        // two QChars, yet gives a single "?".
        QTest::newRow("hors du code page")
            << texte("Ωmega 😀!") << Genre::Texte << " " << QByteArray("?mega ?!");
        // 0xff never occurs in UTF-8, and 0xc3 opens a two-byte sequence that "z" can't complete.
        // Each bad byte gives one "?", and the "z" is kept.
        QTest::newRow("UTF-8 invalide")
            << texte("a\xff\xc3z") << Genre::Texte << " " << QByteArray("a??z");
        // The mark at the start vanishes; the same three bytes further on are an ordinary
        // character outside the code page, hence "x?".
        QTest::newRow("marque d'ordre: ôtée en tête seulement")
            << texte("\xef\xbb\xbfx\xef\xbb\xbf") << Genre::Texte << " " << QByteArray("x?");
        // Empty text is not Null: the field stays empty and doesn't take the replacement blank.
        QTest::newRow("texte vide") << texte("") << Genre::Texte << " " << QByteArray("");
        QTest::newRow("texte rogné")
            << texte("  Durand ") << Genre::TexteRogne << " " << QByteArray("Durand");
        QTest::newRow("entier en texte") << entier(42) << Genre::Texte << " " << QByteArray("42");
        // Under the text kind a real keeps its point: the decimal separator set in init applies to
        // the amount and number kinds.
        QTest::newRow("réel en texte") << QVariant(7.5) << Genre::Texte << " " << QByteArray("7.5");
        QTest::newRow("montant nul") << entier(0) << Genre::Montant << " " << QByteArray(" 0,00");
        QTest::newRow("montant entier")
            << entier(42) << Genre::Montant << " " << QByteArray(" 42,00");
        QTest::newRow("montant négatif")
            << QVariant(-12.5) << Genre::Montant << " " << QByteArray("- 12,50");
        QTest::newRow("montant négatif groupé")
            << QVariant(-1234.5) << Genre::Montant << " " << QByteArray("-1 234,50");
        QTest::newRow("montant d'un million")
            << QVariant(1234567.8) << Genre::Montant << " " << QByteArray("1234 567,80");
        QTest::newRow("grand montant")
            << QVariant(123456789012.34) << Genre::Montant << " " << QByteArray("123456789 012,34");
        QTest::newRow("très grand montant")
            << QVariant(1e13) << Genre::Montant << " " << QByteArray("10000000000 000,00");
        QTest::newRow("demi-centime vers le haut")
            << QVariant(999.995) << Genre::Montant << " " << QByteArray("1 000,00");
        // Half cents round away from zero: -0.005 gives "- 0,01", while -0.004 in the next row
        // falls to zero without a sign.
        QTest::newRow("demi-centime négatif")
            << QVariant(-0.005) << Genre::Montant << " " << QByteArray("- 0,01");
        QTest::newRow("presque zéro, sans signe")
            << QVariant(-0.004) << Genre::Montant << " " << QByteArray(" 0,00");
        // Text that isn't a number counts as zero in an amount column, whereas a malformed date is
        // copied as it stands.
        QTest::newRow("montant en texte")
            << texte("abc") << Genre::Montant << " " << QByteArray(" 0,00");
        QTest::newRow("date") << texte("2024-03-05") << Genre::Date << " "
                              << QByteArray("05/03/2024");
        QTest::newRow("date mal formée")
            << texte("2024-3-5") << Genre::Date << " " << QByteArray("2024-3-5");
        QTest::newRow("nombre décimal")
            << QVariant(7.5) << Genre::Nombre << " " << QByteArray("7,5");
        QTest::newRow("nombre négatif")
            << QVariant(-0.5) << Genre::Nombre << " " << QByteArray("-0,5");
        QTest::newRow("nombre entier") << entier(100) << Genre::Nombre << " " << QByteArray("100");
        QTest::newRow("nombre sans groupe")
            << QVariant(1234.5) << Genre::Nombre << " " << QByteArray("1234,5");
        // Small numbers are written out in full, with no exponent.
        QTest::newRow("dix-millième")
            << QVariant(0.0001) << Genre::Nombre << " " << QByteArray("0,0001");
        QTest::newRow("nombre au-delà de quatre décimales")
            << QVariant(0.125) << Genre::Nombre << " " << QByteArray("0,125");
        QTest::newRow("oui") << entier(-1) << Genre::OuiNon << " " << QByteArray("Vrai");
        QTest::newRow("non") << entier(0) << Genre::OuiNon << " " << QByteArray("Faux");
        QTest::newRow("oui d'un réel")
            << QVariant(1.0) << Genre::OuiNon << " " << QByteArray("Vrai");
    }
    // Builds the same value twice, as the engine's raw form and as a QVariant, then writes it by
    // three routes: champ on the raw value, champ on the variant, and ligne on the text from
    // texteValeur. All three lines must match the expected bytes, so a change to one route alone
    // shows up here.
    void champValeur()
    {
        QFETCH(QVariant, valeur);
        QFETCH(Genre, genre);
        QFETCH(QString, manquant);
        QFETCH(QByteArray, attendu);
        // b.octets is only a view on this array, so it must live until the last use of b.
        const QByteArray utf8 = valeur.toByteArray();
        plat::Lecture::Brut b;
        QVariant general; // as plat::Lecture::valeur gives the same value
        switch (valeur.typeId()) {
        case QMetaType::LongLong:
            b.genre = plat::Lecture::Genre::Entier;
            b.entier = valeur.toLongLong();
            general = b.entier;
            break;
        case QMetaType::Double:
            b.genre = plat::Lecture::Genre::Reel;
            b.reel = valeur.toDouble();
            general = b.reel;
            break;
        case QMetaType::QByteArray:
            b.genre = plat::Lecture::Genre::Texte;
            b.octets = QByteArrayView(utf8);
            // The conversion drops a leading byte order mark and puts U+FFFD for invalid bytes,
            // which the code page then turns into "?".
            general = QString::fromUtf8(utf8);
            break;
        // An invalid variant leaves both b and general as constructed, and the Null rows count on
        // that state being read as Null by both forms.
        default:
            break;
        }

        QTemporaryDir d;
        const QString c = d.filePath("x.txt");
        tableur::FichierTableur f;
        QVERIFY(f.ouvrir(c));
        const tableur::Rendu rendu(genre, manquant);
        f.champ(b, rendu);
        f.finLigne();
        f.champ(general, rendu);
        f.finLigne();
        f.ligne({tableur::texteValeur(general, genre, manquant)});
        // The file must be ended before it is read back.
        QVERIFY(f.terminer());
        // A TAB follows each field, the last one included, then CR LF.
        const QByteArray ligne = attendu + "\t\r\n";
        QCOMPARE(lire(c), ligne + ligne + ligne);
    }

    void extensionParDefaut_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("motif");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("nom nu") << "C:\\EXPORT\\TEMPS"
                                << "*.xls"
                                << "C:\\EXPORT\\TEMPS.xls";
        // The first pattern's extension holds a wildcard, so nothing is added, even though "*.prn"
        // comes next in the list.
        QTest::newRow("plusieurs motifs") << "TEMPS"
                                          << "*.wk*;*.prn;*.xl*"
                                          << "TEMPS";
        // A dot in a folder's name is enough to leave the whole path as it is.
        QTest::newRow("point dans le dossier") << "C:\\MES.DOC\\TEMPS"
                                               << "*.xls"
                                               << "C:\\MES.DOC\\TEMPS";
        QTest::newRow("extension de quatre lettres") << "TEMPS"
                                                     << "*.xlsx"
                                                     << "TEMPS.xlsx";
        // In the "description|pattern" form the extension comes out as ".txt", without the closing
        // parenthesis of the description.
        QTest::newRow("motif décrit") << "/e/TEMPS"
                                      << "Fichiers texte (*.txt)|*.txt"
                                      << "/e/TEMPS.txt";
        QTest::newRow("extension déjà là") << "TEMPS.csv"
                                           << "*.txt"
                                           << "TEMPS.csv";
        QTest::newRow("motif vide") << "TEMPS"
                                    << ""
                                    << "TEMPS";
        QTest::newRow("motif sans extension") << "TEMPS"
                                              << "*.*"
                                              << "TEMPS";
    }
    void extensionParDefaut()
    {
        QFETCH(QString, nom);
        QFETCH(QString, motif);
        QFETCH(QString, attendu);
        QCOMPARE(tableur::extensionParDefaut(nom, motif), attendu);
    }

    void chemin_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("chemin");
        // Only a bare name is trimmed and put in the export folder; a colon, a slash or a
        // backslash in the name keeps the folder out.
        QTest::newRow("nom nu, blancs ôtés") << " TEMPS "
                                             << "/e/TEMPS"
                                             << "/e/TEMPS";
        QTest::newRow("lecteur") << "D:TEMPS"
                                 << "D:TEMPS"
                                 << "D:TEMPS";
        QTest::newRow("barres inverses") << "..\\TEMPS"
                                         << "..\\TEMPS"
                                         << "../TEMPS";
        QTest::newRow("barre") << "sous/TEMPS"
                               << "sous/TEMPS"
                               << "sous/TEMPS";
    }
    void chemin()
    {
        QFETCH(QString, nom);
        QFETCH(QString, texte);
        QFETCH(QString, chemin);
        // texteChemin gets the folder with its final slash and cheminExport without it. The first
        // keeps backslashes for display, the second turns them into slashes: "..\TEMPS" becomes
        // "../TEMPS".
        QCOMPARE(tableur::texteChemin(nom, QStringLiteral("/e/")), texte);
        QCOMPARE(tableur::cheminExport(nom, QStringLiteral("/e")), chemin);
    }

    void argumentsTableur()
    {
        QTemporaryDir d;
        // An empty file will do, since the test needs only its presence beside the export. The
        // export itself is never created.
        QFile m(d.filePath("TEMPS.xlm"));
        QVERIFY(m.open(QIODevice::WriteOnly));
        m.close();
        const QString xls = d.filePath("TEMPS.XLS");
        // The macro has the export's base name with the extension .xlm, and an upper-case .XLS
        // still finds it.
        QCOMPARE(tableur::argumentsTableur(xls), (QStringList{xls, d.filePath("TEMPS.xlm")}));
        QCOMPARE(tableur::argumentsTableur(d.filePath("AUTRE.xls")),
                 QStringList{d.filePath("AUTRE.xls")});
        // TEMPS.xlm does exist here, but a .txt export goes alone.
        QCOMPARE(tableur::argumentsTableur(d.filePath("TEMPS.txt")),
                 QStringList{d.filePath("TEMPS.txt")});
        // The work-in-progress export falls back on the formatting macro, unchecked.
        QCOMPARE(tableur::argumentsTableur(d.filePath("AUTRE.xls"), true, "format.xlm", "/prog"),
                 (QStringList{d.filePath("AUTRE.xls"), "/prog/format.xlm"}));
        QCOMPARE(tableur::argumentsTableur(d.filePath("TEMPS.txt"), true, "format.xlm", "/prog"),
                 QStringList{d.filePath("TEMPS.txt")});
    }

    void fichierTableur()
    {
        QTemporaryDir d;
        const QString c = d.filePath("x.txt");
        tableur::FichierTableur f;
        QVERIFY(f.ouvrir(c));
        // A TAB or line end inside a field would shift the columns or split the line, so each
        // becomes a blank.
        f.ligne({"Intitulé", "a\tb", "c\r\nd"});
        // A line with no fields is a bare CR LF, while a line with one blank field still gets its
        // TAB.
        f.ligne({});
        f.ligne({" "});
        QVERIFY(f.terminer());
        QCOMPARE(lire(c), QByteArray("Intitul\xe9\ta b\tc  d\t\r\n\r\n \t\r\n"));

        // Dropped before its end: the former file stays whole.
        tableur::FichierTableur g;
        QVERIFY(g.ouvrir(c));
        g.ligne({"autre"});
        g.abandonner();
        QCOMPARE(lire(c), QByteArray("Intitul\xe9\ta b\tc  d\t\r\n\r\n \t\r\n"));

        QString erreur;
        tableur::FichierTableur h;
        // The failure may come from opening or from ending the file; terminer runs only if ouvrir
        // succeeded, and whichever fails must fill in the message.
        QVERIFY(!h.ouvrir(d.filePath("absent/x.txt"), &erreur) || !h.terminer(&erreur));
        QVERIFY(!erreur.isEmpty());
    }

    void octetsRequete()
    {
        const requete::FichierRequete r{"operations", "1111111111110", "/e/OPE.txt",
                                        "texte_operation = 'Révision, bilan'"};
        const auto b = requete::octets(r);
        QVERIFY(b.has_value());
        QCOMPARE(*b, QByteArray("operations\r\n1111111111110\r\n/e/OPE.txt\r\ntexte_operation = "
                                "'R\xe9vision, bilan'\r\n"));
        // Reading the bytes back must return an equal request, accents included.
        const requete::Lecture l = requete::lire(*b, "operations");
        QCOMPARE(int(l.issue), int(requete::Issue::Prise));
        QCOMPARE(l.requete, r);

        QString erreur;
        // Unlike the export file, which puts "?", the query file refuses a character outside
        // Windows-1252 and quotes it in the message; a substitute would change the condition.
        QVERIFY(!requete::octets({"operations", "1", "", "texte_operation = 'Ωmega'"}, &erreur)
                     .has_value());
        QVERIFY(erreur.contains(QStringLiteral("« Ω »")));
    }

    void lireRequete_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<int>("issue");
        QTest::addColumn<QString>("condition");
        // The outcomes travel as int, so the Issue type needs no meta-type registration of its
        // own.
        const int prise = int(requete::Issue::Prise), autre = int(requete::Issue::AutreTable),
                  refusee = int(requete::Issue::Refusee);
        QTest::newRow("blancs autour du nom")
            << QByteArray(" travailler \r\n1\r\nF\r\nx = 1\r\n") << prise << "x = 1";
        // The name is trimmed but compared with case, so "Travailler" is another table.
        QTest::newRow("majuscule") << QByteArray("Travailler\r\n1\r\nF\r\n\r\n") << autre << "";
        QTest::newRow("autre table") << QByteArray("debourser\r\n1\r\nF\r\n\r\n") << autre << "";
        QTest::newRow("vide") << QByteArray() << autre << "";
        // The line end after "1" doesn't count as an empty third line. A missing path is refused,
        // whereas a missing condition reads as empty.
        QTest::newRow("sans ligne 3") << QByteArray("travailler\r\n1\r\n") << refusee << "";
        QTest::newRow("sans ligne 4") << QByteArray("travailler\r\n1\r\nF\r\n") << prise << "";
        QTest::newRow("fins de ligne LF")
            << QByteArray("travailler\n1\nF\na = 'b, c'\n") << prise << "a = 'b, c'";
    }
    void lireRequete()
    {
        QFETCH(QByteArray, octets);
        QFETCH(int, issue);
        QFETCH(QString, condition);
        const requete::Lecture l = requete::lire(octets, "travailler");
        QCOMPARE(int(l.issue), issue);
        QCOMPARE(l.requete.condition, condition);
        // A message comes with a refusal and only then; a file for another table is passed over
        // without one.
        QCOMPARE(l.message.isEmpty(), issue != int(requete::Issue::Refusee));
    }

    void caseCochee_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<int>("i");
        QTest::addColumn<bool>("seulUn");
        QTest::addColumn<bool>("attendu");
        QTest::newRow("1") << "10" << 0 << false << true;
        QTest::newRow("0") << "10" << 1 << false << false;
        // Positions count from 0, and one past the end of the row is unticked, not an error.
        QTest::newRow("manquant") << "10" << 2 << false << false;
        // Any digit but 0 should tick, as "2" does, unless seulUn asks for exactly 1; a letter
        // doesn't tick.
        QTest::newRow("autre chiffre") << "2" << 0 << false << true;
        QTest::newRow("autre chiffre, seul 1") << "2" << 0 << true << false;
        QTest::newRow("lettre") << "x" << 0 << false << false;
    }
    void caseCochee()
    {
        QFETCH(QString, ligne);
        QFETCH(int, i);
        QFETCH(bool, seulUn);
        QFETCH(bool, attendu);
        QCOMPARE(requete::caseCochee(ligne, i, seulUn), attendu);
    }
};

// The class is declared in a .cpp, so its meta-object code comes from the .moc include below;
// without it the test wouldn't link.
QTEST_MAIN(TstTableur)
#include "tst_tableur.moc"

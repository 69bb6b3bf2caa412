// The PDF writer of the text grid, as PDF readers see its files: the text given back whole, each
// character in its cell, the pages counted, a failed write reported.
#include "platform/report/ecrivainpdf.h"
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace plat;

namespace {

QRawFont policeGrille()
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(40);
    return QRawFont::fromFont(f);
}

// A4 portrait, lines of 12 points, a pitch wider than the font's own.
EcrivainPdf::Trame trameA4()
{
    EcrivainPdf::Trame t;
    t.page = QSizeF(595, 842);
    t.origine = QPointF(28.32, 28.32);
    t.taille = 9.6;
    t.pas = 6.2;
    t.interligne = 12;
    t.ascent = 9;
    return t;
}

// A device that takes `reste` bytes, then refuses (a full disk).
class DisquePlein : public QIODevice
{
public:
    explicit DisquePlein(qint64 reste) : m_reste(reste) { open(QIODevice::WriteOnly); }
    qint64 ecrits = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 n) override
    {
        if (n > m_reste)
            return -1;
        m_reste -= n;
        ecrits += n;
        return n;
    }

private:
    qint64 m_reste;
};

} // namespace

class TestEcrivainPdf : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_pdftotext, m_pdfinfo;

    // Writes the pages (each a list of lines from the top) and returns the file's path.
    QString ecrire(const QString &nom, const QList<QStringList> &pages,
                   const EcrivainPdf::Trame &trame = trameA4())
    {
        const QString chemin = m_dir.filePath(nom);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        EcrivainPdf pdf(f, policeGrille(), trame, QStringLiteral("Relevé été"),
                        QStringLiteral("Quillon 2000"));
        for (const QStringList &page : pages) {
            pdf.commencerPage();
            for (int rang = 0; rang < page.size(); ++rang)
                pdf.ligne(rang, page.at(rang));
            pdf.finirPage();
        }
        return pdf.terminer() && f.flush() ? chemin : QString();
    }

    QString lancer(const QString &outil, const QStringList &arguments)
    {
        QProcess p;
        p.start(outil, arguments);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("ÉCHEC %1").arg(QString::fromUtf8(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // One of pdfinfo's lines ("Pages", "Title", ...), its value trimmed.
    QString info(const QString &pdf, const QString &cle)
    {
        const QString sortie = lancer(m_pdfinfo, {pdf});
        for (const QString &l : sortie.split(QLatin1Char('\n')))
            if (l.startsWith(cle + QLatin1Char(':')))
                return l.mid(cle.size() + 1).trimmed();
        return sortie;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(EcrivainPdf::policeAdmise(policeGrille()));
        m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        m_pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (m_pdftotext.isEmpty() || m_pdfinfo.isEmpty())
            QSKIP("poppler-utils absent");
    }

    // Each line's text comes back from extraction as it was written (its words, in order; where
    // they stand is checked below), whatever bytes its glyph numbers are made of.
    void texte_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QStringList>("attendu"); // none: the lines themselves
        QTest::newRow("accents et euro")
            << QStringList{QStringLiteral("Été à Noël : 1 234,56 € ou 8 098,13 F"),
                           QStringLiteral("ÇA COÛTE Œuvre déjà payée, reçu n° 12")}
            << QStringList();
        QTest::newRow("blancs en tête et au milieu")
            << QStringList{QStringLiteral("   Total      général   12,00")} << QStringList();
        QTest::newRow("signes du format")
            << QStringList{QStringLiteral("(a) \\b [c] <d> %e /f")} << QStringList();
        // A character the font lacks shows its missing glyph and reads back as nothing; each
        // half of a pair beyond the first plane has its cell and reads back as a replacement.
        QTest::newRow("hors de la police")
            << QStringList{QStringLiteral("clé 中 sol 𝄞 fin")}
            << QStringList{QStringLiteral("clé sol \uFFFD\uFFFD fin")};
        // Characters whose glyph number holds a byte that a string of the file escapes.
        const QRawFont police = policeGrille();
        QString reserves;
        for (char16_t c = 33; c < 0x250; ++c) {
            const quint32 g = police.glyphIndexesForString(QString(QChar(c))).value(0);
            for (const quint32 octet : {g >> 8, g & 0xFF})
                if (g != 0 && (octet == '(' || octet == ')' || octet == '\\' || octet == '\r' ||
                               octet == '\n'))
                    reserves += QChar(c);
        }
        QVERIFY(!reserves.isEmpty());
        QTest::newRow("glyphes aux octets réservés") << QStringList{reserves} << QStringList();
    }

    void texte()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QStringList, attendu);
        const QString pdf = ecrire(QStringLiteral("texte.pdf"), {lignes});
        QVERIFY(!pdf.isEmpty());
        const QStringList lues =
            lancer(m_pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                .split(QLatin1Char('\n'));
        QStringList mots;
        for (QString l : lues) {
            l.remove(QLatin1Char('\f'));
            if (!l.trimmed().isEmpty())
                mots << l.simplified();
        }
        if (attendu.isEmpty())
            for (const QString &l : lignes)
                attendu << l.simplified();
        QCOMPARE(mots, attendu);
        QCOMPARE(info(pdf, QStringLiteral("Title")), QStringLiteral("Relevé été"));
        QCOMPARE(info(pdf, QStringLiteral("Creator")), QStringLiteral("Quillon 2000"));
    }

    // Every word starts in its character's cell of the grid, and a line stands at its rank
    // however many empty lines come before it.
    void cellules()
    {
        const EcrivainPdf::Trame t = trameA4();
        const QStringList page{QStringLiteral("A  BB      CCC"), QString(), QString(),
                               QStringLiteral("     D"), QString(), QString(), QString(),
                               QString(), QString(), QStringLiteral("E")};
        const QString pdf = ecrire(QStringLiteral("cellules.pdf"), {page});
        QVERIFY(!pdf.isEmpty());
        const QString html = lancer(m_pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        static const QRegularExpression mot(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        QMap<QString, QPointF> coins;
        for (const QRegularExpressionMatch &m : mot.globalMatch(html))
            coins.insert(m.captured(3), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
        QCOMPARE(coins.keys(), (QStringList{"A", "BB", "CCC", "D", "E"}));
        const struct
        {
            const char *mot;
            int colonne, rang;
        } attendus[] = {{"A", 0, 0}, {"BB", 3, 0}, {"CCC", 11, 0}, {"D", 5, 3}, {"E", 0, 9}};
        for (const auto &a : attendus) {
            const QPointF coin = coins.value(QString::fromLatin1(a.mot));
            QVERIFY2(qAbs(coin.x() - (t.origine.x() + a.colonne * t.pas)) < 0.05, a.mot);
            QVERIFY2(qAbs(coin.y() - coins.value(QStringLiteral("A")).y() -
                          a.rang * t.interligne) < 0.05,
                     a.mot);
        }
    }

    // Pages as given, an empty one included; a document given no page still has one.
    void pages_data()
    {
        QTest::addColumn<QList<QStringList>>("pages");
        QTest::addColumn<QString>("attendu"); // pages separated by "|"
        QTest::newRow("aucune") << QList<QStringList>{} << QString();
        QTest::newRow("une vide") << QList<QStringList>{{}} << QString();
        QTest::newRow("trois, la deuxième vide")
            << QList<QStringList>{{"Page 1/3", "", "Ligne un"}, {"", "   "}, {"Page 3/3"}}
            << QStringLiteral("Page 1/3 Ligne un||Page 3/3");
        QList<QStringList> nombreuses;
        QStringList attendu;
        for (int i = 1; i <= 250; ++i) {
            nombreuses << QStringList{QStringLiteral("Page %1/250").arg(i)};
            attendu << QStringLiteral("Page %1/250").arg(i);
        }
        QTest::newRow("250") << nombreuses << attendu.join(QLatin1Char('|'));
    }

    void pages()
    {
        QFETCH(QList<QStringList>, pages);
        QFETCH(QString, attendu);
        const QString pdf = ecrire(QStringLiteral("pages.pdf"), pages);
        QVERIFY(!pdf.isEmpty());
        const int nombre = int(qMax<qsizetype>(1, pages.size()));
        QCOMPARE(info(pdf, QStringLiteral("Pages")), QString::number(nombre));
        QCOMPARE(info(pdf, QStringLiteral("Page size")).section(QLatin1Char(' '), 0, 2),
                 QStringLiteral("595 x 842"));
        // pdftotext ends each page with a form feed.
        QStringList lues =
            lancer(m_pdftotext, {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
        QCOMPARE(lues.size(), nombre + 1);
        lues.removeLast();
        for (QString &p : lues)
            p = p.simplified();
        QCOMPARE(lues.join(QLatin1Char('|')), attendu);
    }

    // A write refused part-way, at the start or at the very end, is reported.
    void ecritureRefusee_data()
    {
        QTest::addColumn<qint64>("place");
        QTest::newRow("aucun octet") << qint64(0);
        QTest::newRow("en cours de pages") << qint64(300 * 1024);
        QTest::newRow("au dernier octet") << qint64(-1);
    }

    void ecritureRefusee()
    {
        QFETCH(qint64, place);
        QList<QStringList> pages;
        for (int i = 0; i < 2000; ++i)
            pages << QStringList(20, QStringLiteral("Ligne %1 : 123 456,78 € — détail").arg(i));
        auto ecrireSur = [&](QIODevice &d) {
            EcrivainPdf pdf(d, policeGrille(), trameA4(), QStringLiteral("T"), QStringLiteral("C"));
            for (const QStringList &page : pages) {
                pdf.commencerPage();
                for (int r = 0; r < page.size(); ++r)
                    pdf.ligne(r, page.at(r));
                pdf.finirPage();
            }
            return pdf.terminer();
        };
        QBuffer entier;
        entier.open(QIODevice::WriteOnly);
        QVERIFY(ecrireSur(entier));
        QVERIFY(entier.size() > 400 * 1024); // so that the middle case fails among the pages
        DisquePlein disque(place < 0 ? entier.size() - 1 : place);
        QVERIFY(!ecrireSur(disque));
        // Nothing is written past the failure.
        QVERIFY(disque.ecrits < entier.size());
    }
};

QTEST_MAIN(TestEcrivainPdf)
#include "tst_ecrivainpdf.moc"

/*
 * Writes the text grid straight to an output device as a PDF, one page at a time, with the drawn
 * glyphs embedded as a TrueType subset. Lines append to the current page's content stream; closing
 * the page compresses it, numbers its objects and passes the bytes to a buffer emptied in blocks.
 * While lines are drawn, a table notes which character each glyph stood for. That table later
 * decides the glyphs kept in the font and the map back to Unicode, so the font goes out after the
 * last page. Object offsets are noted as the bytes go out and end up in the cross-reference table.
 */
#include "platform/report/ecrivainpdf.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <map>

namespace plat {

// Looks up the glyphs of the first 256 characters once, so that drawing common text needs no font
// query per character. A character for which the font returns nothing gets glyph 0.
GlyphesPolice::GlyphesPolice(const QRawFont &police) : m_police(police)
{
    for (int c = 0; c < 256; ++c)
        m_latin[c] = m_police.glyphIndexesForString(QString(QChar(c))).value(0);
}

// Asks the font on every call and keeps nothing, so it costs far more than a read of the table
// filled by the constructor.
quint32 GlyphesPolice::autre(QChar c) const
{
    return m_police.glyphIndexesForString(QString(c)).value(0);
}

namespace {

// Content streams are compressed at zlib's fastest level: most of the size goes for little
// time (the stronger levels take several times longer for a few per cent).
constexpr int kNiveauCompression = 1;
// A threshold, not a cap: a piece is appended whole before the size is tested, so the buffer can
// grow past it.
constexpr qsizetype kTamponMax = 256 * 1024;
constexpr char16_t kSansCaractere = 0xFFFF; // a glyph shown for no character of its own

// Fixed object numbers, in step with the literal references in the strings below ("2 0 R" for the
// page tree, "5 0 R" for the descriptor): reordering one without the other breaks the file. Number
// 0 is left out because the cross-reference table keeps it for the free list. Page and content
// objects start at 9.
enum : int {
    kCatalogue = 1,
    kPages,
    kPolice,
    kPoliceCid,
    kDescripteur,
    kFichierPolice,
    kVersUnicode,
    kInfo,
    kPremierLibre
};

// A number as PDF writes it: no exponent, no trailing zeros.
QByteArray nombre(qreal v, int decimales = 4)
{
    // The trimming counts on a decimal point being present, so `decimales` must be at least 1. 595
    // gives "595.0000", then "595.", then "595"; -0.00001 gives "-0.0000", which ends as "0".
    QByteArray t = QByteArray::number(v, 'f', decimales);
    while (t.endsWith('0'))
        t.chop(1);
    if (t.endsWith('.'))
        t.chop(1);
    if (t == "-0")
        t = "0";
    return t;
}

// Pads to four digits but does not cut: a value above 0xFFFF would give more. Callers pass UTF-16
// units or 16-bit glyph numbers.
QByteArray hex16(quint32 v)
{
    return QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
}

// A text string of the document information: UTF-16BE with its byte-order mark.
QByteArray texteInfo(const QString &t)
{
    // Written in hexadecimal, so parentheses and backslashes in a title need no escaping: "Aé"
    // becomes <FEFF004100E9>.
    QByteArray h = "<FEFF";
    for (const QChar c : t)
        h += hex16(c.unicode());
    return h + '>';
}

QByteArray compresser(const QByteArray &donnees)
{
    // qCompress puts the length before the zlib stream; the stream is what FlateDecode reads.
    return qCompress(donnees, kNiveauCompression).mid(4);
}

// Font tables are big-endian. A read past the end gives 0 instead of failing, which the table
// walks below rely on for short or absent tables.
quint16 lire16(const QByteArray &t, qsizetype i)
{
    return i + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + i) : 0;
}

quint32 lire32(const QByteArray &t, qsizetype i)
{
    return i + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + i) : 0;
}

// Overwrites in place without a bounds check: the two bytes at `i` must already exist.
void ecrire16(QByteArray &t, qsizetype i, quint16 v)
{
    qToBigEndian(v, t.data() + i);
}

void ajouter16(QByteArray &t, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    t.append(b, 2);
}

void ajouter32(QByteArray &t, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    t.append(b, 4);
}

// The table checksum of the TrueType format: big-endian 32-bit words added modulo 2^32. A short
// last word is completed with zeros, so the bytes 01 02 03 count as 0x01020300.
quint32 sommeTable(const QByteArray &t)
{
    quint32 s = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 mot = 0;
        for (int k = 0; k < 4; ++k)
            mot = (mot << 8) | quint8(i + k < t.size() ? t.at(i + k) : 0);
        s += mot;
    }
    return s;
}

using Metriques = EcrivainPdf::Metriques;

Metriques metriques(const QRawFont &police, quint32 glypheM)
{
    Metriques m;
    const QByteArray head = police.fontTable("head");
    const QByteArray hhea = police.fontTable("hhea");
    const QByteArray hmtx = police.fontTable("hmtx");
    // The floor keeps this usable as a divisor when the table is short or absent.
    m.unites = qMax(16, int(lire16(head, 18)));
    // The cast brings back the sign lost in the unsigned read: 0xFF38 is -200.
    m.xMin = qint16(lire16(head, 36));
    m.yMin = qint16(lire16(head, 38));
    m.xMax = qint16(lire16(head, 40));
    m.yMax = qint16(lire16(head, 42));
    m.ascent = qint16(lire16(hhea, 4));
    m.descent = qint16(lire16(hhea, 6));
    // The advance of "M", as the grid takes it; past the last long metric, the last one holds.
    const quint32 longues = qMax(1, int(lire16(hhea, 34)));
    // Each long metric takes four bytes, advance first. A fixed-pitch font may hold a single one:
    // with `longues` 1 and glyph 48, entry 0 is read.
    m.avance = lire16(hmtx, 4 * qMin(glypheM, longues - 1));
    return m;
}

// The font with only the glyphs `gardes` outlined (and those they are made of); every glyph
// keeps its number, so the glyph numbers drawn stay valid.
QByteArray sousEnsemble(const QRawFont &police, std::vector<bool> gardes)
{
    QByteArray head = police.fontTable("head");
    const QByteArray loca = police.fontTable("loca");
    const QByteArray glyf = police.fontTable("glyf");
    const QByteArray maxp = police.fontTable("maxp");
    const int nombre = lire16(maxp, 4);
    const bool longs = lire16(head, 50) != 0;
    // Start of glyph `g` in the glyf table; its end is the start of `g + 1`. The short form of
    // loca stores half the offset: 50 stands for byte 100.
    auto debut = [&](int g) -> qint64 {
        return longs ? qint64(lire32(loca, 4 * g)) : 2 * qint64(lire16(loca, 2 * g));
    };
    // Fits the caller's list to the font's own glyph count; the caller's table has one entry more.
    gardes.resize(nombre, false);
    // Glyph 0 is what characters missing from the font are drawn with, so it stays whatever the
    // text used.
    if (nombre > 0)
        gardes[0] = true;
    // The parts of composite glyphs, to any depth.
    std::vector<int> aVoir;
    for (int g = 0; g < nombre; ++g)
        if (gardes[g])
            aVoir.push_back(g);
    // A glyph is marked before it is pushed, so it enters the stack once at most and glyphs that
    // refer to each other cannot loop.
    while (!aVoir.empty()) {
        const int g = aVoir.back();
        aVoir.pop_back();
        const qint64 d = debut(g), f = debut(g + 1);
        // Under 10 bytes there is not even a glyph header (a space has no outline at all). A
        // contour count of zero or more means a simple glyph; a negative one means a composite.
        if (f - d < 10 || qint16(lire16(glyf, d)) >= 0)
            continue;
        qint64 i = d + 10;
        for (;;) {
            const quint16 drapeaux = lire16(glyf, i);
            const quint16 partie = lire16(glyf, i + 2);
            if (partie < nombre && !gardes[partie]) {
                gardes[partie] = true;
                aVoir.push_back(partie);
            }
            // A part is its flags and glyph number (4 bytes), two offsets as words or bytes, then
            // an optional scale of 2, 4 or 8 bytes. With flags 0x0029 that makes 4 + 4 + 2, so the
            // next part is 10 bytes on.
            i += 4 + ((drapeaux & 0x0001) ? 4 : 2);
            if (drapeaux & 0x0008)
                i += 2;
            else if (drapeaux & 0x0040)
                i += 4;
            else if (drapeaux & 0x0080)
                i += 8;
            // Bit 0x0020 announces another part; the test on `f` stops the walk at the glyph's end
            // even if the bit is still set.
            if (!(drapeaux & 0x0020) || i >= f)
                break;
        }
    }
    QByteArray nouveauGlyf, nouveauLoca;
    for (int g = 0; g < nombre; ++g) {
        // The offset is written before the glyph is tested, so a dropped glyph starts where the
        // next one does: it has zero length and keeps its number.
        ajouter32(nouveauLoca, quint32(nouveauGlyf.size()));
        if (!gardes[g])
            continue;
        const qint64 d = debut(g), f = debut(g + 1);
        // A range that falls outside the table leaves the glyph empty instead of reading beyond
        // the data.
        if (d >= 0 && f > d && f <= glyf.size()) {
            nouveauGlyf.append(glyf.constData() + d, f - d);
            while (nouveauGlyf.size() % 4)
                nouveauGlyf.append('\0');
        }
    }
    ajouter32(nouveauLoca, quint32(nouveauGlyf.size()));
    ecrire16(head, 50, 1); // long offsets
    // The file's checksum adjustment has to be zero while the sums are taken; the real value goes
    // in at the very end.
    head.replace(8, 4, QByteArray(4, '\0'));

    // Tables in the order of their tags, as the format wants.
    std::map<QByteArray, QByteArray> tables{
        {"cvt ", police.fontTable("cvt ")}, {"fpgm", police.fontTable("fpgm")},
        {"glyf", nouveauGlyf},              {"head", head},
        {"hhea", police.fontTable("hhea")}, {"hmtx", police.fontTable("hmtx")},
        {"loca", nouveauLoca},              {"maxp", maxp},
        {"prep", police.fontTable("prep")},
    };
    // Hinting tables are optional in a font; an empty entry must not reach the directory.
    for (auto it = tables.begin(); it != tables.end();)
        it = it->second.isEmpty() ? tables.erase(it) : std::next(it);
    const quint16 n = quint16(tables.size());
    quint16 puissance = 1, log = 0;
    // Finds the largest power of two not above `n`, for the directory's search fields. With 9
    // tables: 8 and log 3, so 128, 3 and 144 - 128 = 16 are written.
    while (puissance * 2 <= n) {
        puissance *= 2;
        ++log;
    }
    QByteArray f;
    ajouter32(f, 0x00010000);
    ajouter16(f, n);
    ajouter16(f, puissance * 16);
    ajouter16(f, log);
    ajouter16(f, n * 16 - puissance * 16);
    // Data begins after the 12-byte header and 16 bytes per directory entry: at 156 for 9 tables.
    quint32 position = 12 + 16 * n;
    qsizetype placeHead = 0;
    for (const auto &[etiquette, donnees] : tables) {
        f += etiquette;
        ajouter32(f, sommeTable(donnees));
        ajouter32(f, position);
        ajouter32(f, quint32(donnees.size()));
        if (etiquette == "head")
            placeHead = position;
        // Positions advance by the padded size (54 becomes 56) while the directory states the real
        // length. The loop that appends the data must pad the same way.
        position += quint32((donnees.size() + 3) & ~3);
    }
    for (const auto &t : tables) {
        f += t.second;
        while (f.size() % 4)
            f.append('\0');
    }
    // Makes the words of the whole file add up to 0xB1B0AFBA, as the format requires. It must come
    // last, since any later change to the bytes would upset the sum.
    qToBigEndian(quint32(0xB1B0AFBA - sommeTable(f)), f.data() + placeHead + 8);
    return f;
}

// The result goes unescaped into PDF names, so spaces, delimiters and anything outside printable
// ASCII are dropped. A name left with nothing becomes "Police".
QByteArray nomPostScript(const QRawFont &police)
{
    QByteArray nom;
    for (const QChar c : police.familyName() + police.styleName())
        if (c.unicode() > 32 && c.unicode() < 127 && !std::strchr("()<>[]{}/%#", c.unicode()))
            nom += char(c.unicode());
    return nom.isEmpty() ? QByteArray("Police") : nom;
}

} // namespace

// Demands the TrueType tables that the metrics and the subset read. A font with PostScript
// outlines has no glyf table and is refused. The constructor does not repeat this test.
bool EcrivainPdf::policeAdmise(const QRawFont &police)
{
    return police.isValid() && !police.fontTable("glyf").isEmpty() &&
           !police.fontTable("loca").isEmpty() && !police.fontTable("head").isEmpty() &&
           !police.fontTable("hhea").isEmpty() && !police.fontTable("hmtx").isEmpty() &&
           !police.fontTable("maxp").isEmpty();
}

EcrivainPdf::EcrivainPdf(QIODevice &sortie, const QRawFont &police, const Trame &trame,
                         const QString &titre, const QString &createur)
    : m_sortie(sortie), m_glyphes(police), m_trame(trame), m_titre(titre), m_createur(createur)
{
    // Reserves the fixed numbers with offset 0; each offset is filled in when its object is
    // written.
    m_objets.resize(kPremierLibre, 0);
    // One slot per glyph, 0 meaning not drawn so far; the extra one keeps the table from being
    // empty.
    m_unicode.resize(lire16(police.fontTable("maxp"), 4) + 1, 0);
    m_metriques = metriques(police, m_glyphes.glyphe(QLatin1Char('M')));
    // The font's advance as the file states it (/DW, in thousandths of the size), then the
    // character spacing that makes it the grid's pitch.
    const qreal avance = qRound(m_metriques.avance * 1000.0 / m_metriques.unites) / 1000.0;
    // Text operators shared by all pages. With size 10, advance 0.6 and pitch 6.5, the spacing is
    // 6.5 - 6 = 0.5 after each glyph; the rounded advance is used because readers add the rounded
    // /DW. PDF counts y from the bottom, hence the subtraction from the page height to reach the
    // first baseline.
    m_debutPage = "BT\n/F1 " + nombre(trame.taille) + " Tf\n" +
                  nombre(trame.pas - avance * trame.taille, 6) + " Tc\n" +
                  nombre(trame.interligne) + " TL\n" + nombre(trame.origine.x()) + ' ' +
                  nombre(trame.page.height() - trame.origine.y() - trame.ascent) + " Td\n";
    // The binary comment tells transfer programs the file is not text.
    ecrire("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

EcrivainPdf::~EcrivainPdf() = default;

void EcrivainPdf::ecrire(const QByteArray &octets)
{
    m_tampon += octets;
    if (m_tampon.size() >= kTamponMax)
        vider();
}

// After a failed or partial write nothing more is sent, but the position still advances so that
// the offsets stay coherent; the failure shows in the result of `terminer`.
void EcrivainPdf::vider()
{
    if (!m_tampon.isEmpty() && !m_echec && m_sortie.write(m_tampon) != m_tampon.size())
        m_echec = true;
    m_position += m_tampon.size();
    m_tampon.resize(0);
}

// Hands out the next number with offset 0. The caller must record the real offset before writing
// the object, because `terminer` lists each one as in use.
int EcrivainPdf::objet()
{
    m_objets.push_back(0);
    return int(m_objets.size()) - 1;
}

void EcrivainPdf::flux(int numero, const QByteArray &donnees, const QByteArray &dictionnaire)
{
    // The offset of the next byte is what has been flushed plus what is waiting, so it must be
    // taken before `ecrire`, which may flush.
    m_objets[numero] = m_position + m_tampon.size();
    const bool compresse = kNiveauCompression > 0;
    const QByteArray corps = compresse ? compresser(donnees) : donnees;
    ecrire(QByteArray::number(numero) + " 0 obj\n<< /Length " + QByteArray::number(corps.size()) +
           (compresse ? " /Filter /FlateDecode" : "") + dictionnaire + " >>\nstream\n");
    ecrire(corps);
    ecrire("\nendstream\nendobj\n");
}

void EcrivainPdf::commencerPage()
{
    if (m_pageOuverte)
        finirPage();
    m_pageOuverte = true;
    m_rang = 0;
    m_contenu.resize(0);
    m_contenu += m_debutPage;
}

// Ranks must rise within a page: the text position only moves down, so a smaller rank would land
// on the current line. Trailing spaces are dropped, and a blank line draws nothing; the next line
// with text makes up for it with extra T* moves.
void EcrivainPdf::ligne(int rang, QStringView texte)
{
    if (!m_pageOuverte)
        commencerPage();
    qsizetype fin = texte.size();
    while (fin > 0 && texte.at(fin - 1) == QLatin1Char(' '))
        --fin;
    if (fin == 0)
        return;
    for (; m_rang < rang; ++m_rang)
        m_contenu += "T*\n";
    m_contenu += '[';
    bool chaine = false;
    int blancs = 0;
    for (qsizetype i = 0; i < fin; ++i) {
        const QChar c = texte.at(i);
        if (c == QLatin1Char(' ')) {
            ++blancs;
            continue;
        }
        // A run of spaces becomes a number in the TJ array, in thousandths of the size, negative
        // to move right. With pitch 6 and size 10, three spaces give -1800, or 18 points.
        if (blancs > 0) {
            if (chaine)
                m_contenu += ')';
            // The numbers are formatted once per run length and kept; index 0 is never used.
            if (m_blancs.size() <= size_t(blancs)) {
                const size_t avant = m_blancs.size();
                m_blancs.resize(blancs + 1);
                for (size_t k = qMax<size_t>(avant, 1); k < m_blancs.size(); ++k)
                    m_blancs[k] = nombre(-qreal(k) * m_trame.pas * 1000 / m_trame.taille);
            }
            m_contenu += m_blancs[blancs];
            chaine = false;
            blancs = 0;
        }
        if (!chaine) {
            m_contenu += '(';
            chaine = true;
        }
        const quint32 g = m_glyphes.glyphe(c);
        // The first character drawn with a glyph is the one copied text gives back. A nonzero
        // entry also marks the glyph as used, so a null character needs a marker instead of its
        // own value 0.
        if (g < m_unicode.size() && m_unicode[g] == 0)
            // Half a surrogate pair takes its own cell, read back as the replacement character.
            m_unicode[g] = c.isSurrogate() ? u'\uFFFD' : c.isNull() ? kSansCaractere : c.unicode();
        // Two bytes a glyph, in a literal string: only these need escaping there.
        for (const char octet : {char(g >> 8), char(g & 0xFF)}) {
            switch (octet) {
            case '(':
            case ')':
            case '\\':
                m_contenu += '\\';
                m_contenu += octet;
                break;
            // A bare carriage return inside a literal string would be read as a line feed and
            // change the glyph number.
            case '\r':
                m_contenu += "\\r";
                break;
            case '\n':
                m_contenu += "\\n";
                break;
            default:
                m_contenu += octet;
            }
        }
    }
    // A string is still open here, because the last character kept is not a space.
    m_contenu += ")]TJ\n";
}

// Without an open page it produces a blank one. The page size and font are absent from the page
// object because they are inherited from the page tree that `terminer` writes.
void EcrivainPdf::finirPage()
{
    if (!m_pageOuverte)
        commencerPage();
    m_pageOuverte = false;
    m_contenu += "ET\n";
    const int contenu = objet();
    flux(contenu, m_contenu);
    const int page = objet();
    m_objets[page] = m_position + m_tampon.size();
    ecrire(QByteArray::number(page) + " 0 obj\n<< /Type /Page /Parent 2 0 R /Contents " +
           QByteArray::number(contenu) + " 0 R >>\nendobj\n");
    m_pages.push_back(page);
}

// Runs after the last page, once the table of drawn glyphs is complete: a glyph drawn later would
// be missing from the subset.
void EcrivainPdf::ecrirePolice()
{
    const QRawFont &police = m_glyphes.police();
    const Metriques &m = m_metriques;
    // Font units to thousandths of the size: 1229 in a font of 2048 units gives 600.
    auto milliemes = [&](int v) { return QByteArray::number(qRound(v * 1000.0 / m.unites)); };
    std::vector<bool> gardes(m_unicode.size(), false);
    for (size_t g = 0; g < m_unicode.size(); ++g)
        gardes[g] = m_unicode[g] != 0;
    // A subset is named by a tag of six capitals that depends on the glyphs it holds.
    QCryptographicHash empreinte(QCryptographicHash::Sha1);
    for (size_t g = 0; g < gardes.size(); ++g)
        if (gardes[g])
            empreinte.addData(QByteArray::number(qulonglong(g)) + ',');
    const QByteArray e = empreinte.result();
    QByteArray nom;
    // Each hash byte gives one capital: 200 % 26 is 18, an S. The same set of glyphs therefore
    // gets the same tag.
    for (int i = 0; i < 6; ++i)
        nom += char('A' + quint8(e.at(i)) % 26);
    nom += '+' + nomPostScript(police);

    m_objets[kPolice] = m_position + m_tampon.size();
    ecrire("3 0 obj\n<< /Type /Font /Subtype /Type0 /BaseFont /" + nom +
           " /Encoding /Identity-H /DescendantFonts [4 0 R] /ToUnicode 7 0 R >>\nendobj\n");
    m_objets[kPoliceCid] = m_position + m_tampon.size();
    ecrire("4 0 obj\n<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + nom +
           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
           " /FontDescriptor 5 0 R /CIDToGIDMap /Identity /DW " +
           milliemes(m.avance) + " >>\nendobj\n");
    m_objets[kDescripteur] = m_position + m_tampon.size();
    // Flags: fixed pitch (1), symbolic (4), as the glyphs are reached by number.
    ecrire("5 0 obj\n<< /Type /FontDescriptor /FontName /" + nom + " /Flags 5 /FontBBox [" +
           milliemes(m.xMin) + ' ' + milliemes(m.yMin) + ' ' + milliemes(m.xMax) + ' ' +
           milliemes(m.yMax) + "] /ItalicAngle 0 /Ascent " + milliemes(m.ascent) +
           " /Descent " + milliemes(m.descent) + " /CapHeight " + milliemes(m.ascent) +
           " /StemV 80 /FontFile2 6 0 R >>\nendobj\n");
    const QByteArray fichier = sousEnsemble(police, gardes);
    flux(kFichierPolice, fichier, " /Length1 " + QByteArray::number(fichier.size()));

    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<quint32, char16_t>> paires;
    // Glyph 0 is left out: it may have been drawn for many different characters.
    for (size_t g = 1; g < m_unicode.size(); ++g)
        if (m_unicode[g] != 0 && m_unicode[g] != kSansCaractere)
            paires.emplace_back(quint32(g), m_unicode[g]);
    // A bfchar block holds at most 100 entries, so 250 pairs go out as 100, 100 and 50.
    for (size_t i = 0; i < paires.size(); i += 100) {
        const size_t n = qMin<size_t>(100, paires.size() - i);
        cmap += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k)
            cmap += '<' + hex16(paires[k].first) + "> <" + hex16(paires[k].second) + ">\n";
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    flux(kVersUnicode, cmap);
}

// Ends the document and tells whether all writes succeeded. Call it once, after the last line.
bool EcrivainPdf::terminer()
{
    if (m_pageOuverte)
        finirPage();
    if (m_pages.empty()) { // a document has a page, even an empty one
        commencerPage();
        finirPage();
    }
    m_objets[kCatalogue] = m_position + m_tampon.size();
    ecrire("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    ecrirePolice();
    // The page tree comes this late because its list of pages is only now complete; its fixed
    // number let the pages name it as parent beforehand.
    m_objets[kPages] = m_position + m_tampon.size();
    QByteArray pages = "2 0 obj\n<< /Type /Pages /Count " +
                       QByteArray::number(qulonglong(m_pages.size())) + " /MediaBox [0 0 " +
                       nombre(m_trame.page.width()) + ' ' + nombre(m_trame.page.height()) +
                       "] /Resources << /Font << /F1 3 0 R >> >>\n/Kids [";
    for (size_t i = 0; i < m_pages.size(); ++i)
        pages += QByteArray::number(m_pages[i]) + (i % 16 == 15 ? " 0 R\n" : " 0 R ");
    ecrire(pages + "] >>\nendobj\n");
    m_objets[kInfo] = m_position + m_tampon.size();
    ecrire("8 0 obj\n<< /Title " + texteInfo(m_titre) + " /Creator " + texteInfo(m_createur) +
           " /Producer " + texteInfo(m_createur) + " /CreationDate (D:" +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           "Z) >>\nendobj\n");

    const qint64 xref = m_position + m_tampon.size();
    QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(m_objets.size())) +
                       "\n0000000000 65535 f \n";
    for (size_t i = 1; i < m_objets.size(); ++i) {
        // Entries must be exactly 20 bytes, as readers jump to them by number: 10 digits, then 10
        // characters including the space before the line feed.
        table += QByteArray::number(m_objets[i]).rightJustified(10, '0') + " 00000 n \n";
        if (table.size() >= kTamponMax) {
            ecrire(table);
            table.resize(0);
        }
    }
    ecrire(table + "trailer\n<< /Size " + QByteArray::number(qulonglong(m_objets.size())) +
           " /Root 1 0 R /Info 8 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    // Sends what is still below the threshold; testing the failure flag before this would miss an
    // error on the last block.
    vider();
    return !m_echec;
}

} // namespace plat

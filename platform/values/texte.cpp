/*
 * Cuts, pads and names text, splits it into lines, and converts it to and from Windows-1252. The
 * cutting helpers take lengths and positions outside the text and answer with a shorter or empty
 * text instead of failing. Decoding tries UTF-8 only for files a person edits. Encoding looks
 * characters up in a table made by running the decoder over all 256 byte values, so the two
 * directions agree. That table is filled at the first lookup and constant afterwards.
 */
#include "platform/values/texte.h"
#include <QStringDecoder>
#include <QHash>
#include <array>

namespace plat {

QString LTrim(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString RTrim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString Trim(const QString &s)
{
    return LTrim(RTrim(s));
}
QString UCase(const QString &s)
{
    return s.toUpper();
}
QString LCase(const QString &s)
{
    return s.toLower();
}

QString Left(const QString &s, qsizetype n)
{
    return n <= 0 ? QString() : s.left(n);
}
QString Right(const QString &s, qsizetype n)
{
    return n <= 0 ? QString() : s.right(n);
}

QString Mid(const QString &s, qsizetype debut, qsizetype n)
{
    // A start below 1 is moved to 1 without shortening n: Mid("abcd", 0, 2) gives "ab", and
    // Mid("abcd", 2, 2) gives "bc".
    if (debut < 1)
        debut = 1;
    if (debut > s.size())
        return {};
    return n < 0 ? s.mid(debut - 1) : s.mid(debut - 1, n);
}

QString texteFixe(const QString &s, int n)
{
    if (n <= 0)
        return {};
    return s.size() >= n ? s.left(n) : s + QString(n - s.size(), QLatin1Char(' '));
}

QString texteFixeDroite(const QString &s, int n)
{
    if (n <= 0)
        return {};
    return s.size() >= n ? s.left(n) : QString(n - s.size(), QLatin1Char(' ')) + s;
}

namespace {
const char16_t *const kMois[12] = {u"janvier",   u"février", u"mars",     u"avril",
                                   u"mai",       u"juin",    u"juillet",  u"août",
                                   u"septembre", u"octobre", u"novembre", u"décembre"};
const char16_t *const kMoisAbr[12] = {u"janv.", u"févr.", u"mars",  u"avr.", u"mai",  u"juin",
                                      u"juil.", u"août",  u"sept.", u"oct.", u"nov.", u"déc."};
const char16_t *const kJours[7] = {u"lundi",    u"mardi",  u"mercredi", u"jeudi",
                                   u"vendredi", u"samedi", u"dimanche"};
const char16_t *const kJoursAbr[7] = {u"lun.", u"mar.", u"mer.", u"jeu.",
                                      u"ven.", u"sam.", u"dim."};
const char16_t *const kListeMois[12] = {u"Janvier",   u"Février", u"Mars",     u"Avril",
                                        u"Mai",       u"Juin",    u"Juillet",  u"Aout",
                                        u"Septembre", u"Octobre", u"Novembre", u"Décembre"};
} // namespace

QString nomMois(int m)
{
    return (m >= 1 && m <= 12) ? QString::fromUtf16(kMois[m - 1]) : QString();
}
QString abregeMois(int m)
{
    return (m >= 1 && m <= 12) ? QString::fromUtf16(kMoisAbr[m - 1]) : QString();
}
QString nomJour(int j)
{
    return (j >= 1 && j <= 7) ? QString::fromUtf16(kJours[j - 1]) : QString();
}
QString abregeJour(int j)
{
    return (j >= 1 && j <= 7) ? QString::fromUtf16(kJoursAbr[j - 1]) : QString();
}

QString capitaliser(const QString &s)
{
    if (s.isEmpty())
        return s;
    return s.left(1).toUpper() + s.mid(1);
}

QStringList listeMois()
{
    QStringList l;
    for (auto m : kListeMois)
        l << QString::fromUtf16(m);
    return l;
}

QString decoderWindows1252(const QByteArray &octets)
{
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        return cp1252.decode(octets);
    return QString::fromLatin1(octets);
}

QString decoderTexteEdite(const QByteArray &octets)
{
    static const QByteArray marque("\xef\xbb\xbf");
    if (octets.startsWith(marque))
        return QString::fromUtf8(octets.mid(marque.size()));
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held for a next call. The result has to go into a QString before hasError() is asked,
    // because the decoding runs at that conversion.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8.decode(octets);
    if (!utf8.hasError())
        return s;
    return decoderWindows1252(octets);
}

QStringList decouperLignes(const QString &texte)
{
    QStringList l;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            l << texte.mid(debut, i - debut);
            // CR LF counts as one line end: in "a\r\nb" the LF is skipped here and the next line
            // starts at b. Without this step an empty line would appear between the two.
            if (c == QLatin1Char('\r') && i + 1 < texte.size() &&
                texte.at(i + 1) == QLatin1Char('\n'))
                ++i;
            debut = i + 1;
        }
    }
    if (debut < texte.size())
        l << texte.mid(debut);
    return l;
}

namespace {
// Reverse of the code page's decoding, built once: the encoder's own substitute byte (0x1A)
// would pass for a control character in the peers' files. Every character the code page has
// lies below U+2200, so one table by character serves.
constexpr char32_t kFin1252 = 0x2200;
struct Table1252
{
    std::array<qint16, kFin1252> octet;
    QHash<char32_t, char> autres; // any beyond, should the decoder give one
    Table1252()
    {
        octet.fill(-1);
        QStringDecoder dec("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char o = char(b);
            // Without a decoder for the code page the byte is taken as Latin-1, the same fallback
            // as in decoderWindows1252(), so a text read that way is written back to the same
            // bytes.
            const QString c = dec.isValid() ? dec.decode(QByteArray(1, o)) : QString(QChar(b));
            if (c.size() != 1 || c.at(0) == QChar::ReplacementCharacter)
                continue;
            const char32_t u = c.at(0).unicode();
            // The cast to quint8 matters where char is signed: byte 0x80 must be stored as 128,
            // since a negative entry means that the character is lacking.
            if (u < kFin1252)
                octet[u] = qint16(quint8(o));
            else
                autres.insert(u, o);
        }
    }
};
const Table1252 &table1252()
{
    static const Table1252 t;
    return t;
}
} // namespace

char octetWindows1252(char32_t c)
{
    const Table1252 &t = table1252();
    if (c < kFin1252)
        return t.octet[c] < 0 ? '?' : char(t.octet[c]);
    return t.autres.value(c, '?');
}

QByteArray encoderWindows1252(const QString &texte)
{
    QByteArray b;
    b.reserve(texte.size());
    bool ascii = true;
    for (const QChar c : texte)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) { // the code page's first half is ASCII: long exports are mostly that
        for (const QChar c : texte)
            b.append(char(c.unicode()));
        return b;
    }
    // Going through UCS-4 joins surrogate pairs, so a character beyond U+FFFF is written as one
    // "?" and not as two.
    for (char32_t cp : texte.toUcs4())
        b.append(octetWindows1252(cp));
    return b;
}

} // namespace plat

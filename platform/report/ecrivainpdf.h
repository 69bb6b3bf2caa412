#pragma once
// A PDF file of pages of text lines in one fixed-pitch TrueType font, written as it goes: each
// page is one text object with one text-showing operator per line, and the font is embedded
// once, with only the glyphs shown, as a CID font whose codes are the font's glyph numbers. A
// ToUnicode map gives the characters back to text extraction. The memory used does not grow
// with the pages, but for a few bytes a page (their places in the file).
#include <QByteArray>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <vector>

class QIODevice;

namespace plat {

// Characters to glyph numbers of a font, one cell each (no shaping); a character the font lacks
// gives the glyph the font gives it.
class GlyphesPolice
{
public:
    explicit GlyphesPolice(const QRawFont &police);
    quint32 glyphe(QChar c) const
    {
        return c.unicode() < 256 ? m_latin[c.unicode()] : autre(c);
    }
    const QRawFont &police() const { return m_police; }

private:
    quint32 autre(QChar c) const;
    QRawFont m_police;
    quint32 m_latin[256] = {};
};

class EcrivainPdf
{
public:
    // Where lines go on the page, in points from the page's top-left corner.
    struct Trame
    {
        QSizeF page;         // the media box
        QPointF origine;     // top-left corner of line 0
        qreal taille = 10;   // font size
        qreal pas = 6;       // advance of every character
        qreal interligne = 12;
        qreal ascent = 8;    // from the top of a line to its baseline
    };

    // What the file states of the font, in its units.
    struct Metriques
    {
        int unites = 1000; // units per em
        qint16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        qint16 ascent = 0, descent = 0;
        quint16 avance = 0; // of every glyph drawn: the font is fixed-pitch
    };

    // `police`: the font drawn (its glyph numbers and tables; its size does not matter).
    EcrivainPdf(QIODevice &sortie, const QRawFont &police, const Trame &trame,
                const QString &titre, const QString &createur);
    ~EcrivainPdf();
    EcrivainPdf(const EcrivainPdf &) = delete;
    EcrivainPdf &operator=(const EcrivainPdf &) = delete;

    // False when the font cannot be embedded this way (not a TrueType outline font).
    static bool policeAdmise(const QRawFont &police);

    void commencerPage();
    // Line `rang` (0 at the top, rising within a page); blanks show nothing.
    void ligne(int rang, QStringView texte);
    void finirPage();
    // Writes the font, the page tree and the cross-reference table. False when a write failed
    // (here or at any earlier point).
    bool terminer();

private:
    void ecrire(const QByteArray &octets);
    void vider();
    int objet(); // starts the next object, returns its number
    void flux(int numero, const QByteArray &donnees, const QByteArray &dictionnaire = {});
    void ecrirePolice();

    QIODevice &m_sortie;
    GlyphesPolice m_glyphes;
    Trame m_trame;
    QString m_titre, m_createur;
    Metriques m_metriques;
    QByteArray m_debutPage;    // the text state every page starts with
    QByteArray m_tampon;       // bytes not yet handed to the device
    qint64 m_position = 0;     // of the first byte of m_tampon in the file
    std::vector<qint64> m_objets{0}; // offset of each object (0: the free head)
    std::vector<int> m_pages;  // page object numbers
    QByteArray m_contenu;      // the page being written
    int m_rang = 0;            // line the text position stands on
    bool m_pageOuverte = false;
    bool m_echec = false;
    std::vector<char16_t> m_unicode; // per glyph shown: its first character (0: none yet)
    std::vector<QByteArray> m_blancs; // TJ shift of n blanks, made once
};

} // namespace plat

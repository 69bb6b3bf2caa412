/*
 * Turns typed values into the bytes of a tab-separated export and works out the names and program
 * arguments that go with it. The formatting templates write to a sink, either a QString or a
 * Tampon of bytes, so the text and the file follow the same rules. A field from the engine first
 * tries a short path that makes no QVariant; whatever that path declines goes through
 * valeurGenerale. Fields gather in the buffer, finLigne hands over large blocks when the file is
 * open, and terminer writes the rest before closing.
 */
#include "fenetres/tableur.h"
#include "commun/etat.h"
#include "platform/values/currency.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QFile>
#include <cmath>
#include <optional>

namespace tableur {

namespace {

// A TAB, CR or LF inside a value would move the columns: it is written as a blank.
constexpr char16_t horsColonne(char16_t c)
{
    return c == u'\t' || c == u'\r' || c == u'\n' ? u' ' : c;
}

// A text appended as a field's bytes: Windows-1252, "?" for a character the code page lacks
// (a pair of surrogates is one character).
void ajouterTexte(Tampon &o, QStringView t)
{
    // One byte per UTF-16 unit is enough room: a unit gives one byte, and a surrogate pair gives
    // one byte for two units. The place actually reached is set by fin() at the end.
    char *d = o.place(t.size());
    const char16_t *p = t.utf16(), *fin = p + t.size();
    while (p < fin) {
        const char16_t c = *p++;
        if (c < 0x80) {
            *d++ = char(horsColonne(c));
        } else if (QChar::isHighSurrogate(c) && p < fin && QChar::isLowSurrogate(*p)) {
            *d++ = plat::octetWindows1252(QChar::surrogateToUcs4(c, *p++));
        } else {
            *d++ = plat::octetWindows1252(c);
        }
    }
    o.fin(d);
}

// The same from the engine's UTF-8, without making the text; false (nothing appended) when the
// bytes are not plain UTF-8, which the caller then reads as QString::fromUtf8 does.
bool ajouterUtf8(Tampon &o, QByteArrayView t)
{
    char *d = o.place(t.size());
    const auto *p = reinterpret_cast<const uchar *>(t.data());
    const uchar *fin = p + t.size();
    // True when the byte i places further on exists and has the form 10xxxxxx, so a sequence cut
    // short at the end of the text is never read past its end.
    auto suite = [&](int i) { return p + i < fin && (p[i] & 0xC0) == 0x80; };
    while (p < fin) {
        const uchar c = *p;
        char32_t u;
        if (c < 0x80) {
            *d++ = char(horsColonne(c));
            ++p;
            continue;
        }
        // Lead bytes C0 and C1 are left out because they could only start an overlong form of an
        // ASCII character. For C3 A9, 3 shifted by 6 plus 0x29 gives U+00E9.
        if (c >= 0xC2 && c <= 0xDF && suite(1)) {
            u = char32_t(c & 0x1F) << 6 | (p[1] & 0x3F);
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF && suite(1) && suite(2)) {
            // E2 82 AC gives 0x2000 + 0x80 + 0x2C = U+20AC. The value can only be tested after it
            // is assembled, since the lead byte alone does not show an overlong form or a
            // surrogate.
            u = char32_t(c & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF) ||
                (p == reinterpret_cast<const uchar *>(t.data()) && u == 0xFEFF))
                break; // overlong, a surrogate, or a byte-order mark: as fromUtf8 reads it
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && suite(1) && suite(2) && suite(3)) {
            u = char32_t(c & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 |
                char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            if (u < 0x10000 || u > 0x10FFFF)
                break;
            p += 4;
        } else {
            break;
        }
        *d++ = plat::octetWindows1252(u);
    }
    // A break above leaves p short of the end. Bytes may already lie in the reserved room, but
    // without fin() the buffer's length has not moved, so the caller can write the field again
    // another way.
    if (p < fin)
        return false;
    o.fin(d);
    return true;
}

// Where a value's text goes: a QString (texteValeur) or a field's bytes (the value path).
struct VersTexte
{
    QString &t;
    void ascii(const char *p, qsizetype n) { t += QLatin1StringView(p, n); }
    void partie(QStringView v) { t += v; }
    void texte(QStringView v) { t += v; }
    void sep(const Separateur &s) { t += s.texte; }
};
// Has the same member names as VersTexte so that the templates below compile for both. The two
// forms of partie exist because dateRapide cuts its pieces either from the engine's bytes or from
// a QString.
struct VersOctets
{
    Tampon &o;
    void ascii(const char *p, qsizetype n) { o.ajouter(QByteArrayView(p, n)); }
    void partie(QByteArrayView v) { o.ajouter(v); } // ASCII digits
    void partie(QStringView v) { ajouterTexte(o, v); }
    void texte(QStringView v) { ajouterTexte(o, v); }
    void sep(const Separateur &s) { o.ajouter(s.octets); }
};

// The decimal digits of n, at the end of a buffer of 20; their count.
int chiffres(quint64 n, char (&b)[20])
{
    // The largest 64-bit number has 20 digits, so the buffer cannot overflow. The loop runs at
    // least once, which makes zero give one digit, "0".
    int i = 20;
    do {
        b[--i] = char('0' + n % 10);
        n /= 10;
    } while (n);
    return 20 - i;
}

// "# ##0.00" from the amount's four decimals, rounded half away from zero to the cent, as
// plat::Format writes it; written out here because an export formats millions of them.
template <class S> void montant(S &s, qint64 raw, const Separateur &sep)
{
    const bool negatif = raw < 0;
    // The sign is removed in unsigned arithmetic because negating the smallest qint64 would
    // overflow.
    const quint64 a = negatif ? 0 - quint64(raw) : quint64(raw);
    // For -1234.5650, raw is -12345650; adding 50 to its size and dividing by 100 gives 123457
    // cents, printed as "-1 234,57" with a comma as separator.
    const quint64 centimes = (a + 50) / 100;
    // The test comes after rounding, so an amount that rounds to nothing loses its sign: raw -49
    // gives " 0,00", while raw 50 gives " 0,01".
    if (centimes == 0) {
        s.ascii(" 0", 2);
        s.sep(sep);
        s.ascii("00", 2);
        return;
    }
    char b[20];
    const int n = chiffres(centimes / 100, b);
    const char *e = b + 20 - n;
    if (negatif)
        s.ascii("-", 1);
    // Only the last three digits are set apart, so 1234567 prints as "1234 567". Under a thousand
    // the blank is still written, after any minus sign: -12.5 prints as "- 12,50".
    if (n > 3)
        s.ascii(e, n - 3);
    s.ascii(" ", 1);
    s.ascii(n > 3 ? e + n - 3 : e, n > 3 ? 3 : n);
    s.sep(sep);
    const int d = int(centimes % 100);
    const char c[2] = {char('0' + d / 10), char('0' + d % 10)};
    s.ascii(c, 2);
}

// The plain print of a number of at most four decimals, from its ten-thousandths.
template <class S> void nombreSimple(S &s, qint64 dm, const Separateur &sep)
{
    const bool negatif = dm < 0;
    const quint64 a = negatif ? 0 - quint64(dm) : quint64(dm);
    char b[20];
    if (negatif)
        s.ascii("-", 1);
    const int n = chiffres(a / 10000, b);
    s.ascii(b + 20 - n, n);
    // For 12.05 the fraction is 500 ten-thousandths. Dropping two zeros leaves 5 with two
    // decimals, and one "0" is put back in front to give "12,05". A zero fraction writes no
    // separator at all.
    quint64 f = a % 10000;
    if (f) {
        int decimales = 4;
        while (f % 10 == 0) {
            f /= 10;
            --decimales;
        }
        s.sep(sep);
        const int m = chiffres(f, b);
        s.ascii("000", decimales - m);
        s.ascii(b + 20 - m, m);
    }
}
// The ten-thousandths nombreSimple prints; beyond, the general print of a number serves.
constexpr bool nombreCourt(qint64 dm)
{
    return dm > -100000000000000LL && dm < 100000000000000LL;
}

// The stored 'YYYY-MM-DD' as dd/mm/yyyy without building a date.
bool chiffre(QChar c)
{
    return c.isDigit();
}
bool chiffre(char c)
{
    return c >= '0' && c <= '9';
}
template <class S, class V> bool dateRapide(S &s, V iso, const Separateur &sep)
{
    // Nothing is written before every test has passed, so a caller may fall back on another path
    // after false without doubling the field. "2024-03-05" gives 05, 03 and 2024 in that order; a
    // text with a time after the date is too long and is refused.
    if (iso.size() != 10 || iso[4] != u'-' || iso[7] != u'-')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!chiffre(iso[i]))
            return false;
    s.partie(iso.sliced(8, 2));
    s.sep(sep);
    s.partie(iso.sliced(5, 2));
    s.sep(sep);
    s.partie(iso.first(4));
    return true;
}

template <class S> void ouiNon(S &s, bool oui)
{
    s.ascii(oui ? "Vrai" : "Faux", 4);
}

// A stored number as whole ten-thousandths when it has at most four decimals (every amount is
// stored so), without going through its decimal text; nullopt otherwise.
std::optional<qint64> dixMilliemes(qint64 n)
{
    // Keeps the product under 9e15 in size, the same limit as for a double, and so well within a
    // qint64.
    if (n > -900000000000LL && n < 900000000000LL)
        return n * 10000;
    return std::nullopt;
}
std::optional<qint64> dixMilliemes(double v)
{
    const double x = v * 10000.0;
    // Written as a negated comparison so that NaN is refused as well. Below 9e15 a double still
    // holds every whole number exactly.
    if (!(std::fabs(x) < 9e15))
        return std::nullopt;
    const double r = std::nearbyint(x);
    // Separates binary noise from real extra decimals: 12.3456 lands on 123456 and is accepted,
    // while 0.12345 gives 1234.5, half a unit from a whole number, and is refused. From 5e7
    // upwards the tolerance grows with the value, as the spacing of doubles does.
    if (std::fabs(x - r) > std::max(1e-7, std::fabs(x) * 2e-15))
        return std::nullopt;
    return qint64(r);
}
std::optional<qint64> dixMilliemes(const QVariant &v)
{
    const int t = v.typeId();
    if (t == QMetaType::Int || t == QMetaType::LongLong)
        return dixMilliemes(v.toLongLong());
    if (t == QMetaType::Double)
        return dixMilliemes(v.toDouble());
    return std::nullopt;
}

Separateur separateur(const QString &reglage, QLatin1Char defaut)
{
    // An empty setting takes the default. The bytes are encoded here once, so that writing a field
    // needs no conversion of its separators.
    const QString t = reglage.isEmpty() ? QString(defaut) : reglage;
    return {t, FichierTableur::octetsChamp(t)};
}

// Every value's text, by its genre.
template <class S>
void valeurGenerale(S &s, const QVariant &v, Genre genre, const QString &manquant,
                    const Separateur &decimal, const Separateur &date)
{
    // Tested before the genre, since a null would otherwise turn into an empty text, a zero amount
    // or "Faux".
    if (v.isNull()) {
        s.texte(manquant);
        return;
    }
    switch (genre) {
    case Genre::Texte:
        s.texte(v.toString());
        return;
    case Genre::TexteRogne:
        s.texte(v.toString().trimmed());
        return;
    case Genre::Montant: {
        const auto dm = dixMilliemes(v);
        // Both sources are in ten-thousandths, as montant expects. The conversion through Currency
        // serves what dixMilliemes declines, such as a number held as text or one with more than
        // four decimals.
        montant(s, dm ? *dm : plat::Currency::fromVariant(v).raw(), decimal);
        return;
    }
    case Genre::Date: {
        const QString t = v.toString();
        if (dateRapide(s, QStringView(t), date))
            return;
        // Reached when the text lacks the exact ten-character form; if it cannot be read as a date
        // either, it is written as stored.
        const auto d = plat::lireDateIso(t);
        s.texte(d ? plat::dateCourte(*d, date.texte) : t);
        return;
    }
    case Genre::Nombre: {
        if (const auto dm = dixMilliemes(v); dm && nombreCourt(*dm)) {
            nombreSimple(s, *dm, decimal);
            return;
        }
        // Large numbers, longer fractions and numbers held as text arrive here; a value that does
        // not convert keeps its own text.
        bool ok = false;
        const double d = v.toDouble(&ok);
        s.texte(ok ? plat::texteNombre(d, decimal.texte) : v.toString());
        return;
    }
    case Genre::OuiNon:
        ouiNon(s, v.toLongLong() != 0);
        return;
    }
    s.texte(v.toString());
}

// The engine's value as plat::Lecture::valeur gives it.
QVariant variante(const plat::Lecture::Brut &b)
{
    switch (b.genre) {
    case plat::Lecture::Genre::Nul:
        return QVariant();
    case plat::Lecture::Genre::Entier:
        return QVariant(b.entier);
    case plat::Lecture::Genre::Reel:
        return QVariant(b.reel);
    case plat::Lecture::Genre::Octets:
        return QVariant(b.octets.toByteArray());
    case plat::Lecture::Genre::Texte:
        break;
    }
    return QVariant(b.octets.data() ? QString::fromUtf8(b.octets) : QString());
}

} // namespace

void Tampon::agrandir(qsizetype n)
{
    // Doubling keeps the number of copies low over a long export. The second term covers a first
    // use, when doubling zero gives nothing, and a single field longer than the whole block.
    m_octets.resize(std::max(2 * m_octets.size(), m_taille + n + 4096));
}

Rendu::Rendu(Genre g, const QString &m)
    : genre(g), manquant(m), octetsManquant(FichierTableur::octetsChamp(m)),
      decimal(separateur(etat().SepDecimal, QLatin1Char(','))),
      date(separateur(etat().SepDate, QLatin1Char('/')))
{
}

QString texteValeur(const QVariant &v, Genre genre, const QString &manquant)
{
    const Etat &e = etat();
    // The bytes of both separators stay empty because the text sink reads only their texte.
    const Separateur decimal{e.SepDecimal.isEmpty() ? QStringLiteral(",") : e.SepDecimal, {}};
    const Separateur date{e.SepDate.isEmpty() ? QStringLiteral("/") : e.SepDate, {}};
    QString r;
    VersTexte s{r};
    valeurGenerale(s, v, genre, manquant, decimal, date);
    return r;
}

QString extensionParDefaut(const QString &nom, const QString &motif)
{
    if (nom.contains(QLatin1Char('.')) || motif.contains(QLatin1Char(';')))
        return nom;
    // "*.xls" gives ".xls" at once, whereas "*.*" holds a wildcard and leaves the name as it is.
    QString ext = motif.right(4);
    if (ext.isEmpty() || ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')))
        return nom;
    if (!ext.contains(QLatin1Char('.'))) {
        // "*.xlsx": the extension is what follows the pattern's last dot.
        const int point = int(motif.lastIndexOf(QLatin1Char('.')));
        if (point < 0)
            return nom;
        ext = motif.mid(point);
        if (ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')))
            return nom;
    }
    return nom + ext;
}

static bool estChemin(const QString &nom)
{
    return nom.contains(QLatin1Char('\\')) || nom.contains(QLatin1Char('/')) ||
           nom.contains(QLatin1Char(':'));
}

QString texteChemin(const QString &nom, const QString &dossier)
{
    if (estChemin(nom))
        return nom;
    QString d = dossier;
    // One final slash is dropped so that a root folder such as "C:/" does not give a double slash
    // before the name.
    if (d.endsWith(QLatin1Char('/')))
        d.chop(1);
    return d + QLatin1Char('/') + nom.trimmed();
}

QString cheminExport(const QString &nom, const QString &dossier)
{
    QString c = texteChemin(nom, dossier);
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return c;
}

QStringList argumentsTableur(const QString &fichier, bool encours, const QString &formatage,
                             const QString &dossierCourant)
{
    QStringList r{fichier};
    const int xls = int(fichier.toUpper().indexOf(QLatin1String(".XLS")));
    if (xls < 0)
        return r;
    // "D:/x/bilan.XLSX" gives "D:/x/bilan.xlm": all that follows the first ".XLS" is cut off. The
    // sheet is opened only to learn whether it can be read.
    const QString feuille = fichier.left(xls) + QStringLiteral(".xlm");
    QFile f(feuille);
    if (f.open(QIODevice::ReadOnly))
        r << feuille;
    else if (encours)
        r << dossierCourant + QLatin1Char('/') + formatage;
    return r;
}

bool FichierTableur::ouvrir(const QString &chemin, QString *erreur)
{
    m_tampon.ramener(0);
    return m_ecriture.ouvrir(chemin, erreur);
}

QString FichierTableur::texteLigne(const QStringList &valeurs)
{
    QString l;
    for (const QString &v : valeurs) {
        // Marks where this value starts, so that only its own characters are replaced and the TABs
        // already put after earlier fields stay.
        const qsizetype debut = l.size();
        l += v;
        for (qsizetype i = debut; i < l.size(); ++i)
            if (const char16_t c = l.at(i).unicode(); horsColonne(c) != c)
                l[i] = QChar(horsColonne(c));
        l += QLatin1Char('\t');
    }
    return l;
}

QByteArray FichierTableur::octetsChamp(QStringView texte)
{
    Tampon o;
    ajouterTexte(o, texte);
    return o.octets();
}

void FichierTableur::champ(QStringView texte)
{
    ajouterTexte(m_tampon, texte);
    m_tampon.ajouter('\t');
}

void FichierTableur::champOctets(QByteArrayView octets)
{
    m_tampon.ajouter(octets);
    m_tampon.ajouter('\t');
}

void FichierTableur::champ(const QVariant &valeur, const Rendu &r)
{
    VersOctets s{m_tampon};
    valeurGenerale(s, valeur, r.genre, r.manquant, r.decimal, r.date);
    m_tampon.ajouter('\t');
}

void FichierTableur::champ(const plat::Lecture::Brut &v, const Rendu &r)
{
    // The values an export meets by the million, written without their text; any other goes
    // the general way, which gives the same bytes.
    using G = plat::Lecture::Genre;
    VersOctets s{m_tampon};
    bool fait = false;
    switch (v.genre) {
    case G::Nul:
        m_tampon.ajouter(r.octetsManquant);
        fait = true;
        break;
    case G::Texte:
        // Both attempts leave the buffer untouched when they return false, which is what allows
        // the general path below to write the field from the start.
        if (r.genre == Genre::Texte)
            fait = ajouterUtf8(m_tampon, v.octets);
        else if (r.genre == Genre::Date)
            fait = dateRapide(s, v.octets, r.date);
        break;
    case G::Entier:
    case G::Reel: {
        if (r.genre == Genre::OuiNon && v.genre == G::Entier) {
            ouiNon(s, v.entier != 0);
            fait = true;
            break;
        }
        if (r.genre != Genre::Montant && r.genre != Genre::Nombre)
            break;
        const auto dm = v.genre == G::Entier ? dixMilliemes(v.entier) : dixMilliemes(v.reel);
        // An amount of any size that gave ten-thousandths is written here, but a plain number must
        // also pass nombreCourt, as in valeurGenerale; otherwise the two paths could print it
        // differently.
        if (dm && r.genre == Genre::Montant) {
            montant(s, *dm, r.decimal);
            fait = true;
        } else if (dm && nombreCourt(*dm)) {
            nombreSimple(s, *dm, r.decimal);
            fait = true;
        }
        break;
    }
    case G::Octets:
        break;
    }
    if (!fait)
        valeurGenerale(s, variante(v), r.genre, r.manquant, r.decimal, r.date);
    m_tampon.ajouter('\t');
}

void FichierTableur::finLigne()
{
    m_tampon.ajouter("\r\n");
    // The block is handed over from 65536 bytes on. A writer that was never opened keeps
    // everything, because its lines are to be collected through lignesFaites().
    if (m_tampon.taille() >= 1 << 16 && m_ecriture.estOuvert())
        vider();
}

void FichierTableur::vider()
{
    if (m_tampon.taille() > 0)
        m_ecriture.ecrireOctets(m_tampon.vue());
    m_tampon.ramener(0);
}

void FichierTableur::ecrireLignes(QByteArrayView lignes)
{
    // The lines still waiting here come before the ones received, so they must reach the file
    // first.
    vider();
    if (!lignes.isEmpty())
        m_ecriture.ecrireOctets(QByteArray::fromRawData(lignes.data(), lignes.size()));
}

QByteArray FichierTableur::octetsValeur(const QVariant &valeur, const Rendu &r)
{
    Tampon o;
    VersOctets s{o};
    valeurGenerale(s, valeur, r.genre, r.manquant, r.decimal, r.date);
    return o.octets();
}

void FichierTableur::ligne(const QStringList &valeurs)
{
    for (const QString &v : valeurs)
        champ(v);
    finLigne();
}

void FichierTableur::texte(const QString &ligne)
{
    // The line does not pass through ajouterTexte, so the TABs a caller placed in it are not
    // turned into blanks by it.
    m_tampon.ajouter(plat::encoderWindows1252(ligne));
    finLigne();
}

bool FichierTableur::terminer(QString *erreur)
{
    // Without this the last lines, usually less than a full block, would be missing from the
    // finished file.
    vider();
    return m_ecriture.terminer(erreur);
}

void FichierTableur::abandonner()
{
    m_tampon.ramener(0);
    m_ecriture.abandonner();
}

} // namespace tableur

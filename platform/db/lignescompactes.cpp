#include "platform/db/lignescompactes.h"
#include "platform/db/lecture.h"
#include <QSqlQuery>
#include <QVarLengthArray>
#include <cmath>
#include <cstring>

namespace plat {

namespace {
// A number takes the fewest bytes that give it back exactly (a real of up to four decimals is
// kept as its ten-thousandths), a text of the engine under 256 bytes has a one-byte length.
enum Etiquette : char {
    Nul = 0,
    Entier = 1,
    Reel = 2,
    Texte = 3,
    Utf8 = 4,
    Octets = 5,
    Utf8Court = 6,
    Entier16 = 7,
    Entier32 = 8,
    DixMilliemes = 9
};

template <typename T> T lu(const char *&p)
{
    T x;
    std::memcpy(&x, p, sizeof x);
    p += sizeof x;
    return x;
}

template <typename T> char *ecrit(char *p, T x)
{
    std::memcpy(p, &x, sizeof x);
    return p + sizeof x;
}

// r as a whole number of ten-thousandths that reads back as the very same double.
Q_ALWAYS_INLINE bool enDixMilliemes(double r, qint32 &n)
{
    if (!(std::abs(r) < 200000.0))
        return false;
    const double x = r * 10000.0;
    const qint32 k = qint32(x + (x < 0 ? -0.5 : 0.5)); // the nearest, or next to it: checked
    if (double(k) / 10000.0 != r || (r == 0 && std::signbit(r)))
        return false;
    n = k;
    return true;
}

// How a value of the engine is kept: its tag, a number's short form, and its bytes.
struct Forme
{
    Etiquette etiquette = Nul;
    qint32 court = 0;
    qsizetype octets = 1;
};

Q_ALWAYS_INLINE Forme forme(const Lecture::Brut &b)
{
    Forme f;
    switch (b.genre) {
    case Lecture::Genre::Nul:
        break;
    case Lecture::Genre::Entier:
        f.court = qint32(b.entier);
        if (b.entier == qint16(b.entier))
            f = {Entier16, f.court, 3};
        else if (b.entier == f.court)
            f = {Entier32, f.court, 5};
        else
            f = {Entier, 0, 9};
        break;
    case Lecture::Genre::Reel:
        f = enDixMilliemes(b.reel, f.court) ? Forme{DixMilliemes, f.court, 5} : Forme{Reel, 0, 9};
        break;
    case Lecture::Genre::Texte:
        f = b.octets.size() < 256 ? Forme{Utf8Court, 0, 2 + b.octets.size()}
                                  : Forme{Utf8, 0, 9 + b.octets.size()};
        break;
    case Lecture::Genre::Octets:
        f = {Octets, 0, 9 + b.octets.size()};
        break;
    }
    return f;
}

// Writes the value at p (f.octets bytes); returns where the next one goes.
Q_ALWAYS_INLINE char *ecrire(char *p, const Lecture::Brut &b, const Forme &f)
{
    *p++ = f.etiquette;
    switch (f.etiquette) {
    case Nul:
        return p;
    case Entier16:
        return ecrit(p, qint16(f.court));
    case Entier32:
    case DixMilliemes:
        return ecrit(p, f.court);
    case Entier:
        return ecrit(p, b.entier);
    case Reel:
        return ecrit(p, b.reel);
    case Utf8Court:
        *p++ = char(quint8(b.octets.size()));
        break;
    default:
        p = ecrit(p, qint64(b.octets.size()));
        break;
    }
    if (!b.octets.isEmpty())
        std::memcpy(p, b.octets.data(), size_t(b.octets.size()));
    return p + b.octets.size();
}
} // namespace

void encoderValeur(QByteArray &o, const QVariant &v)
{
    Lecture::Brut b;
    switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        b.genre = Lecture::Genre::Entier;
        b.entier = v.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        b.genre = Lecture::Genre::Reel;
        b.reel = v.toDouble();
        break;
    default: {
        // a text as a QString holds it
        const QString t = v.toString();
        o.append(char(Texte));
        const qint64 n = t.size();
        o.append(reinterpret_cast<const char *>(&n), sizeof n);
        o.append(reinterpret_cast<const char *>(t.constData()),
                 t.size() * qsizetype(sizeof(QChar)));
        return;
    }
    }
    const Forme f = forme(b);
    const qsizetype avant = o.size();
    o.resize(avant + f.octets);
    ecrire(o.data() + avant, b, f);
}

void encoderLigne(QByteArray &o, const Lecture &l, int debut, int fin)
{
    // First the values and their sizes, then the bytes written in place, the array grown once.
    struct Valeur
    {
        Lecture::Brut brut;
        Forme forme;
    };
    QVarLengthArray<Valeur, 32> valeurs(fin - debut);
    QVarLengthArray<Lecture::Brut, 32> bruts(fin - debut);
    l.bruts(debut, fin, bruts.data());
    qsizetype n = 0;
    for (int i = debut; i < fin; ++i) {
        Valeur &v = valeurs[i - debut];
        v.brut = bruts[i - debut];
        v.forme = forme(v.brut);
        n += v.forme.octets;
    }
    const qsizetype avant = o.size();
    o.resize(avant + n);
    char *p = o.data() + avant;
    for (const Valeur &v : valeurs)
        p = ecrire(p, v.brut, v.forme);
}

namespace {
// The bytes of the value at p, its tag byte included.
inline qint64 octetsValeur(const char *p)
{
    switch (*p) {
    case Nul:
        return 1;
    case Entier16:
        return 3;
    case Entier32:
    case DixMilliemes:
        return 5;
    case Entier:
    case Reel:
        return 9;
    case Utf8Court:
        return 2 + quint8(p[1]);
    case Texte:
    case Utf8:
    case Octets: {
        qint64 n;
        std::memcpy(&n, p + 1, sizeof n);
        return 9 + (*p == Texte ? n * qint64(sizeof(QChar)) : n);
    }
    default:
        return 1;
    }
}
} // namespace

bool lireBrut(const char *p, Lecture::Brut &b)
{
    switch (*p++) {
    case Entier:
        b.genre = Lecture::Genre::Entier;
        b.entier = lu<qint64>(p);
        return true;
    case Reel:
        b.genre = Lecture::Genre::Reel;
        b.reel = lu<double>(p);
        return true;
    case Entier16:
        b.genre = Lecture::Genre::Entier;
        b.entier = lu<qint16>(p);
        return true;
    case Entier32:
        b.genre = Lecture::Genre::Entier;
        b.entier = lu<qint32>(p);
        return true;
    case DixMilliemes:
        b.genre = Lecture::Genre::Reel;
        b.reel = double(lu<qint32>(p)) / 10000.0;
        return true;
    case Utf8Court:
        b.genre = Lecture::Genre::Texte;
        b.octets = QByteArrayView(p + 1, quint8(*p));
        return true;
    case Utf8:
    case Octets: {
        b.genre = p[-1] == Utf8 ? Lecture::Genre::Texte : Lecture::Genre::Octets;
        const qint64 n = lu<qint64>(p);
        b.octets = QByteArrayView(p, qsizetype(n));
        return true;
    }
    case Texte:
        return false;
    default:
        b.genre = Lecture::Genre::Nul;
        return true;
    }
}

QVariant decoderValeur(const char *&p)
{
    const char *v = p;
    p += tailleValeur(v);
    Lecture::Brut b;
    if (lireBrut(v, b))
        return b.valeur();
    // a text kept as a QString holds it
    const qint64 n = lu<qint64>(++v);
    QString t(qsizetype(n), Qt::Uninitialized);
    std::memcpy(t.data(), v, size_t(n) * sizeof(QChar));
    return QVariant(t);
}


int tailleEntete(char etiquette)
{
    switch (etiquette) {
    case Utf8Court:
        return 2;
    case Texte:
    case Utf8:
    case Octets:
        return 9;
    default: // a number or Null: the whole value
        return int(octetsValeur(&etiquette));
    }
}

qint64 tailleValeur(const char *p)
{
    return octetsValeur(p);
}

namespace {
constexpr qsizetype TailleMorceau = 1 << 20;
}

// A piece with room for `octets` more bytes at its end, to hold its next row. A new piece is
// made twice as large as the one before (up to a megabyte), so a few rows take little and many
// rows are never copied as they grow.
LignesCompactes::Morceau &LignesCompactes::morceauPour(qsizetype octets)
{
    Morceau *dernier = m_morceaux.isEmpty() ? nullptr : &m_morceaux.last();
    if (dernier && dernier->octets.size() - dernier->taille >= octets)
        return *dernier;
    Morceau m;
    m.octets = QByteArray(
        qMax(dernier ? qMin(TailleMorceau, 2 * dernier->octets.size()) : 16 * 1024, octets),
        Qt::Uninitialized);
    if (dernier && dernier->taille == 0)
        *dernier = std::move(m); // it held nothing
    else
        m_morceaux.append(std::move(m));
    return m_morceaux.last();
}

qint64 LignesCompactes::debutSuivant() const
{
    return m_morceaux.isEmpty() ? 0 : (qint64(m_morceaux.size() - 1) << 32) | m_morceaux.last().taille;
}

const char *LignesCompactes::debut(int index) const
{
    const qint64 d = m_debuts.at(index);
    return m_morceaux.at(int(d >> 32)).octets.constData() + (d & 0xffffffff);
}

void LignesCompactes::placer(const QByteArray &ligne)
{
    Morceau &m = morceauPour(ligne.size());
    if (!ligne.isEmpty())
        std::memcpy(m.octets.data() + m.taille, ligne.constData(), size_t(ligne.size()));
    m.taille += ligne.size();
}

void LignesCompactes::ajouter(const QVariantList &valeurs)
{
    QByteArray ligne;
    for (const QVariant &v : valeurs)
        encoderValeur(ligne, v);
    morceauPour(ligne.size());
    m_debuts.append(debutSuivant());
    m_tailles.append(int(valeurs.size()));
    placer(ligne);
}

void LignesCompactes::ajouter(const QSqlQuery &q, int debut, int fin)
{
    QVariantList v;
    for (int i = debut; i < fin; ++i)
        v << q.value(i);
    ajouter(v);
}

void LignesCompactes::ajouter(const Lecture &l, int debut, int fin)
{
    // Each value is written straight into the last piece as it is read; a row that goes past
    // its end moves, as far as written, to a new piece.
    QVarLengthArray<Lecture::Brut, 32> valeurs(fin - debut);
    l.bruts(debut, fin, valeurs.data());
    Morceau *m = &morceauPour(0);
    qsizetype depart = m->taille, ici = depart;
    char *o = m->octets.data();
    for (int i = debut; i < fin; ++i) {
        const Lecture::Brut &b = valeurs[i - debut];
        const Forme f = forme(b);
        if (m->octets.size() - ici < f.octets) {
            const qsizetype ecrit = ici - depart;
            Morceau n;
            n.octets = QByteArray(qMax(qMin(TailleMorceau, 2 * m->octets.size()),
                                       ecrit + f.octets + 9 * qsizetype(fin - i)),
                                  Qt::Uninitialized);
            if (ecrit > 0)
                std::memcpy(n.octets.data(), o + depart, size_t(ecrit));
            if (depart == 0) { // the piece held nothing else
                *m = std::move(n);
            } else {
                m_morceaux.append(std::move(n));
                m = &m_morceaux.last();
            }
            o = m->octets.data();
            depart = 0;
            ici = ecrit;
        }
        ici = ecrire(o + ici, b, f) - o;
    }
    m->taille = ici;
    m_debuts.append((qint64(m_morceaux.size() - 1) << 32) | depart);
    m_tailles.append(fin - debut);
}

// Where a value of the row starts: the offsets of its values are found as far as asked, and
// kept for the next fields asked of the same row.
const char *LignesCompactes::place(int index, int colonne) const
{
    const char *p = debut(index);
    if (m_ligneVue != index) {
        m_ligneVue = index;
        if (m_places.size() < m_tailles.at(index))
            m_places.resize(m_tailles.at(index));
        m_places[0] = 0;
        m_placesConnues = 1;
    }
    int *places = m_places.data();
    for (; m_placesConnues <= colonne; ++m_placesConnues) {
        const int avant = places[m_placesConnues - 1];
        places[m_placesConnues] = avant + int(octetsValeur(p + avant));
    }
    return p + places[colonne];
}

QVariant LignesCompactes::valeur(int index, int colonne) const
{
    if (colonne < 0 || colonne >= m_tailles.at(index))
        return QVariant();
    const char *p = place(index, colonne);
    return decoderValeur(p);
}

bool LignesCompactes::brut(int index, int colonne, Lecture::Brut &b) const
{
    if (colonne < 0 || colonne >= m_tailles.at(index)) {
        b = Lecture::Brut();
        return true;
    }
    return lireBrut(place(index, colonne), b);
}

QVariantList LignesCompactes::ligne(int index) const
{
    QVariantList l;
    const int n = m_tailles.at(index);
    l.reserve(n);
    const char *p = debut(index);
    for (int i = 0; i < n; ++i)
        l.append(decoderValeur(p));
    return l;
}

void LignesCompactes::remplacer(int index, const QVariantList &valeurs)
{
    QByteArray ligne;
    for (const QVariant &v : valeurs)
        encoderValeur(ligne, v);
    morceauPour(ligne.size());
    m_debuts[index] = debutSuivant();
    m_tailles[index] = int(valeurs.size());
    placer(ligne);
    m_ligneVue = -1;
}

void LignesCompactes::retirer(int index)
{
    m_debuts.removeAt(index);
    m_tailles.removeAt(index);
    m_ligneVue = -1;
}

void LignesCompactes::clear()
{
    // the first piece is kept for the rows read next (a record set's next block)
    m_morceaux.resize(qMin<qsizetype>(m_morceaux.size(), 1));
    if (!m_morceaux.isEmpty())
        m_morceaux.first().taille = 0;
    m_debuts.clear();
    m_tailles.clear();
    m_ligneVue = -1;
}

} // namespace plat

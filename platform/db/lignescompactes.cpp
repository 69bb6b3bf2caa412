#include "platform/db/lignescompactes.h"
#include "platform/db/lecture.h"
#include <QSqlQuery>
#include <QVarLengthArray>
#include <cstring>

namespace plat {

namespace {
enum Etiquette : char { Nul = 0, Entier = 1, Reel = 2, Texte = 3, Utf8 = 4, Octets = 5 };

template <typename T> void ajouterBrut(QByteArray &o, T x)
{
    o.append(reinterpret_cast<const char *>(&x), sizeof x);
}

template <typename T> T lireBrut(const char *&p)
{
    T x;
    std::memcpy(&x, p, sizeof x);
    p += sizeof x;
    return x;
}
} // namespace

void encoderValeur(QByteArray &o, const QVariant &v)
{
    if (v.isNull()) {
        o.append(char(Nul));
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        o.append(char(Entier));
        ajouterBrut<qint64>(o, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        o.append(char(Reel));
        ajouterBrut<double>(o, v.toDouble());
        return;
    default: {
        const QString t = v.toString();
        o.append(char(Texte));
        ajouterBrut<qint64>(o, t.size());
        o.append(reinterpret_cast<const char *>(t.constData()),
                 t.size() * qsizetype(sizeof(QChar)));
        return;
    }
    }
}

void encoderLigne(QByteArray &o, const Lecture &l, int debut, int fin)
{
    // First the values and their sizes, then the bytes written in place, the array grown once.
    QVarLengthArray<Lecture::Brut, 32> valeurs;
    qsizetype n = 0;
    for (int i = debut; i < fin; ++i) {
        valeurs.append(l.brut(i));
        n += valeurs.last().genre == Lecture::Genre::Nul ? 1 : 9 + valeurs.last().octets.size();
    }
    const qsizetype avant = o.size();
    o.resize(avant + n);
    char *p = o.data() + avant;
    auto brut = [&p](auto x) {
        std::memcpy(p, &x, sizeof x);
        p += sizeof x;
    };
    for (const Lecture::Brut &v : valeurs) {
        switch (v.genre) {
        case Lecture::Genre::Nul:
            *p++ = Nul;
            break;
        case Lecture::Genre::Entier:
            *p++ = Entier;
            brut(v.entier);
            break;
        case Lecture::Genre::Reel:
            *p++ = Reel;
            brut(v.reel);
            break;
        case Lecture::Genre::Texte:
        case Lecture::Genre::Octets:
            *p++ = v.genre == Lecture::Genre::Texte ? Utf8 : Octets;
            brut(qint64(v.octets.size()));
            if (!v.octets.isEmpty())
                std::memcpy(p, v.octets.data(), size_t(v.octets.size()));
            p += v.octets.size();
            break;
        }
    }
}

QVariant decoderValeur(const char *&p)
{
    switch (*p++) {
    case Entier:
        return QVariant(lireBrut<qint64>(p));
    case Reel:
        return QVariant(lireBrut<double>(p));
    case Texte: {
        const qint64 n = lireBrut<qint64>(p);
        QString t(qsizetype(n), Qt::Uninitialized);
        std::memcpy(t.data(), p, size_t(n) * sizeof(QChar));
        p += n * qint64(sizeof(QChar));
        return QVariant(t);
    }
    case Utf8: {
        const qint64 n = lireBrut<qint64>(p);
        const QString t = QString::fromUtf8(p, qsizetype(n));
        p += n;
        return QVariant(t);
    }
    case Octets: {
        const qint64 n = lireBrut<qint64>(p);
        const QByteArray b(p, qsizetype(n));
        p += n;
        return QVariant(b);
    }
    default:
        return QVariant();
    }
}

int tailleEntete(char etiquette)
{
    return etiquette == Nul ? 1 : 9;
}

qint64 tailleValeur(const char *p)
{
    if (*p != Texte && *p != Utf8 && *p != Octets)
        return tailleEntete(*p);
    qint64 n;
    std::memcpy(&n, p + 1, sizeof n);
    return 9 + (*p == Texte ? n * qint64(sizeof(QChar)) : n);
}

namespace {
constexpr qsizetype TailleMorceau = 1 << 20;
}

// The piece the next row of `octets` bytes goes to.
// A new piece is reserved twice as large as the one before (up to a megabyte), so a few rows
// take little and many rows are never copied as they grow.
QByteArray &LignesCompactes::morceauPour(qsizetype octets)
{
    if (m_morceaux.isEmpty() || m_morceaux.last().size() + octets > TailleMorceau) {
        const qsizetype prochaine = m_morceaux.isEmpty()
                                        ? 16 * 1024
                                        : qMin(TailleMorceau, 2 * m_morceaux.last().capacity());
        if (m_morceaux.isEmpty() || !m_morceaux.last().isEmpty())
            m_morceaux.append(QByteArray());
        m_morceaux.last().reserve(qMax(prochaine, octets));
    }
    return m_morceaux.last();
}

qint64 LignesCompactes::debutSuivant() const
{
    return m_morceaux.isEmpty() ? 0
                                : (qint64(m_morceaux.size() - 1) << 32) | m_morceaux.last().size();
}

const char *LignesCompactes::debut(int index) const
{
    const qint64 d = m_debuts.at(index);
    return m_morceaux.at(int(d >> 32)).constData() + (d & 0xffffffff);
}

void LignesCompactes::ajouter(const QVariantList &valeurs)
{
    QByteArray ligne;
    for (const QVariant &v : valeurs)
        encoderValeur(ligne, v);
    QByteArray &m = morceauPour(ligne.size());
    m_debuts.append(debutSuivant());
    m_tailles.append(int(valeurs.size()));
    m.append(ligne);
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
    // A row is most often far smaller than a piece: written straight into the last one, and
    // moved to a new piece only when it went past the end.
    QByteArray *m = &morceauPour(0);
    qsizetype avant = m->size();
    encoderLigne(*m, l, debut, fin);
    if (m->size() > TailleMorceau && avant > 0) {
        const QByteArray ligne = m->mid(avant);
        m->truncate(avant);
        m = &morceauPour(ligne.size());
        avant = m->size();
        m->append(ligne);
    }
    m_debuts.append((qint64(m_morceaux.size() - 1) << 32) | avant);
    m_tailles.append(fin - debut);
}

QVariant LignesCompactes::valeur(int index, int colonne) const
{
    if (colonne < 0 || colonne >= m_tailles.at(index))
        return QVariant();
    if (m_ligneVue != index) {
        // the offsets of the row's values, for the next fields asked of it
        const char *p0 = debut(index);
        const char *p = p0;
        m_places.resize(m_tailles.at(index));
        for (int i = 0; i < m_places.size(); ++i) {
            m_places[i] = int(p - p0);
            p += tailleValeur(p);
        }
        m_ligneVue = index;
    }
    const char *p = debut(index) + m_places.at(colonne);
    return decoderValeur(p);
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
    QByteArray &m = morceauPour(ligne.size());
    m_debuts[index] = debutSuivant();
    m_tailles[index] = int(valeurs.size());
    m.append(ligne);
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
        m_morceaux.first().resize(0);
    m_debuts.clear();
    m_tailles.clear();
    m_ligneVue = -1;
}

} // namespace plat

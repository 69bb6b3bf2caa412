#include "platform/db/lignescompactes.h"
#include <QSqlQuery>
#include <cstring>

namespace plat {

namespace {
enum Etiquette : char { Nul = 0, Entier = 1, Reel = 2, Texte = 3 };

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
        o.append(reinterpret_cast<const char *>(t.constData()), t.size() * qsizetype(sizeof(QChar)));
        return;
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
    if (*p != Texte)
        return tailleEntete(*p);
    qint64 n;
    std::memcpy(&n, p + 1, sizeof n);
    return 9 + n * qint64(sizeof(QChar));
}

void LignesCompactes::ajouter(const QVariantList &valeurs)
{
    m_debuts.append(m_octets.size());
    m_tailles.append(int(valeurs.size()));
    for (const QVariant &v : valeurs)
        encoderValeur(m_octets, v);
}

void LignesCompactes::ajouter(const QSqlQuery &q, int debut, int fin)
{
    m_debuts.append(m_octets.size());
    m_tailles.append(fin - debut);
    for (int i = debut; i < fin; ++i)
        encoderValeur(m_octets, q.value(i));
}

QVariantList LignesCompactes::ligne(int index) const
{
    QVariantList l;
    const int n = m_tailles.at(index);
    l.reserve(n);
    const char *p = m_octets.constData() + m_debuts.at(index);
    for (int i = 0; i < n; ++i)
        l.append(decoderValeur(p));
    return l;
}

void LignesCompactes::remplacer(int index, const QVariantList &valeurs)
{
    m_debuts[index] = m_octets.size();
    m_tailles[index] = int(valeurs.size());
    for (const QVariant &v : valeurs)
        encoderValeur(m_octets, v);
}

void LignesCompactes::retirer(int index)
{
    m_debuts.removeAt(index);
    m_tailles.removeAt(index);
}

void LignesCompactes::clear()
{
    m_octets = QByteArray();
    m_debuts.clear();
    m_tailles.clear();
}

} // namespace plat

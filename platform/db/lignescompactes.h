#pragma once
// Rows of values held compactly, for sets that keep what they read (a read-only join, the
// rows of a report): each value is a tag byte, then 8 bytes for a number, or a length and the
// UTF-16 code units of a text. About the size of the values themselves, where a list of
// QVariant costs some 100 bytes a value.
#include <QByteArray>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class QSqlQuery;

namespace plat {

// One value appended to `octets`; read back from `p`, which moves past it.
void encoderValeur(QByteArray &octets, const QVariant &v);
QVariant decoderValeur(const char *&p);
// For a reader of a stream: the bytes a value's head holds (from its tag byte), then the
// bytes of the whole value (once its head is there).
int tailleEntete(char etiquette);
qint64 tailleValeur(const char *p);

class LignesCompactes
{
public:
    void ajouter(const QVariantList &valeurs);
    // Columns [debut, fin) of the query's current row.
    void ajouter(const QSqlQuery &q, int debut, int fin);
    int taille() const { return int(m_debuts.size()); }
    QVariantList ligne(int index) const;
    // The row's new values (the former bytes stay unused until clear()).
    void remplacer(int index, const QVariantList &valeurs);
    void retirer(int index);
    void clear();

private:
    QByteArray m_octets;
    QVector<qint64> m_debuts;
    QVector<int> m_tailles;     // values per row
};

} // namespace plat

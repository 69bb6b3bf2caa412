#pragma once
// Rows of values held compactly, for sets that keep what they read (a read-only join, the
// rows of a report): each value is a tag byte, then 8 bytes for a number, or a length and the
// code units of a text (UTF-8 as the engine gives it, or UTF-16 as a QString holds it); a text
// of the engine under 256 bytes has a one-byte length. About the size of the values
// themselves, where a list of QVariant costs some 100 bytes a value.
#include "platform/db/lecture.h"
#include <QByteArray>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class QSqlQuery;

namespace plat {

// One value appended to `octets`; read back from `p`, which moves past it.
void encoderValeur(QByteArray &octets, const QVariant &v);
// Columns [debut, fin) of the reader's current row, appended to `octets` in one go.
void encoderLigne(QByteArray &octets, const Lecture &l, int debut, int fin);
QVariant decoderValeur(const char *&p);
// The value at `p` as the engine gave it, without making a QVariant: false for a text kept as
// UTF-16 (read it with decoderValeur).
bool lireBrut(const char *p, Lecture::Brut &b);
// For a reader of a stream: the bytes a value's head holds (from its tag byte), then the
// bytes of the whole value (once its head is there).
int tailleEntete(char etiquette);
qint64 tailleValeur(const char *p);

// Rows kept in pieces of a megabyte or so: growing never copies what is held.
class LignesCompactes
{
public:
    void ajouter(const QVariantList &valeurs);
    // Columns [debut, fin) of the query's current row.
    void ajouter(const QSqlQuery &q, int debut, int fin);
    void ajouter(const Lecture &l, int debut, int fin);
    int taille() const { return int(m_debuts.size()); }
    QVariantList ligne(int index) const;
    QVariant valeur(int index, int colonne) const;
    // The same value as the engine gave it (Null for a column beyond the row); false for a
    // text kept as UTF-16, which valeur() reads.
    bool brut(int index, int colonne, Lecture::Brut &b) const;
    // The row's new values (the former bytes stay unused until clear()).
    void remplacer(int index, const QVariantList &valeurs);
    void retirer(int index);
    void clear();

private:
    struct Morceau
    {
        QByteArray octets; // its whole room, of which `taille` bytes hold rows
        qsizetype taille = 0;
    };
    Morceau &morceauPour(qsizetype octets);
    void placer(const QByteArray &ligne);
    qint64 debutSuivant() const;
    const char *debut(int index) const;
    const char *place(int index, int colonne) const;

    QVector<Morceau> m_morceaux;
    QVector<qint64> m_debuts;    // piece << 32 | offset in it
    QVector<int> m_tailles;      // values per row
    mutable int m_ligneVue = -1; // the row whose value offsets are in m_places
    mutable QVector<int> m_places;
    mutable int m_placesConnues = 0;
};

} // namespace plat

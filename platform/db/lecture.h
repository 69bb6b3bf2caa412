#pragma once
// A select read straight from the engine, for the readers of this folder and the report engine
// that walk many rows: no QVariant is made for a value unless it is asked for, and a text can be
// taken as the engine stores it (UTF-8). Parameters are bound and values given as QSqlQuery
// binds and gives them (a null QVariant or null QString binds Null; Null reads as QVariant()).
//
// A statement under way holds a read lock: suivante() resets it after the last row, and
// reinitialiser() does so at once. Errors throw ErreurBase with the numbers of Base::executer.
#include "platform/db/base.h"
#include <QByteArrayView>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace plat {

class Lecture
{
public:
    Lecture() = default;
    // Prepared on the base's connection, and bound when parameters are given.
    Lecture(const Base &b, const QString &sql);
    Lecture(const Base &b, const QString &sql, const QVariantList &params); // as many as it asks
    ~Lecture();
    Lecture(Lecture &&autre) noexcept;
    Lecture &operator=(Lecture &&autre) noexcept;
    Lecture(const Lecture &) = delete;
    Lecture &operator=(const Lecture &) = delete;

    bool estPrete() const { return m_stmt != nullptr; }

    // Parameter i (0-based); the statement is reset first when under way.
    void lier(int i, const QVariant &v);
    void lier(int i, qint64 v);
    // The next row; false after the last (the statement is reset).
    bool suivante();
    void reinitialiser();

    int colonnes() const { return m_colonnes; }
    QString nom(int i) const;              // as QSqlRecord names it (double quotes removed)
    int indexDe(const QString &nom) const; // without regard to case; -1 when unknown

    enum class Genre { Nul, Entier, Reel, Texte, Octets };
    Genre genre(int i) const;
    bool estNul(int i) const { return genre(i) == Genre::Nul; }
    qint64 entier(int i) const;
    double reel(int i) const;
    QString texte(int i) const;         // "" for Null
    QByteArrayView utf8(int i) const;   // valid until the next row
    QByteArrayView octets(int i) const; // a blob's bytes, the same
    QVariant valeur(int i) const;       // as QSqlQuery::value, QVariant() for Null

    // A value whole, asked of the engine once: for readers that copy every column.
    struct Brut
    {
        Genre genre = Genre::Nul;
        qint64 entier = 0;
        double reel = 0;
        QByteArrayView octets; // a text's UTF-8 or a blob's bytes, valid until the next row
        QVariant valeur() const; // as Lecture::valeur gives it
    };
    Brut brut(int i) const;
    void bruts(int debut, int fin, Brut *valeurs) const; // columns [debut, fin) at once

    // A column's value kept from one row to the next, to tell whether a row repeats it (rows
    // in a run share many values) without making a QVariant of it.
    class Retenue
    {
    public:
        bool meme(const Brut &b) const;
        void retenir(const Brut &b);

    private:
        bool m_vue = false;
        Genre m_genre = Genre::Nul;
        qint64 m_entier = 0;
        double m_reel = 0;
        QByteArray m_octets;
    };

private:
    void liberer();
    [[noreturn]] void echec(const char *quoi) const;

    Base m_base; // keeps the connection open while the statement lives
    sqlite3_stmt *m_stmt = nullptr;
    int m_colonnes = 0;
    bool m_enCours = false;
};

} // namespace plat

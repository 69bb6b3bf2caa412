/*
 * Runs one SQLite statement on the connection of a Base and hands out its rows column by column.
 * The constructor prepares it, lier fills its parameters, suivante steps to a row, and the column
 * readers then look at that row, so they need a suivante that returned true. Views point into the
 * engine's memory and die with the row, while texte and valeur copy; Retenue keeps its own bytes
 * to compare with later rows. A failed prepare, bind or step is thrown through erreurMoteur.
 */
#include "platform/db/lecture.h"
#include "platform/db/erreurmoteur.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QTime>
#include <cstring>
#include <sqlite3.h>

namespace plat {

namespace {

sqlite3 *connexionMoteur(const Base &b)
{
    if (!b.estOuverte())
        throw ErreurBase(erreurs::Generique,
                         QStringLiteral("La base de données n'est pas ouverte."));
    const QVariant h = b.sql().driver()->handle();
    // The type name is checked before the cast, since another driver's handle would hold a
    // different pointer. The variant holds the pointer itself, hence the double indirection.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0 ||
        !*static_cast<sqlite3 *const *>(h.constData()))
        throw ErreurBase(erreurs::Generique,
                         QStringLiteral("La base de données n'est pas ouverte."));
    return *static_cast<sqlite3 *const *>(h.constData());
}

// What QSqlQuery binds as Null: a null variant, or a null text, bytes, date or time.
bool estNulPourLiaison(const QVariant &v)
{
    // In Qt 6 a variant that holds a null QString is not itself null, so the switch looks inside.
    // An empty but non-null text is not Null and is bound as an empty text.
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime *>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime *>(v.constData())->isNull();
    default:
        return false;
    }
}

} // namespace

Lecture::Lecture(const Base &b, const QString &sql) : m_base(b)
{
    sqlite3 *db = connexionMoteur(b);
    const QByteArray texte = sql.toUtf8();
    // The length is in UTF-8 bytes, not in characters. The persistent flag tells the engine that
    // the statement will be kept and run many times.
    if (sqlite3_prepare_v3(db, texte.constData(), int(texte.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_stmt, nullptr) != SQLITE_OK) {
        // Copied before the finalize, because the engine's message lasts only until a later call
        // on the connection.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw detail::erreurMoteur(message, QStringLiteral("Unable to execute statement"));
    }
    if (!m_stmt) // only blanks or a comment: nothing to run
        throw ErreurBase(erreurs::Syntaxe, QStringLiteral("Erreur de syntaxe dans la requête."));
    m_colonnes = sqlite3_column_count(m_stmt);
}

Lecture::Lecture(const Base &b, const QString &sql, const QVariantList &params) : Lecture(b, sql)
{
    // A parameter left unbound would silently read as Null, hence the strict count. The delegated
    // constructor has finished, so a throw from here on still runs the destructor and frees the
    // statement.
    if (params.size() != sqlite3_bind_parameter_count(m_stmt))
        throw detail::erreurMoteur(QStringLiteral("bind count mismatch"),
                                   QStringLiteral("Parameter count mismatch"));
    for (int i = 0; i < params.size(); ++i)
        lier(i, params.at(i));
}

Lecture::~Lecture()
{
    liberer();
}

Lecture::Lecture(Lecture &&autre) noexcept
    : m_base(std::move(autre.m_base)), m_stmt(autre.m_stmt), m_colonnes(autre.m_colonnes),
      m_enCours(autre.m_enCours)
{
    // Leaves a single owner, or both destructors would finalize the same statement.
    autre.m_stmt = nullptr;
}

Lecture &Lecture::operator=(Lecture &&autre) noexcept
{
    if (this != &autre) {
        // The old statement goes before m_base is replaced, as that base may be the last to hold
        // its connection open.
        liberer();
        m_stmt = autre.m_stmt;
        autre.m_stmt = nullptr;
        m_colonnes = autre.m_colonnes;
        m_enCours = autre.m_enCours;
        m_base = std::move(autre.m_base);
    }
    return *this;
}

void Lecture::liberer()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

void Lecture::echec(const char *quoi) const
{
    // Read before the reset, which may change the connection's message. The statement must not be
    // null here.
    const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
    sqlite3_reset(m_stmt);
    throw detail::erreurMoteur(message, QString::fromLatin1(quoi));
}

void Lecture::reinitialiser()
{
    // A reset keeps the bound values, so the statement can run again with only the changed
    // parameters bound anew.
    if (m_stmt)
        sqlite3_reset(m_stmt);
    m_enCours = false;
}

void Lecture::lier(int i, qint64 v)
{
    // SQLite refuses to bind on a statement that has been stepped and not reset.
    if (m_enCours)
        reinitialiser();
    // The engine numbers parameters from 1, callers from 0.
    if (sqlite3_bind_int64(m_stmt, i + 1, v) != SQLITE_OK)
        echec("Unable to bind parameters");
}

void Lecture::lier(int i, const QVariant &v)
{
    if (m_enCours)
        reinitialiser();
    int r = SQLITE_OK;
    if (estNulPourLiaison(v)) {
        r = sqlite3_bind_null(m_stmt, i + 1);
    } else {
        switch (v.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray o = v.toByteArray();
            // SQLITE_TRANSIENT makes the engine take its own copy, as o dies at the end of this
            // block.
            r = sqlite3_bind_blob64(m_stmt, i + 1, o.constData(), sqlite3_uint64(o.size()),
                                    SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
            r = sqlite3_bind_int(m_stmt, i + 1, v.toInt());
            break;
        case QMetaType::Double:
            r = sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            r = sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
            break;
        // Times go as ISO text with milliseconds, such as 14:07:09.250; a plain date takes the
        // toString branch.
        default: {
            QString t;
            if (v.typeId() == QMetaType::QDateTime)
                t = v.toDateTime().toString(Qt::ISODateWithMs);
            else if (v.typeId() == QMetaType::QTime)
                t = v.toTime().toString(Qt::ISODateWithMs);
            else
                t = v.toString();
            const QByteArray o = t.toUtf8();
            r = sqlite3_bind_text64(m_stmt, i + 1, o.constData(), sqlite3_uint64(o.size()),
                                    SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (r != SQLITE_OK)
        echec("Unable to bind parameters");
}

bool Lecture::suivante()
{
    const int r = sqlite3_step(m_stmt);
    if (r == SQLITE_ROW) {
        m_enCours = true;
        return true;
    }
    if (r == SQLITE_DONE) {
        // Since the statement is reset, one more call would run it again from the first row.
        reinitialiser();
        return false;
    }
    // Cleared here because echec, being const, resets the statement but cannot touch the flag.
    m_enCours = false;
    echec("Unable to fetch row");
}

QString Lecture::nom(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i)).remove(QLatin1Char('"'));
}

int Lecture::indexDe(const QString &n) const
{
    // With duplicate names, as in a join, the first column wins. Each name is converted anew on
    // every call, so look an index up before walking the rows, not for each one.
    for (int i = 0; i < m_colonnes; ++i)
        if (nom(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Lecture::Genre Lecture::genre(int i) const
{
    // Ask before reading the column as another type: the engine may convert the value in place,
    // and its type is then undefined.
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return Genre::Entier;
    case SQLITE_FLOAT:
        return Genre::Reel;
    case SQLITE_NULL:
        return Genre::Nul;
    case SQLITE_BLOB:
        return Genre::Octets;
    default:
        return Genre::Texte;
    }
}

qint64 Lecture::entier(int i) const
{
    // The engine converts what is not an integer; Null gives 0, so test estNul where that matters.
    return sqlite3_column_int64(m_stmt, i);
}
double Lecture::reel(int i) const
{
    return sqlite3_column_double(m_stmt, i);
}

QByteArrayView Lecture::utf8(int i) const
{
    // The pointer is asked first, so that the size is that of the UTF-8 form. Null gives a null
    // view.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    return QByteArrayView(p, p ? sqlite3_column_bytes(m_stmt, i) : 0);
}

QByteArrayView Lecture::octets(int i) const
{
    // An empty blob also gives a null pointer; only genre tells it from Null.
    const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, i));
    return QByteArrayView(p, p ? sqlite3_column_bytes(m_stmt, i) : 0);
}

QString Lecture::texte(int i) const
{
    const QByteArrayView t = utf8(i);
    return t.data() ? QString::fromUtf8(t) : QString();
}

namespace {
Q_ALWAYS_INLINE Lecture::Brut brutDe(sqlite3_stmt *stmt, int i)
{
    // The value of the row under way, read through one call for the column: the connection
    // is used from one thread only.
    sqlite3_value *v = sqlite3_column_value(stmt, i);
    // Starts as Nul with zeros, and only the fields of the value's genre are filled.
    Lecture::Brut b;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        b.genre = Lecture::Genre::Entier;
        b.entier = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        b.genre = Lecture::Genre::Reel;
        b.reel = sqlite3_value_double(v);
        break;
    case SQLITE_NULL:
        break;
    case SQLITE_BLOB: {
        b.genre = Lecture::Genre::Octets;
        const auto *p = static_cast<const char *>(sqlite3_value_blob(v));
        b.octets = QByteArrayView(p, p ? sqlite3_value_bytes(v) : 0);
        break;
    }
    default: {
        b.genre = Lecture::Genre::Texte;
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        b.octets = QByteArrayView(p, p ? sqlite3_value_bytes(v) : 0);
        break;
    }
    }
    return b;
}

} // namespace

Lecture::Brut Lecture::brut(int i) const
{
    return brutDe(m_stmt, i);
}

void Lecture::bruts(int debut, int fin, Brut *valeurs) const
{
    // The array needs fin - debut places and is filled from 0: columns 3 to 5, end excluded, go to
    // places 0 and 1.
    for (int i = debut; i < fin; ++i)
        valeurs[i - debut] = brutDe(m_stmt, i);
}

bool Lecture::Retenue::meme(const Brut &b) const
{
    // m_vue tells a kept Null from nothing kept yet. Genres must match too: the integer 1 does not
    // repeat the real 1.0.
    if (!m_vue || b.genre != m_genre)
        return false;
    switch (b.genre) {
    case Genre::Nul:
        return true;
    case Genre::Entier:
        return b.entier == m_entier;
    case Genre::Reel:
        return b.reel == m_reel;
    case Genre::Texte:
    case Genre::Octets:
        return b.octets == QByteArrayView(m_octets);
    }
    return false;
}

void Lecture::Retenue::retenir(const Brut &b)
{
    m_vue = true;
    m_genre = b.genre;
    m_entier = b.entier;
    m_reel = b.reel;
    m_octets.resize(b.octets.size()); // the former capacity serves
    // An empty view may carry a null pointer, which memcpy must not be given.
    if (!b.octets.isEmpty())
        std::memcpy(m_octets.data(), b.octets.data(), size_t(b.octets.size()));
}

QVariant Lecture::Brut::valeur() const
{
    switch (genre) {
    case Genre::Nul:
        return QVariant();
    case Genre::Entier:
        return QVariant(entier);
    case Genre::Reel:
        return QVariant(reel);
    case Genre::Octets:
        return QVariant(octets.toByteArray());
    case Genre::Texte:
        break;
    }
    // The null pointer, not the size, marks a missing text; an empty one stays non-null.
    return QVariant(octets.data() ? QString::fromUtf8(octets) : QString());
}

QVariant Lecture::valeur(int i) const
{
    return brut(i).valeur();
}

} // namespace plat

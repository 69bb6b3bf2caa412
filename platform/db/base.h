#pragma once
// The database layer: one shared SQLite connection per (file, connect string), errors as a
// number and a French text, column types for the dialogs, transactions.
// Every SQL text outside this folder goes through Base::executer with '?' parameters.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <exception>
#include <memory>

namespace plat {

// Every database failure. The numbers are those the users know from the original system
// ("Erreur N°3022"); docs/base-de-donnees.md lists them with their texts.
class ErreurBase : public std::exception
{
public:
    ErreurBase(int numero, QString texte);
    int numero() const { return m_numero; }
    QString texte() const { return m_texte; }
    const char *what() const noexcept override;

private:
    int m_numero;
    QString m_texte;
    QByteArray m_what;
};

// Numbers used (see docs/base-de-donnees.md).
namespace erreurs {
constexpr int Generique = 3000;          // any other engine failure (engine text appended)
constexpr int SansEdition = 3020;        // a field set or update() without edit()/addNew()
constexpr int NoEnrCourant = 3021;       // no current record
constexpr int Doublon = 3022;            // duplicate key
constexpr int FichierIntrouvable = 3024; // database file not found
constexpr int LectureSeule = 3027;       // database or object read-only
constexpr int CheminInvalide = 3044;     // folder of the database does not exist
constexpr int FichierInvalide = 3049;    // file is not a database / cannot be opened
constexpr int ParametreManquant = 3061;  // missing parameter or unknown column in a query
constexpr int Syntaxe = 3075;            // refused condition or query text
constexpr int TableIntrouvable = 3078;   // unknown table
constexpr int SignetInvalide = 3159;     // bookmark not in the record set
constexpr int TropLong = 3163;           // value too long for its field
constexpr int ChampNonModifiable = 3164; // computed column of a select
constexpr int EnrSupprime = 3167;        // the row was deleted meanwhile
constexpr int MoteurInconnu = 3170;      // connect string names an engine we do not have
constexpr int Verrou = 3260;             // locked by another user (busy after the wait)
constexpr int ChampIntrouvable = 3265;   // unknown field name
constexpr int ValeurNulle = 3314;        // a required field has no value
constexpr int RegleValidation = 3317;    // another rule of the table refused the value
constexpr int LectureSeuleRs = 3326;     // record set not updatable (join, aggregate)
constexpr int Conversion = 3421;         // value cannot be converted to the field's type
} // namespace erreurs

// Column types as the search and selection dialogs tell them apart (declared type names:
// TEXT(n), MEMO, DATE, BOOLEAN, CURRENCY; any other declared type is a number).
enum class TypeChamp { Texte, Memo, Date, OuiNon, Nombre, Monnaie };

class Base
{
public:
    Base() = default; // not open

    // Opens (or joins the process's connection to) the file. Accepted connect strings: "",
    // ";PWD=...", "key=value;..." and "Access;..." (all SQLite); another engine name such as
    // "ODBC;..." or "dBASE III;" throws 3170. A missing file throws 3024 (3044 when its folder
    // is missing); a file that is not a database 3049. Never creates a file.
    static Base ouvrir(const QString &chemin, const QString &connect);

    QSqlDatabase sql() const;
    QString chemin() const; // as given to ouvrir()
    QString connect() const;
    bool estOuverte() const;

    // One statement with positional '?' parameters; throws ErreurBase. The query is active
    // (positioned before the first row) for selects.
    QSqlQuery executer(const QString &sql, const QVariantList &params = {}) const;
    int executerModif(const QString &sql, const QVariantList &params = {}) const; // rows affected
    // First column of the first row, or a null QVariant when there is no row.
    QVariant valeur(const QString &sql, const QVariantList &params = {}) const;

    // Names are matched without regard to case; results give them as stored.
    bool aTable(const QString &table) const;
    // The user tables of the database (no system table), in the order the database keeps them.
    QStringList tables() const;
    QString nomTable(const QString &table) const;     // "" when unknown
    QStringList colonnes(const QString &table) const; // definition order; throws 3078
    QString nomColonne(const QString &table, const QString &colonne) const;  // "" when unknown
    TypeChamp typeChamp(const QString &table, const QString &colonne) const; // throws 3078/3265
    int largeur(const QString &table, const QString &colonne) const; // text width, 0 if none
    // Whether an index of the table begins with the column (a condition on it alone can use it).
    bool ouvreIndex(const QString &table, const QString &colonne) const;

    // What tells a reader that rows it keeps may have changed: this connection's writes through
    // executer() (a counter, no statement), and the other programs' commits (a statement).
    qint64 ecrituresPropres() const;
    qint64 versionAutres() const;

    // Identifier quoted for SQL ("na""me").
    static QString citer(const QString &identifiant);
    // The clause that reads rows in the order they were written (the engine's row order), for
    // lists and lines shown as the table holds them: " ORDER BY rowid" with SQLite.
    static QString ordreEcriture();

    struct Connexion;

private:
    std::shared_ptr<Connexion> d;
    friend class Transaction;
    friend class Instruction;
};

// One statement prepared once and run many times, for writes of many rows (a prepared insert
// costs more to compile than to run); '?' parameters, throws ErreurBase.
class Instruction
{
public:
    Instruction(const Base &b, const QString &sql);
    int executer(const QVariantList &params); // rows affected

private:
    Base m_base;
    QSqlQuery m_q;
};

// RAII transaction: BEGIN IMMEDIATE (a savepoint when one is already open on the connection);
// rolled back by the destructor unless valider() was called. valider() throws on failure.
// Writers of several programs take turns for the write lock (a short random pause between
// tries, the hourglass while waiting); 3260 comes only after attenteVerrouMs() of waiting.
// Open it as late as possible: once every value to write is known and checked.
class Transaction
{
public:
    explicit Transaction(const Base &b);
    ~Transaction();
    void valider();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Base m_base;
    int m_niveau = 0;
    bool m_fini = false;
};

// How long a statement or a transaction waits for another program's lock before 3260: 30 s,
// unless set (tests shorten it; it holds for the databases opened afterwards).
int attenteVerrouMs();
void definirAttenteVerrouMs(int ms);

// Called after each write: lets pending window events run (user input excluded), so
// repaints and the other program waiting on the file can go on.
void libererVerrous();

} // namespace plat

/*
 * Opens SQLite files through Qt's SQL module and shares one connection among the Base handles that
 * name the same file with the same connect string. A weak registry finds a live connection again,
 * and the last handle to go closes it. Statements, schema lookups and nested transactions work on
 * that shared state: cached table definitions, a count of writes and the current transaction
 * depth. Engine failures leave as ErreurBase, with a number chosen from the message text. A write
 * transaction takes its lock in turn with other programs, through a small lock file beside the
 * database.
 */
#include "platform/db/base.h"
#include "platform/db/erreurmoteur.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QElapsedTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

ErreurBase::ErreurBase(int numero, QString texte) : m_numero(numero), m_texte(std::move(texte))
{
    // The UTF-8 text is built here and kept, because what() is noexcept and returns a bare pointer
    // that has to live as long as the exception. The number is put in first, so a '%' inside the
    // text is not taken for a place marker.
    m_what = QStringLiteral("Erreur N°%1 : %2").arg(m_numero).arg(m_texte).toUtf8();
}

const char *ErreurBase::what() const noexcept
{
    return m_what.constData();
}

// ---------------------------------------------------------------------------------------
// Connections

struct ColonneInfo
{
    QString nom;
    QString typeDeclare;
    // Defaults for a column nothing more is known about: 0 means no declared width.
    TypeChamp type = TypeChamp::Nombre;
    int largeur = 0;
    // True when the column comes first in at least one index of its table.
    bool ouvreIndex = false;
};

// The state behind the Base handles, held by shared_ptr. Copies of a handle therefore see the same
// transaction depth, caches and counters.
struct Base::Connexion
{
    QString nomConnexion;
    QString chemin;
    QString connect;
    QString cle;
    // 0 means no transaction. The first level is a real BEGIN, deeper ones are savepoints inside
    // it.
    int niveauTransaction = 0;
    QHash<QString, QVector<ColonneInfo>> colonnes; // key: table name in lower case
    QHash<QString, QString> tables;                // name as asked, lower case -> as stored
    int attente = -1;             // the waiting-writers file beside the database (-1: none)
    // Counts statements sent through executer(), including COMMIT, ROLLBACK and savepoints. One
    // insert in an outer transaction adds 2: the insert and its COMMIT. BEGIN is run apart and
    // adds nothing.
    qint64 ecritures = 0;         // statements run that were not reads
    QElapsedTimer depuisEcriture; // since this connection last committed

    ~Connexion()
    {
        if (attente >= 0)
            ::close(attente);
        {
            // The local handle sits in its own block so that it is gone before removeDatabase(),
            // since Qt complains of a connection still in use otherwise. The false keeps Qt from
            // reopening a closed connection just to close it.
            QSqlDatabase db = QSqlDatabase::database(nomConnexion, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(nomConnexion);
    }
};

namespace {

// Weak references, so the registry does not keep a file open by itself. An entry whose connection
// has gone stays as an expired pointer until the same key is opened again and replaces it.
QHash<QString, std::weak_ptr<Base::Connexion>> &registre()
{
    static QHash<QString, std::weak_ptr<Base::Connexion>> r;
    return r;
}

// Maps an engine message to our numbers; the engine's own text is kept after ours so the
// user (and support) see which field or constraint refused the row.
ErreurBase erreurDepuis(const QSqlError &e)
{
    // SQLite answers "not an error" when it has no failure of its own to report; Qt's driver text
    // is then the useful one.
    QString msg = e.databaseText();
    if (msg.isEmpty() || msg == QLatin1String("not an error"))
        msg = e.driverText();
    // Both texts are searched in lower case, and the order of the tests below decides when several
    // words occur. The constraint kinds come first, so that a column name quoted in such a message
    // does not lead to a later category.
    const QString m = (msg + QLatin1Char(' ') + e.driverText()).toLower();
    auto avec = [&](int n, const QString &texte) {
        return ErreurBase(n, msg.isEmpty() ? texte
                                           : texte + QStringLiteral(" (") + msg + QLatin1Char(')'));
    };
    if (m.contains(QLatin1String("unique constraint")) || m.contains(QLatin1String("primary key")))
        return avec(
            erreurs::Doublon,
            QStringLiteral("Les modifications n'ont pas été effectuées car elles créeraient "
                           "des doublons dans une clé ou un index."));
    if (m.contains(QLatin1String("check constraint"))) {
        // the schema's checks: length(col) <= n for widths, typeof()/date() for the kinds
        if (m.contains(QLatin1String("typeof")) || m.contains(QLatin1String("date(")))
            return avec(erreurs::Conversion,
                        QStringLiteral("Type de données incompatible avec le champ."));
        if (m.contains(QLatin1String("length")))
            return avec(erreurs::TropLong,
                        QStringLiteral("La valeur est trop longue pour le champ."));
        return avec(erreurs::RegleValidation,
                    QStringLiteral("Une valeur ne respecte pas la règle de validation du champ."));
    }
    if (m.contains(QLatin1String("not null constraint")))
        return avec(erreurs::ValeurNulle,
                    QStringLiteral("Un champ obligatoire n'a pas de valeur."));
    if (m.contains(QLatin1String("database is locked")) || m.contains(QLatin1String("busy")) ||
        m.contains(QLatin1String("table is locked")))
        return avec(erreurs::Verrou,
                    QStringLiteral("Les données sont verrouillées par un autre utilisateur ; "
                                   "réessayez plus tard."));
    if (m.contains(QLatin1String("readonly")) || m.contains(QLatin1String("read-only")))
        return avec(
            erreurs::LectureSeule,
            QStringLiteral("Mise à jour impossible : la base ou l'objet est en lecture seule."));
    if (m.contains(QLatin1String("no such table")))
        return avec(erreurs::TableIntrouvable, QStringLiteral("Table introuvable."));
    if (m.contains(QLatin1String("no such column")))
        return avec(erreurs::ParametreManquant,
                    QStringLiteral("Paramètres manquants ou nom de champ inconnu."));
    if (m.contains(QLatin1String("syntax error")) ||
        m.contains(QLatin1String("incomplete input")) ||
        m.contains(QLatin1String("unrecognized token")) ||
        m.contains(QLatin1String("multiple statements")))
        return avec(erreurs::Syntaxe, QStringLiteral("Erreur de syntaxe dans la requête."));
    if (m.contains(QLatin1String("not a database")) || m.contains(QLatin1String("malformed")))
        return avec(
            erreurs::FichierInvalide,
            QStringLiteral("Le fichier n'est pas une base de données ou il est endommagé."));
    if (m.contains(QLatin1String("bind count")) || m.contains(QLatin1String("parameter count")))
        return avec(erreurs::ParametreManquant, QStringLiteral("Paramètres manquants."));
    return avec(erreurs::Generique, QStringLiteral("Erreur de la base de données."));
}

} // namespace

// Gives engine messages obtained outside a QSqlQuery the same numbers. QSqlError takes the driver
// text first and the database text second, hence the swapped arguments.
ErreurBase detail::erreurMoteur(const QString &texteMoteur, const QString &texteQt)
{
    return erreurDepuis(QSqlError(texteQt, texteMoteur, QSqlError::StatementError));
}

namespace {

// The original's connect strings: "" or ";PWD=..." for its own files, "Access;..." alike;
// a first item naming another engine ("ODBC", "dBASE III", "Paradox 4.X" ...) is refused.
void verifierConnect(const QString &connect)
{
    // Only the first item decides. ";PWD=x" and "Access;PWD=x" pass, "DSN=x;UID=y" passes because
    // its first item holds '=', and "ODBC;DSN=x" throws MoteurInconnu naming ODBC.
    const QString c = connect.trimmed();
    if (c.isEmpty() || c.startsWith(QLatin1Char(';')))
        return;
    const QString premier = c.section(QLatin1Char(';'), 0, 0).trimmed();
    if (premier.contains(QLatin1Char('=')))
        return; // "key=value;..." without an engine name
    if (premier.compare(QLatin1String("Access"), Qt::CaseInsensitive) == 0 ||
        premier.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return;
    throw ErreurBase(
        erreurs::MoteurInconnu,
        QStringLiteral("Le moteur de base de données « %1 » de la chaîne de connexion "
                       "n'est pas disponible ; seules les bases de ce système sont acceptées.")
            .arg(premier));
}

// Sorts a declared SQL type into a field kind by its opening word, or by CHAR anywhere in it. The
// width is set for text alone: "VARCHAR(50)" gives Texte and 50, "TEXT" gives Texte and 0,
// "DATETIME" gives Date. What matches nothing, such as "INTEGER", is a number.
TypeChamp typeDepuisDeclare(const QString &declare, int *largeur)
{
    const QString t = declare.trimmed().toUpper();
    *largeur = 0;
    static const QRegularExpression reLargeur(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    if (t.startsWith(QLatin1String("MEMO")) || t.startsWith(QLatin1String("LONGTEXT")))
        return TypeChamp::Memo;
    if (t.startsWith(QLatin1String("TEXT")) || t.contains(QLatin1String("CHAR")) ||
        t.startsWith(QLatin1String("CLOB")) || t.startsWith(QLatin1String("STRING"))) {
        const auto m = reLargeur.match(t);
        if (m.hasMatch())
            *largeur = m.captured(1).toInt();
        return TypeChamp::Texte;
    }
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIME")))
        return TypeChamp::Date;
    if (t.startsWith(QLatin1String("BOOL")) || t.startsWith(QLatin1String("YESNO")) ||
        t.startsWith(QLatin1String("BIT")))
        return TypeChamp::OuiNon;
    if (t.startsWith(QLatin1String("CURRENCY")) || t.startsWith(QLatin1String("MONEY")))
        return TypeChamp::Monnaie;
    if (t.isEmpty())
        return TypeChamp::Texte; // no declared type: SQLite keeps values as given
    return TypeChamp::Nombre;
}

} // namespace

Base Base::ouvrir(const QString &chemin, const QString &connect)
{
    verifierConnect(connect);
    const QFileInfo fi(chemin);
    if (chemin.trimmed().isEmpty() || !fi.exists()) {
        // A missing folder and a missing file get different numbers, so the caller can tell a bad
        // path from an absent database.
        if (!chemin.trimmed().isEmpty() && !fi.absoluteDir().exists())
            throw ErreurBase(
                erreurs::CheminInvalide,
                QStringLiteral("« %1 » n'est pas un chemin correct : le dossier n'existe pas.")
                    .arg(chemin));
        throw ErreurBase(
            erreurs::FichierIntrouvable,
            QStringLiteral("Fichier de base de données « %1 » introuvable.").arg(chemin));
    }
    if (!fi.isFile())
        throw ErreurBase(
            erreurs::FichierInvalide,
            QStringLiteral("« %1 » n'est pas un fichier de base de données.").arg(chemin));

    // The canonical path resolves links and relative parts, so two spellings of one file meet on
    // one connection. The connect string is part of the key: the same file with another string
    // gets a separate connection with its own transaction depth.
    const QString cle = fi.canonicalFilePath() + QLatin1Char('\n') + connect.trimmed();
    // An absent key yields an empty weak_ptr, so lock() gives null both for a file not yet opened
    // and for one since closed.
    if (auto existante = registre().value(cle).lock()) {
        Base b;
        b.d = existante;
        return b;
    }

    auto cx = std::make_shared<Connexion>();
    // Qt's connection names are global to the program, and adding one that exists replaces it; a
    // fresh UUID rules that out.
    cx->nomConnexion =
        QStringLiteral("quillon-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    cx->chemin = chemin;
    cx->connect = connect;
    cx->cle = cle;
    {
        // If anything below throws, db and q leave this inner block before cx is destroyed, which
        // lets the destructor of Connexion remove the connection with no handle left on it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), cx->nomConnexion);
        db.setDatabaseName(fi.canonicalFilePath());
        // Two programs work on one file: wait for the other's lock rather than fail at once.
        // No URI: a file name is never taken as options.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(attenteVerrouMs()));
        if (!db.open()) {
            // A precise number, such as a lock or read-only error, is kept. Only the generic one
            // becomes FichierInvalide.
            const ErreurBase e = erreurDepuis(db.lastError());
            throw ErreurBase(
                e.numero() == erreurs::Generique ? erreurs::FichierInvalide : e.numero(),
                QStringLiteral("Impossible d'ouvrir la base « %1 ». ").arg(chemin) + e.texte());
        }
        // Opening is lazy in SQLite: read the catalogue now so that a file that is not a
        // database is refused here and not at the first window.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            // The error is copied first because the query is then replaced by an empty one, which
            // frees its statement before the connection closes.
            const QSqlError err = q.lastError();
            q = QSqlQuery();
            db.close();
            throw ErreurBase(
                erreurs::FichierInvalide,
                QStringLiteral("Impossible d'ouvrir la base « %1 » : le fichier n'est pas "
                               "une base de données ou il est endommagé (%2).")
                    .arg(chemin, err.databaseText()));
        }
    }
    // Writers waiting for their turn say so in a file beside the database (see Transaction).
    cx->attente =
        ::open(QFile::encodeName(fi.canonicalFilePath() + QStringLiteral("-attente")).constData(),
               O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Registered last, so a failed opening leaves no entry behind.
    registre().insert(cle, cx);
    Base b;
    b.d = cx;
    return b;
}

QSqlDatabase Base::sql() const
{
    // The false stops Qt from silently reopening a closed connection; a Base without a connection
    // gives an invalid QSqlDatabase.
    return d ? QSqlDatabase::database(d->nomConnexion, false) : QSqlDatabase();
}

QString Base::chemin() const
{
    return d ? d->chemin : QString();
}
QString Base::connect() const
{
    return d ? d->connect : QString();
}
bool Base::estOuverte() const
{
    return d && sql().isOpen();
}

static void verifierOuverte(const Base &b)
{
    if (!b.estOuverte())
        throw ErreurBase(erreurs::Generique,
                         QStringLiteral("La base de données n'est pas ouverte."));
}

// Prepares, binds and runs one statement, and returns the query placed before its first row.
// Parameters are bound by position, the first '?' being index 0. Rows can be read forward once,
// which spares Qt from caching them.
QSqlQuery Base::executer(const QString &texte, const QVariantList &params) const
{
    verifierOuverte(*this);
    QSqlQuery q(sql());
    q.setForwardOnly(true);
    if (!q.prepare(texte))
        throw erreurDepuis(q.lastError());
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec())
        throw erreurDepuis(q.lastError());
    // Counted after success, so a refused statement leaves the counter as it was.
    if (!q.isSelect())
        ++d->ecritures;
    return q;
}

qint64 Base::ecrituresPropres() const
{
    return d ? d->ecritures : 0;
}

// SQLite changes data_version when another connection has modified the file, but not for this
// connection's own commits. Together with ecrituresPropres() it covers both sources of change.
// Compare values for equality only; 0 stands for closed or unreadable.
qint64 Base::versionAutres() const
{
    if (!estOuverte())
        return 0;
    QSqlQuery q(sql());
    return q.exec(QStringLiteral("PRAGMA data_version")) && q.next() ? q.value(0).toLongLong() : 0;
}

// Prepares the text once for repeated runs. The kept copy of the Base holds the shared connection,
// which the statement depends on.
Instruction::Instruction(const Base &b, const QString &texte) : m_base(b)
{
    verifierOuverte(b);
    m_q = QSqlQuery(b.sql());
    m_q.setForwardOnly(true);
    if (!m_q.prepare(texte))
        throw erreurDepuis(m_q.lastError());
}

// Runs the prepared text again with new values, bound by position and counted as a write in the
// same way as Base::executer().
int Instruction::executer(const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i)
        m_q.bindValue(i, params.at(i));
    if (!m_q.exec())
        throw erreurDepuis(m_q.lastError());
    if (!m_q.isSelect())
        ++m_base.d->ecritures;
    return m_q.numRowsAffected();
}

int Base::executerModif(const QString &texte, const QVariantList &params) const
{
    QSqlQuery q = executer(texte, params);
    return q.numRowsAffected();
}

// First column of the first row. With no row the QVariant is invalid.
QVariant Base::valeur(const QString &texte, const QVariantList &params) const
{
    QSqlQuery q = executer(texte, params);
    if (q.next())
        return q.value(0);
    return QVariant();
}

// The leading space lets callers append this directly to a select.
QString Base::ordreEcriture()
{
    return QStringLiteral(" ORDER BY rowid");
}

// Identifiers cannot be bound as parameters, so they are quoted in the text with inner quotes
// doubled: a"b becomes "a""b".
QString Base::citer(const QString &identifiant)
{
    QString s = identifiant;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// True for views too, and false rather than an exception on a closed base.
bool Base::aTable(const QString &table) const
{
    return !nomTable(table).isEmpty();
}

QStringList Base::tables() const
{
    verifierOuverte(*this);
    QStringList r;
    QSqlQuery q(sql());
    // The escaped underscore is literal; unescaped, LIKE would take it for any character and also
    // hide a table called "sqlitex".
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")))
        throw erreurDepuis(q.lastError());
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QString Base::nomTable(const QString &table) const
{
    if (!estOuverte() || table.trimmed().isEmpty())
        return QString();
    // Found names are kept: the programs never create or drop tables, and every field
    // written asks for its table's definition.
    const QString cle = table.trimmed().toLower();
    // Only names that were found are stored. An unknown name is looked up again each time and
    // gives an empty string, as a failed query does.
    const auto connu = d->tables.constFind(cle);
    if (connu != d->tables.constEnd())
        return *connu;
    QSqlQuery q(sql());
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                             "AND name = ? COLLATE NOCASE"));
    q.addBindValue(table.trimmed());
    if (q.exec() && q.next()) {
        const QString nom = q.value(0).toString();
        d->tables.insert(cle, nom);
        return nom;
    }
    return QString();
}

// Returns the columns of a table, read from the engine on first use and from the cache afterwards.
// The list is stored once it is complete, so an error halfway leaves no partial definition. The
// reference points into the cache and is meant for immediate use.
static const QVector<ColonneInfo> &infosColonnes(Base::Connexion *d, const Base &b,
                                                 const QString &table)
{
    const QString nom = b.nomTable(table);
    if (nom.isEmpty())
        throw ErreurBase(erreurs::TableIntrouvable,
                         QStringLiteral("La table « %1 » est introuvable.").arg(table.trimmed()));
    const QString cle = nom.toLower();
    auto it = d->colonnes.find(cle);
    if (it != d->colonnes.end())
        return *it;
    QVector<ColonneInfo> infos;
    QSqlQuery q(b.sql());
    if (!q.exec(QStringLiteral("PRAGMA table_info(") + Base::citer(nom) + QLatin1Char(')')))
        throw erreurDepuis(q.lastError());
    // In table_info, field 1 is the column name and field 2 its declared type.
    while (q.next()) {
        ColonneInfo c;
        c.nom = q.value(1).toString();
        c.typeDeclare = q.value(2).toString();
        c.type = typeDepuisDeclare(c.typeDeclare, &c.largeur);
        infos.append(c);
    }
    // Index names are gathered before their details are read, because the same query object is
    // reused and its next exec() drops the rows still unread.
    QStringList index;
    if (!q.exec(QStringLiteral("PRAGMA index_list(") + Base::citer(nom) + QLatin1Char(')')))
        throw erreurDepuis(q.lastError());
    while (q.next())
        index << q.value(1).toString();
    for (const QString &i : std::as_const(index)) {
        if (!q.exec(QStringLiteral("PRAGMA index_info(") + Base::citer(i) + QLatin1Char(')')))
            throw erreurDepuis(q.lastError());
        // Field 0 of index_info is the rank within the index and field 2 the column name. An index
        // on (code, jour) marks code alone. An INTEGER PRIMARY KEY is the rowid itself and has no
        // index listed, so it is marked only if another index starts with it.
        while (q.next())
            if (q.value(0).toInt() == 0)
                for (ColonneInfo &c : infos)
                    if (c.nom.compare(q.value(2).toString(), Qt::CaseInsensitive) == 0)
                        c.ouvreIndex = true;
    }
    return *d->colonnes.insert(cle, infos);
}

QStringList Base::colonnes(const QString &table) const
{
    verifierOuverte(*this);
    QStringList r;
    for (const ColonneInfo &c : infosColonnes(d.get(), *this, table))
        r << c.nom;
    return r;
}

// Returns null for an unknown column but throws for an unknown table. The pointer leads into the
// cached definition: callers read it at once and do not own it.
static const ColonneInfo *trouverColonne(Base::Connexion *d, const Base &b, const QString &table,
                                         const QString &colonne)
{
    const QString c = colonne.trimmed();
    for (const ColonneInfo &i : infosColonnes(d, b, table))
        if (i.nom.compare(c, Qt::CaseInsensitive) == 0)
            return &i;
    // SQLite matches identifiers without regard to case for ASCII only; the schema has
    // accented names (code_pièce), so compare their lower-case forms too.
    for (const ColonneInfo &i : infosColonnes(d, b, table))
        if (i.nom.toLower() == c.toLower())
            return &i;
    return nullptr;
}

QString Base::nomColonne(const QString &table, const QString &colonne) const
{
    verifierOuverte(*this);
    // Checked first so that an unknown table gives an empty name here, where the column lookup
    // would throw.
    if (!aTable(table))
        return QString();
    const ColonneInfo *c = trouverColonne(d.get(), *this, table, colonne);
    return c ? c->nom : QString();
}

TypeChamp Base::typeChamp(const QString &table, const QString &colonne) const
{
    verifierOuverte(*this);
    const ColonneInfo *c = trouverColonne(d.get(), *this, table, colonne);
    if (!c)
        throw ErreurBase(erreurs::ChampIntrouvable,
                         QStringLiteral("Le champ « %1 » n'existe pas dans la table « %2 ».")
                             .arg(colonne.trimmed(), table.trimmed()));
    return c->type;
}

// 0 means either no declared width or no such column; an unknown table throws.
int Base::largeur(const QString &table, const QString &colonne) const
{
    verifierOuverte(*this);
    const ColonneInfo *c = trouverColonne(d.get(), *this, table, colonne);
    return c ? c->largeur : 0;
}

bool Base::ouvreIndex(const QString &table, const QString &colonne) const
{
    verifierOuverte(*this);
    const ColonneInfo *c = trouverColonne(d.get(), *this, table, colonne);
    return c && c->ouvreIndex;
}

// ---------------------------------------------------------------------------------------
// Transactions

namespace {

// A shared lock on the first byte of the waiting-writers file, held while this process waits
// for the write lock; other processes see it and let it pass.
bool verrouAttente(int fd, short type, int commande)
{
    // Without the lock file, no lock is taken and nobody is reported as waiting.
    if (fd < 0)
        return false;
    struct flock l
    {
    };
    l.l_type = type;
    l.l_whence = SEEK_SET;
    // The range is byte 0 alone. A lock may lie beyond the end of a file, so the file can stay
    // empty.
    l.l_start = 0;
    l.l_len = 1;
    if (::fcntl(fd, commande, &l) != 0)
        return false;
    // F_GETLK succeeds whether or not a lock is found: the kernel sets l_type to F_UNLCK when
    // nothing conflicts. True thus means "someone holds it" for that command and "done" for the
    // others.
    return commande != F_GETLK || l.l_type != F_UNLCK;
}

bool autreEnAttente(int fd)
{
    // Asks whether an exclusive lock would be refused, which any shared lock of another process
    // causes. The process's own locks are not reported, so it does not give way to itself.
    return verrouAttente(fd, F_WRLCK, F_GETLK);
}

void annoncerAttente(int fd, bool oui)
{
    // The lock is shared so that several programs can announce themselves together. The system
    // drops it if the process ends, so a crashed writer does not go on appearing to wait.
    verrouAttente(fd, oui ? F_RDLCK : F_UNLCK, F_SETLK);
}

bool estVerrou(const QSqlError &e)
{
    const QString m = (e.databaseText() + QLatin1Char(' ') + e.driverText()).toLower();
    return m.contains(QLatin1String("locked")) || m.contains(QLatin1String("busy"));
}

void pause(int minMs, int maxMs)
{
    // Sleeps in microseconds with the upper bound excluded: pause(1, 8) lasts from 1000 to 7999.
    // The random length keeps two waiting programs from trying in step. The thread is blocked and
    // runs no events.
    QThread::usleep(QRandomGenerator::global()->bounded(minMs * 1000, maxMs * 1000));
}

// The hourglass while a writer waits, taken off afterwards unless the caller had one.
class SablierAttente
{
public:
    ~SablierAttente()
    {
        if (m_pose)
            QGuiApplication::restoreOverrideCursor();
    }
    void montrer()
    {
        // Does nothing when the cursor is already set, when the program has no graphical
        // application, or when the caller shows a cursor of its own; the destructor then has
        // nothing to take off.
        if (m_pose || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ||
            QGuiApplication::overrideCursor())
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_pose = true;
    }

private:
    bool m_pose = false;
};

// Takes the write lock in turn with the other programs. The engine's own wait sleeps longer
// and longer while a program saving in a loop takes the lock back at once, so one program could
// wait out its whole delay while the other saved hundreds of times: here a waiting writer tries
// again after a short random pause and says it waits, and a writer that has just committed lets
// a waiting one go first.
void commencerEcriture(Base::Connexion *d, const Base &b)
{
    QSqlQuery q(b.sql());
    // With no engine wait, BEGIN returns at once when the file is locked and the loop below sets
    // the pace. retablir must run on each way out, or later statements would fail at the first
    // lock.
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    auto retablir = [&] {
        q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(attenteVerrouMs()));
    };
    // Saving again 40 ms after a commit, this connection pauses in steps of 1 to 4 ms while
    // another process announces itself. The 500 ms limit keeps a stalled program from blocking it
    // for good. Before a first commit the timer is invalid and the step is skipped.
    if (d->depuisEcriture.isValid() && d->depuisEcriture.elapsed() < 1000) {
        QElapsedTimer cede;
        cede.start();
        while (autreEnAttente(d->attente) && cede.elapsed() < 500)
            pause(1, 4);
    }
    SablierAttente sablier;
    QElapsedTimer attente;
    attente.start();
    bool annonce = false;
    // IMMEDIATE takes the write lock at the start, so contention shows up here, before anything
    // has been written that would need undoing.
    while (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        // Copied because retablir reuses q, which replaces its last error.
        const QSqlError e = q.lastError();
        if (!estVerrou(e) || attente.elapsed() >= attenteVerrouMs()) {
            if (annonce)
                annoncerAttente(d->attente, false);
            retablir();
            throw erreurDepuis(e);
        }
        // Announced after a first refusal, so a start without contention leaves the lock file
        // alone.
        if (!annonce) {
            annoncerAttente(d->attente, true);
            annonce = true;
        }
        sablier.montrer();
        pause(1, 8);
    }
    // Withdrawn as soon as the lock is held; otherwise other programs would go on giving way to a
    // writer that no longer waits.
    if (annonce)
        annoncerAttente(d->attente, false);
    retablir();
}

} // namespace

static int &attenteVerrou()
{
    static int ms = 30000;
    return ms;
}

int attenteVerrouMs()
{
    return attenteVerrou();
}

// Zero or less restores the default of 30000 ms. A connection already open keeps its engine wait
// until its next outermost transaction sets it again.
void definirAttenteVerrouMs(int ms)
{
    attenteVerrou() = ms > 0 ? ms : 30000;
}

// At depth 0 this takes the write lock and becomes level 1; at depth 1 it sets savepoint quillon_1
// and becomes level 2. A savepoint's number is thus its level minus 1. The depth rises only after
// success, so a constructor that throws leaves it unchanged.
Transaction::Transaction(const Base &b) : m_base(b)
{
    verifierOuverte(b);
    auto *d = b.d.get();
    if (d->niveauTransaction == 0)
        commencerEcriture(d, b);
    else
        b.executer(QStringLiteral("SAVEPOINT quillon_%1").arg(d->niveauTransaction));
    m_niveau = ++d->niveauTransaction;
}

Transaction::~Transaction()
{
    // Without valider() the work is undone, which covers an early return or an exception.
    if (m_fini || !m_base.d)
        return;
    auto *d = m_base.d.get();
    try {
        if (m_niveau == 1)
            m_base.executer(QStringLiteral("ROLLBACK"));
        else {
            // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE then
            // removes it, so that its number can be used again.
            m_base.executer(QStringLiteral("ROLLBACK TO quillon_%1").arg(m_niveau - 1));
            m_base.executer(QStringLiteral("RELEASE quillon_%1").arg(m_niveau - 1));
        }
    } catch (const ErreurBase &) {
        // nothing more can be done from a destructor; the engine drops the transaction
        // when the connection closes
    }
    // Lowered even when the rollback failed. The value comes from this object's own level, so
    // nested transactions have to end innermost first.
    d->niveauTransaction = m_niveau - 1;
}

void Transaction::valider()
{
    if (m_fini)
        return;
    auto *d = m_base.d.get();
    if (m_niveau == 1) {
        // If COMMIT throws, m_fini is still false and the destructor rolls back.
        m_base.executer(QStringLiteral("COMMIT"));
        // Started at the outermost level alone, because only its commit gives up the write lock
        // that commencerEcriture() shares out.
        d->depuisEcriture.start();
    } else
        m_base.executer(QStringLiteral("RELEASE quillon_%1").arg(m_niveau - 1));
    m_fini = true;
    d->niveauTransaction = m_niveau - 1;
}

void libererVerrous()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace plat

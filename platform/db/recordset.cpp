/*
 * Opens a table or a SELECT as a set of rows to walk, and to edit through a one-row buffer when it
 * comes down to one table; a second reader goes forward only, straight over a statement. Opening
 * cuts the text into tokens, decides whether rows can be written back and, if so, adds the rowid
 * as a first column. A set written back keeps its rowids and, when its fields are all table
 * columns, reads values in blocks around the current row as they are asked for; other sets keep
 * their values from the start. Getters look in the open buffer first, then in the block or the
 * kept rows. A change goes through edit() or addNew(), then setValeur(), then update(), and a
 * successful move drops the buffer.
 */
#include "platform/db/recordset.h"
#include "platform/db/jetons.h"
#include "platform/values/currency.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"

#include <QSqlError>
#include <cmath>
#include <numeric>

namespace plat {

using detail::Jeton;

namespace {

// Alias of the rowid column put in front of a select's own columns; lire() takes field names from
// column 1 on, so it does not show among the fields.
const QString colonneRowid = QStringLiteral("quillon_rowid_");

// Being noreturn, it can stand as a guard at the head of functions that must return a value.
[[noreturn]] void pasDeCourant()
{
    throw ErreurBase(erreurs::NoEnrCourant, QStringLiteral("Aucun enregistrement en cours."));
}

// Words that may follow a table name without being its alias: in "FROM t WHERE", WHERE has the
// form of a name and would otherwise be skipped as one.
bool estMotCle(const Jeton &j)
{
    static const char *mots[] = {"WHERE",     "ORDER",  "LIMIT",   "GROUP", "HAVING",
                                 "UNION",     "JOIN",   "LEFT",    "RIGHT", "INNER",
                                 "OUTER",     "CROSS",  "NATURAL", "FULL",  "EXCEPT",
                                 "INTERSECT", "WINDOW", "ON",      "USING"};
    for (const char *m : mots)
        if (j.estMot(m))
            return true;
    return false;
}

// Tests the word alone. analyser() looks for the parenthesis itself when it searches for calls,
// but not when it names a select item: the plain word TOTAL as an item counts as computed.
bool estAgregat(const Jeton &j)
{
    static const char *mots[] = {"COUNT", "SUM", "AVG", "MIN", "MAX", "TOTAL", "GROUP_CONCAT"};
    for (const char *m : mots)
        if (j.estMot(m))
            return true;
    return false;
}

// Says only that the token has the form of a name, so a keyword can pass; where that matters the
// caller tests the words as well.
bool estNom(const Jeton &j)
{
    return j.type == Jeton::Mot || j.type == Jeton::Crochet || j.type == Jeton::Guillemets;
}

// What a select text tells about itself: its one table when the rows can be written back,
// and for each item of the select list the column it reads ("*" for all, "" when computed).
struct AnalyseSelect
{
    bool modifiable = false;
    QString table;
    QStringList tables;   // every name after FROM / JOIN (for column types)
    QStringList elements; // per select-list item
    int finSelect = 0;    // where to insert the rowid column
    QString texte;        // the text without a trailing ';'
};

// Expects a text whose first token is SELECT, which both callers check before. It starts from "can
// be written back" and withdraws that at the first feature that breaks the tie between one result
// row and one table row. For "SELECT a, t.b AS x FROM t WHERE c > 1;" it gives table t, elements
// "a" and "b", finSelect 6 and the text without its semicolon.
AnalyseSelect analyser(const QString &source)
{
    AnalyseSelect a;
    QString erreur;
    const QVector<Jeton> j = detail::decouper(source, &erreur);
    if (!erreur.isEmpty())
        throw ErreurBase(erreurs::Syntaxe,
                         QStringLiteral("Erreur de syntaxe dans la requête : %1.").arg(erreur));
    // From here `fin` is the index of the token that ends the statement, so for k < fin reading
    // j.at(k + 1) stays in range without a test.
    int fin = int(j.size()) - 1; // the Fin token
    a.texte = source;
    // One trailing semicolon is dropped; the loop below refuses what remains, so "SELECT a FROM
    // t;;" is an error.
    if (fin > 0 && j.at(fin - 1).type == Jeton::PointVirgule) {
        a.texte = source.left(j.at(fin - 1).debut);
        --fin;
    }
    for (int k = 0; k < fin; ++k)
        if (j.at(k).type == Jeton::PointVirgule)
            throw ErreurBase(
                erreurs::Syntaxe,
                QStringLiteral(
                    "Erreur de syntaxe dans la requête : une seule instruction est admise."));
    // The rowid goes after SELECT, or after ALL when it is there, as ALL must stay next to SELECT.
    // DISTINCT rules it out: a rowid in the list would make each row different, and one distinct
    // row can stand for several stored ones.
    a.finSelect = j.at(0).fin;
    int k = 1;
    bool modifiable = true;
    if (j.at(k).estMot("DISTINCT")) {
        modifiable = false;
        ++k;
    } else if (j.at(k).estMot("ALL")) {
        a.finSelect = j.at(k).fin;
        ++k;
    }
    // select list up to FROM at depth 0
    int profondeur = 0;
    // First token of the select item being read; finirElement() takes the tokens from here up to,
    // not including, its argument.
    int debutElement = k;
    auto finirElement = [&](int f) {
        // recognise "*", "t.*", "col", "t.col", with an optional alias
        QVector<Jeton> e(j.begin() + debutElement, j.begin() + f);
        QString col;
        if (e.size() == 1 && e[0].type == Jeton::Etoile)
            col = QStringLiteral("*");
        else if (e.size() == 3 && estNom(e[0]) && e[1].type == Jeton::Point &&
                 e[2].type == Jeton::Etoile)
            col = QStringLiteral("*");
        else {
            // `p` is the place of the column name, after "t." if there is a prefix. For "t.prix AS
            // p" there are five tokens, so p is 2 and two remain, AS and the alias: the column is
            // prix. For "a + b" two also remain, but the first is not AS, so the item counts as
            // computed.
            int p = 0;
            if (e.size() >= 3 && estNom(e[0]) && e[1].type == Jeton::Point)
                p = 2;
            if (p < e.size() && estNom(e[p]) && !estAgregat(e[p])) {
                const int reste = int(e.size()) - p - 1;
                const bool alias = reste == 0 || (reste == 1 && estNom(e[p + 1])) ||
                                   (reste == 2 && e[p + 1].estMot("AS") && estNom(e[p + 2]));
                // The bare word rowid is left as computed, so setValeur() refuses it; written in
                // brackets or quotes, it is looked up like another column.
                if (alias &&
                    !(e[p].type == Jeton::Mot &&
                      e[p].texte.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0))
                    col = e[p].texte;
            }
        }
        // One entry per item, even an empty one: colonnesEcrites() matches them to the result
        // columns by position.
        a.elements << col;
    };
    // Depth keeps inner commas and inner FROMs out: "f(a, b), (SELECT x FROM u) FROM t" makes two
    // items and stops at the last FROM.
    for (; k < fin; ++k) {
        const Jeton &t = j.at(k);
        if (t.type == Jeton::ParG)
            ++profondeur;
        else if (t.type == Jeton::ParD)
            --profondeur;
        else if (profondeur == 0 && t.type == Jeton::Virgule) {
            finirElement(k);
            debutElement = k + 1;
        } else if (profondeur == 0 && t.estMot("FROM")) {
            finirElement(k);
            break;
        }
        // Tested at any depth, so an aggregate call inside a sub-select of the list also makes the
        // set read-only.
        if (estAgregat(t) && j.at(k + 1).type == Jeton::ParG)
            modifiable = false;
    }
    // A select without a table, such as "SELECT 1", is refused here.
    if (k >= fin)
        throw ErreurBase(erreurs::Syntaxe,
                         QStringLiteral("Erreur de syntaxe dans la requête : FROM attendu."));
    ++k;
    // tables named after FROM, JOIN or a comma of a FROM list, for column types
    {
        int p = 0;
        bool dansFrom = true;
        // Starts again on the FROM itself so that the first table passes the same test as the
        // others. FROM and JOIN count at any depth, a comma only at depth 0 and before the
        // clauses: "FROM a, b ORDER BY x, y" gives a and b, not y.
        for (int m = k - 1; m < fin; ++m) {
            const Jeton &t = j.at(m);
            if (t.type == Jeton::ParG)
                ++p;
            else if (t.type == Jeton::ParD)
                --p;
            else if (p == 0 && (t.estMot("WHERE") || t.estMot("GROUP") || t.estMot("ORDER") ||
                                t.estMot("HAVING") || t.estMot("LIMIT")))
                dansFrom = false;
            const bool liste = p == 0 && dansFrom && t.type == Jeton::Virgule;
            if ((t.estMot("FROM") || t.estMot("JOIN") || liste) && estNom(j.at(m + 1)))
                a.tables << j.at(m + 1).texte;
        }
    }
    // A parenthesis after FROM is a sub-select or a group of joins, with no single table to write
    // to.
    if (!estNom(j.at(k)))
        modifiable = false;
    else {
        a.table = j.at(k).texte;
        ++k;
        // Steps over "AS x" or a bare "x"; qMin keeps k on a valid token when the text stops after
        // AS.
        if (j.at(k).estMot("AS"))
            k = qMin(k + 2, fin);
        else if (estNom(j.at(k)) && !estMotCle(j.at(k)))
            ++k;
        const Jeton &apres = j.at(k);
        // After the one table only WHERE, ORDER, LIMIT or the end may come; a comma, a join or
        // another word makes the set read-only.
        if (!(k >= fin || apres.estMot("WHERE") || apres.estMot("ORDER") || apres.estMot("LIMIT")))
            modifiable = false;
    }
    profondeur = 0;
    // The test above saw only the first clause. "WHERE a = 1 GROUP BY b" passed it and is caught
    // here, while grouping inside a parenthesised sub-select does no harm to the outer rows.
    for (; k < fin; ++k) {
        const Jeton &t = j.at(k);
        if (t.type == Jeton::ParG)
            ++profondeur;
        else if (t.type == Jeton::ParD)
            --profondeur;
        else if (profondeur == 0 && (t.estMot("GROUP") || t.estMot("HAVING") || t.estMot("UNION") ||
                                     t.estMot("EXCEPT") || t.estMot("INTERSECT")))
            modifiable = false;
    }
    a.modifiable = modifiable;
    return a;
}

// Does not return, which is why the cases of pourEcriture() that end with it need no break.
[[noreturn]] void conversionImpossible(const QString &champ, const QString &texte,
                                       const QString &attendu)
{
    throw ErreurBase(
        erreurs::Conversion,
        QStringLiteral("Type de données incompatible : « %1 » n'est pas %2 (champ « %3 »).")
            .arg(texte, attendu, champ));
}

// A value as the column stores it: booleans -1/0, dates ISO text, money to 4 decimals.
// Texts typed for a date, number or yes/no column are converted as the user typed them;
// one that cannot be is refused (nothing is written rather than a wrong value).
QVariant pourEcriture(const QVariant &v, TypeChamp type, const QString &champ)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        const QString n = t.trimmed();
        switch (type) {
        // Text columns take the text with its spaces, even empty; for the other types a blank text
        // becomes Null.
        case TypeChamp::Texte:
        case TypeChamp::Memo:
            return t;
        case TypeChamp::Date: {
            if (n.isEmpty())
                return QVariant();
            if (const auto d = lireDate(n))
                return dateIso(*d);
            // Ten characters means a bare yyyy-MM-dd; a longer text is not taken here, as its time
            // part would be dropped without a word.
            if (const auto d = lireDateIso(n); d && n.size() == 10)
                return dateIso(*d);
            conversionImpossible(champ, t, QStringLiteral("une date"));
        }
        case TypeChamp::OuiNon: {
            if (n.isEmpty())
                return QVariant();
            for (const char *vrai : {"vrai", "true", "oui"})
                if (n.compare(QLatin1String(vrai), Qt::CaseInsensitive) == 0)
                    return -1;
            for (const char *faux : {"faux", "false", "non"})
                if (n.compare(QLatin1String(faux), Qt::CaseInsensitive) == 0)
                    return 0;
            // Another number counts as yes as soon as it is not zero: 5 is stored as -1, 0 as 0.
            if (const auto x = lireNombre(n))
                return *x != 0 ? -1 : 0;
            conversionImpossible(champ, t, QStringLiteral("Vrai ou Faux"));
        }
        case TypeChamp::Monnaie: {
            if (n.isEmpty())
                return QVariant();
            if (const auto m = lireMonnaie(n))
                return m->toVariant();
            conversionImpossible(champ, t, QStringLiteral("un montant"));
        }
        case TypeChamp::Nombre: {
            if (n.isEmpty())
                return QVariant();
            // A whole number goes in as an integer, one with decimals as a real: 12 gives 12, 12.5
            // stays 12.5. The 9e15 limit lies just under 2^53, up to which a double holds each
            // integer exactly, so the cast loses nothing and cannot overflow.
            if (const auto x = lireNombre(n))
                return (*x == std::floor(*x) && std::abs(*x) < 9e15) ? QVariant(qint64(*x))
                                                                     : QVariant(*x);
            conversionImpossible(champ, t, QStringLiteral("un nombre"));
        }
        }
    }
    // From here the value is not a text. Its own type decides first and the column's type after,
    // so True goes in as -1 even in a number column.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (v.typeId() == QMetaType::QDate)
        return dateIso(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // Midnight is stored as a date alone, in the same form as a QDate; otherwise the time
        // follows. dateDe() reads both, since it looks at the first ten characters.
        return dt.time() == QTime(0, 0) ? dateIso(dt.date())
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toVariant();
    if (type == TypeChamp::Monnaie)
        return Currency::fromDouble(v.toDouble()).toVariant();
    if (type == TypeChamp::OuiNon)
        return v.toDouble() != 0 ? -1 : 0;
    // What is left goes in unchanged, for example a number meant for a text or a number column.
    return v;
}

} // namespace

// The typed getters of both readers.
namespace {
QString texteDe(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Cuts the text to its date part: "2024-03-05 14:30:00" gives 5 March 2024. A text in another form
// gives an invalid QDate, not an error.
QDate dateDe(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// A text that reads as a number follows it, so "-1" is true and "0" false; apart from "true" and
// "vrai", other texts are false.
bool ouiNonDe(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d != 0;
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               s.compare(QLatin1String("vrai"), Qt::CaseInsensitive) == 0;
    }
    return v.toDouble() != 0;
}

double nombreDe(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The same getters from a value as the engine gave it: what its QVariant would give, without
// making one for the kinds walks read most (texts, numbers, Null).
// A stored text: most are short codes and names in ASCII, widened here without the decoder.
QString depuisUtf8(QByteArrayView octets)
{
    const qsizetype n = octets.size();
    if (n == 0 || n > 64)
        return QString::fromUtf8(octets);
    // Gathers the bits of all the bytes: the result reaches 0x80 as soon as one byte is not ASCII.
    // The é of UTF-8, C3 A9, sends the whole text to the decoder.
    uchar tous = 0;
    for (const char c : octets)
        tous |= uchar(c);
    if (tous >= 0x80)
        return QString::fromUtf8(octets);
    // The characters are left unset because the loop below writes each of the n.
    QString t(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(t.data());
    for (qsizetype i = 0; i < n; ++i)
        d[i] = char16_t(uchar(octets[i]));
    return t;
}

// Numbers and the remaining kinds go through a QVariant, so their text form is the same as in the
// other overload.
QString texteDe(const Lecture::Brut &b)
{
    if (b.genre == Lecture::Genre::Texte)
        return depuisUtf8(b.octets);
    return b.genre == Lecture::Genre::Nul ? QString() : texteDe(b.valeur());
}

// A stored text falls in the default case and is converted by QVariant; one that is not a number
// gives 0.
double nombreDe(const Lecture::Brut &b)
{
    switch (b.genre) {
    case Lecture::Genre::Nul:
        return 0.0;
    case Lecture::Genre::Entier:
        return double(b.entier);
    case Lecture::Genre::Reel:
        return b.reel;
    default:
        return nombreDe(b.valeur());
    }
}

// Each kind uses its own Currency constructor, so an integer is not turned into a double on the
// way.
Currency monnaieDe(const Lecture::Brut &b)
{
    switch (b.genre) {
    case Lecture::Genre::Nul:
        return Currency();
    case Lecture::Genre::Entier:
        return Currency::fromInt(b.entier);
    case Lecture::Genre::Reel:
        return Currency::fromDouble(b.reel);
    default:
        return Currency::fromVariant(b.valeur());
    }
}

// A field of a reader by name, without regard to case.
int chercherNom(const QStringList &champs, const QString &nom)
{
    const QString n = nom.trimmed();
    // The first match wins, so when two result columns share a name only the first can be reached
    // by it.
    for (int i = 0; i < champs.size(); ++i)
        if (champs.at(i).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    // Tried only when the first pass finds nothing: lowering a whole text and comparing without
    // case do not agree on every letter.
    for (int i = 0; i < champs.size(); ++i)
        if (champs.at(i).toLower() == n.toLower())
            return i;
    return -1;
}

[[noreturn]] void champInconnu(const QString &nom)
{
    throw ErreurBase(
        erreurs::ChampIntrouvable,
        QStringLiteral("Le champ « %1 » n'existe pas dans cette source.").arg(nom.trimmed()));
}
} // namespace

Recordset::Recordset(const Base &b, const QString &source, const QVariantList &params)
{
    ouvrir(b, source, params);
}

void Recordset::ouvrir(const Base &b, const QString &source, const QVariantList &params)
{
    if (!b.estOuverte())
        throw ErreurBase(erreurs::Generique,
                         QStringLiteral("La base de données n'est pas ouverte."));
    // All the work is done on a local set, moved into this one at the very end: if the source is
    // refused or the reading fails, the set already open stays as it was.
    Recordset n;
    n.m_base = b;
    n.m_source = source;
    n.m_params = params;
    const QString s = source.trimmed();
    QString erreur;
    const QVector<Jeton> premiers = detail::decouper(s, &erreur);
    // Whatever does not start with SELECT is taken as a table name. So is a text that cannot be
    // cut into tokens, which then normally ends in the "introuvable" error.
    const bool estSelect =
        erreur.isEmpty() && !premiers.isEmpty() && premiers.first().estMot("SELECT");
    if (!estSelect) {
        const QString t = b.nomTable(s);
        if (t.isEmpty())
            throw ErreurBase(erreurs::TableIntrouvable,
                             QStringLiteral("La table « %1 » est introuvable.").arg(s));
        n.m_table = t;
        n.m_tablesLues = QStringList{t};
        // lire() runs this text only when the source and the table's name differ by more than
        // case; otherwise it reads the rowids alone.
        n.m_select =
            QStringLiteral("SELECT rowid AS %1, * FROM %2").arg(colonneRowid, Base::citer(t));
        n.m_elements = QStringList{QStringLiteral("*")};
    } else {
        const AnalyseSelect a = analyser(s);
        n.m_tablesLues = a.tables;
        // A select fit to be written back by its form still becomes read-only when its source is
        // not a table the base knows.
        const QString t = a.modifiable ? b.nomTable(a.table) : QString();
        if (!t.isEmpty()) {
            n.m_table = t;
            n.m_elements = a.elements;
            // With finSelect 6, "SELECT a FROM t" becomes "SELECT rowid AS quillon_rowid_, a FROM
            // t". The parameters keep their order, as nothing added here takes one.
            n.m_select = a.texte.left(a.finSelect) + QStringLiteral(" rowid AS ") + colonneRowid +
                         QLatin1Char(',') + a.texte.mid(a.finSelect);
        } else {
            n.m_select = a.texte;
        }
    }
    n.lire();
    *this = std::move(n);
}

// Which table column each result column reads, for a set written back to its table.
void Recordset::colonnesEcrites()
{
    // Starts with one empty name per field, which means computed; that stays the answer for a
    // read-only set or when the columns cannot be matched.
    m_colonnesTable = QStringList();
    for (int i = 0; i < m_champs.size(); ++i)
        m_colonnesTable << QString();
    if (m_table.isEmpty())
        return;
    const QStringList cols = m_base.colonnes(m_table);
    QStringList attendues;
    // A star stands for all the table's columns in order. With t(a, b), "SELECT *, a + b AS s"
    // gives a, b and an empty name, against the fields a, b, s.
    for (const QString &e : std::as_const(m_elements)) {
        if (e == QLatin1String("*"))
            attendues << cols;
        else
            attendues << (e.isEmpty() ? QString() : m_base.nomColonne(m_table, e));
    }
    // A list of another length would be shifted against the fields, and a value could be written
    // to the wrong column; the empty names are then kept.
    if (attendues.size() == m_champs.size())
        m_colonnesTable = attendues;
}

// Runs the source again and fills the set in one of three ways. Everything tied to the former
// fields goes first: the block, its prepared statements, the name index and the list of fields to
// read.
void Recordset::lire()
{
    m_rowids.clear();
    m_valeurs.clear();
    m_bloc.clear();
    m_blocLignes.clear();
    m_lecture.reset();
    m_lecturePlage.reset();
    m_indexNoms.vider();
    m_lues.clear();
    m_rangLu.clear();
    const bool tableEntiere =
        m_source.trimmed().compare(m_table, Qt::CaseInsensitive) == 0 && !m_table.isEmpty();
    if (tableEntiere) {
        // A whole table: its columns are known without reading it, and only its rowids are
        // wanted, in the table's own order (no index may serve them, or they would come in
        // that index's order).
        m_champs = m_base.colonnes(m_table);
        // Needs m_champs filled, as it makes one entry per field; the same order holds in the two
        // branches below.
        colonnesEcrites();
        m_paresseux = true;
        Lecture q(m_base,
                  QStringLiteral("SELECT rowid FROM %1 NOT INDEXED").arg(Base::citer(m_table)));
        while (q.suivante())
            m_rowids.append(q.entier(0));
    } else if (!m_table.isEmpty()) {
        // One table: when every column is one of its columns, only the rowids are kept, and a
        // row's values are read when it becomes current (they show what is stored then). The
        // rows come in the order the select gives them, as written.
        Lecture q(m_base, m_select, m_params);
        m_champs.clear();
        for (int i = 1; i < q.colonnes(); ++i)
            m_champs << q.nom(i);
        colonnesEcrites();
        // A computed field cannot be read again from the table by rowid, so a single one makes the
        // set keep all its values.
        m_paresseux = !m_colonnesTable.contains(QString());
        const int n = q.colonnes();
        while (q.suivante()) {
            // Column 0 is the added rowid. Values are kept from column 1, so field i is value i of
            // the kept row, and rows and rowids share the same index.
            m_rowids.append(q.entier(0));
            if (!m_paresseux)
                m_valeurs.ajouter(q, 1, n);
        }
    } else {
        // Read-only: every row's values are kept as read, compactly.
        Lecture q(m_base, m_select, m_params);
        m_champs.clear();
        for (int i = 0; i < q.colonnes(); ++i)
            m_champs << q.nom(i);
        colonnesEcrites();
        m_paresseux = false;
        while (q.suivante())
            m_valeurs.ajouter(q, 0, q.colonnes());
    }
    // On the first row, or -1 when the set is empty.
    m_pos = recordCount() == 0 ? -1 : 0;
    m_ouvert = true;
    m_mode = Mode::Aucun;
}

void Recordset::requery()
{
    // Same source and same parameters; the set comes back on its first row, without an open
    // buffer.
    if (!m_ouvert)
        pasDeCourant();
    lire();
}

void Recordset::fermer()
{
    *this = Recordset();
}

int Recordset::recordCount() const
{
    // A set with a table counts its rowids, since its values may not be kept; a read-only one has
    // no rowids and counts its rows.
    return m_table.isEmpty() ? m_valeurs.taille() : int(m_rowids.size());
}
bool Recordset::bof() const
{
    // An empty set is at both ends at once, whatever the position.
    return recordCount() == 0 || m_pos < 0;
}
bool Recordset::eof() const
{
    return recordCount() == 0 || m_pos >= recordCount();
}
int Recordset::absolutePosition() const
{
    return aLigneCourante() ? m_pos : -1;
}

void Recordset::setAbsolutePosition(int pos)
{
    // A position out of range is refused before anything changes, so the row and the buffer stay.
    if (pos < 0 || pos >= recordCount())
        pasDeCourant();
    // Leaving a row abandons its buffer: values set but not passed to update() are lost without an
    // error. The other moves do the same.
    m_mode = Mode::Aucun;
    m_pos = pos;
}

void Recordset::moveFirst()
{
    m_mode = Mode::Aucun;
    m_pos = recordCount() == 0 ? -1 : 0;
}

void Recordset::moveLast()
{
    m_mode = Mode::Aucun;
    m_pos = recordCount() == 0 ? -1 : recordCount() - 1;
}

void Recordset::moveNext()
{
    // May go one step past the last row, no further: with three rows the position can reach 3,
    // where eof() is true, and the next call throws.
    if (eof())
        pasDeCourant();
    m_mode = Mode::Aucun;
    ++m_pos;
}

void Recordset::movePrevious()
{
    // The mirror of moveNext(): it may step to -1, where bof() is true, and then throws.
    if (bof())
        pasDeCourant();
    m_mode = Mode::Aucun;
    --m_pos;
}

int detail::IndexNoms::trouver(const QStringList &champs, const QString &nom) const
{
    // The quickest of three stages: same address and same length, without comparing characters.
    // This holds because only texts that keep their place are noted below; a freed one could leave
    // its address to another name.
    for (const Vu &v : m_vus)
        if (v.texte == nom.constData() && v.taille == nom.size())
            return v.index;
    int i;
    if (const auto it = m_noms.constFind(nom); it != m_noms.constEnd()) {
        i = it.value();
    } else {
        i = chercherNom(champs, nom);
        // An absent name is noted too, as -1, so asking again does not scan the fields. The limit
        // stops names built at run time from growing the table without end.
        if (m_noms.size() < 256)
            m_noms.insert(nom, i);
    }
    if (!nom.data_ptr().isMutable() && !nom.isEmpty()) { // a literal: its text stays where it is
        // Four places used in turn: a fifth name takes the place of the oldest.
        m_vus[m_suivant] = Vu{nom.constData(), nom.size(), i};
        m_suivant = (m_suivant + 1) % 4;
    }
    return i;
}

void detail::IndexNoms::vider()
{
    // The indexes refer to one list of fields, so both stores must be emptied when that list
    // changes.
    m_noms.clear();
    for (Vu &v : m_vus)
        v = Vu();
}

int Recordset::indexChamp(const QString &nom) const
{
    return m_indexNoms.trouver(m_champs, nom);
}

// Goes round the name index and scans the fields at each call.
int Recordset::chercherChamp(const QString &nom) const
{
    return chercherNom(m_champs, nom);
}

int Recordset::indexChampOuErreur(const QString &nom) const
{
    const int i = indexChamp(nom);
    if (i < 0)
        champInconnu(nom);
    return i;
}

// The table and column that result column i reads (empty when it is computed).
QPair<QString, QString> Recordset::origine(int i) const
{
    // A field tied to a table column is answered directly. Otherwise the first table of the select
    // having a column of the field's name is taken, so an alias equal to a column's name takes
    // that column's type and width.
    if (!m_colonnesTable.value(i).isEmpty())
        return {m_table, m_colonnesTable.at(i)};
    for (const QString &t : m_tablesLues)
        if (m_base.aTable(t) && !m_base.nomColonne(t, m_champs.at(i)).isEmpty())
            return {t, m_champs.at(i)};
    return {};
}

TypeChamp Recordset::typeChamp(const QString &nom) const
{
    const auto o = origine(indexChampOuErreur(nom));
    // A field with no origin, such as a sum under a name no table has, counts as a number;
    // largeur() gives it 0.
    return o.first.isEmpty() ? TypeChamp::Nombre : m_base.typeChamp(o.first, o.second);
}

int Recordset::largeur(const QString &nom) const
{
    const auto o = origine(indexChampOuErreur(nom));
    return o.first.isEmpty() ? 0 : m_base.largeur(o.first, o.second);
}

// Where field i of the current row is kept: the rows holding it, and its row and column there
// (none for a row deleted meanwhile, which reads as Null).
const LignesCompactes *Recordset::placeCourante(int i, int &ligne, int &colonne) const
{
    // Gives the place of a value for both ways of keeping rows. In a lazy set it may read a block
    // first, so the pointer is good only until the next read or change of the set.
    if (!aLigneCourante())
        pasDeCourant();
    if (!m_paresseux) {
        ligne = m_pos;
        colonne = i;
        return &m_valeurs;
    }
    // Must come before the test of the block: adding a field empties the block, which the next
    // test then sees and reads again with that field.
    if (m_rangLu.value(i, -1) < 0)
        lireChamps({i});
    if (m_blocLignes.isEmpty() || m_pos < m_blocDebut ||
        m_pos >= m_blocDebut + m_blocLignes.size() || !blocAJour())
        lireBloc(m_pos);
    // Position in the set to row in the block: with a block starting at 256, position 300 looks at
    // entry 44, which holds the row's number or -1.
    ligne = m_blocLignes.at(m_pos - m_blocDebut);
    colonne = m_rangLu.at(i);
    return ligne < 0 ? nullptr : &m_bloc;
}

QVariant Recordset::valeurBrute(int i) const
{
    // While a buffer is open, getters see the values being typed, even for a new row that has no
    // place in the set yet.
    if (m_mode != Mode::Aucun)
        return m_tampon.at(i);
    int ligne, colonne;
    const LignesCompactes *l = placeCourante(i, ligne, colonne);
    return l ? l->valeur(ligne, colonne) : QVariant();
}

// Field i of the current row as read, for the typed getters; false while a buffer is open or
// for a value kept as a QString (valeurChamp() reads those).
bool Recordset::brutCourant(int i, Lecture::Brut &b) const
{
    if (m_mode != Mode::Aucun)
        return false;
    int ligne, colonne;
    const LignesCompactes *l = placeCourante(i, ligne, colonne);
    if (!l) {
        b = Lecture::Brut();
        return true;
    }
    return l->brut(ligne, colonne, b);
}

// Adds fields to those a block reads; the block under way is read again with them.
void Recordset::lireChamps(const QVector<int> &champs) const
{
    // The list only grows until the next lire(), so after the first rows a walk asks for the same
    // fields and keeps its block.
    bool ajout = false;
    for (int i : champs)
        if (!m_lues.contains(i)) {
            m_lues.append(i);
            ajout = true;
        }
    if (!ajout)
        return;
    // Sorted so that the columns of the statement follow the order of the fields; m_rangLu then
    // gives a field's column in the block. With field 4 read and field 1 added, field 1 has rank 0
    // and field 4 rank 1.
    std::sort(m_lues.begin(), m_lues.end());
    m_rangLu = QVector<int>(m_champs.size(), -1);
    for (int k = 0; k < m_lues.size(); ++k)
        m_rangLu[m_lues.at(k)] = k;
    // Both statements name their columns in their text, so they must be prepared again.
    m_lecture.reset();
    m_lecturePlage.reset();
    m_bloc.clear();
    m_blocLignes.clear();
}

QVariantList Recordset::valeursCourantes() const
{
    if (m_paresseux && m_mode == Mode::Aucun) {
        // Asks for all the fields at once: one by one, each new field would throw away the block
        // and read it again.
        QVector<int> tous(m_champs.size());
        std::iota(tous.begin(), tous.end(), 0);
        lireChamps(tous);
    }
    QVariantList v;
    v.reserve(m_champs.size());
    for (int i = 0; i < m_champs.size(); ++i)
        v << valeurBrute(i);
    return v;
}

// The rows read together stand while the database is unchanged: no write of this connection
// since, and no commit of another program (its data version, looked at once the block is a
// few milliseconds old: between statements no lock holds the rows anyway).
bool Recordset::blocAJour() const
{
    // The least costly test first. The other program's version is asked for only when the block is
    // 20 ms old, so its commit can take that long to show.
    if (m_blocEcritures != m_base.ecrituresPropres())
        return false;
    if (m_blocAge.elapsed() < 20)
        return true;
    if (m_base.versionAutres() != m_blocVersion)
        return false;
    // The version is unchanged, so the block counts as fresh for another 20 ms.
    m_blocAge.start();
    return true;
}

// Reads the rows around `pos`, in the direction the set is walked, in one statement.
void Recordset::lireBloc(int pos) const
{
    constexpr int Bloc = 256;
    // Walking back, the block ends at `pos` instead of starting there: from a block starting at
    // 512, going to row 511 reads rows 256 to 511.
    const bool arriere = !m_blocLignes.isEmpty() && pos < m_blocDebut;
    const int debut = arriere ? qMax(0, pos - Bloc + 1) : pos;
    const int n = qMin(Bloc, recordCount() - debut);
    m_bloc.clear();
    m_blocLignes.clear();
    // Noted before the rows are read: a change made during the reading then shows as a difference
    // and the block is read again, where noting it afterwards would hide the change.
    m_blocEcritures = m_base.ecrituresPropres();
    m_blocVersion = m_base.versionAutres();
    m_blocAge.start();
    QStringList cols;
    for (int i : std::as_const(m_lues))
        cols << Base::citer(m_colonnesTable.at(i));
    // Rows in rowid order and close together (a table walked whole) are read as a range.
    bool plage = n > 0;
    // The rowids must strictly increase; a set sorted otherwise goes through the list of rowids.
    for (int i = 1; i < n && plage; ++i)
        plage = m_rowids.at(debut + i) > m_rowids.at(debut + i - 1);
    // The span must stay under twice the number of rows, which limits the unwanted rows read with
    // them. For 256 rows the limit is 512: rowids 1000 to 1300 are read as a range, 1000 to 1600
    // one by one.
    plage = plage && m_rowids.at(debut + n - 1) - m_rowids.at(debut) < 2 * qint64(n);
    std::shared_ptr<Lecture> &lecture = plage ? m_lecturePlage : m_lecture;
    // Each form has its own statement, prepared once and kept until the list of fields changes.
    if (!lecture) {
        const QString texte =
            plage ? QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ? AND ?")
                        .arg(cols.join(QStringLiteral(", ")), Base::citer(m_table))
                  : QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
                        .arg(cols.join(QStringLiteral(", ")), Base::citer(m_table),
                             QStringList(Bloc, QStringLiteral("?")).join(QLatin1Char(',')));
        lecture = std::make_shared<Lecture>(m_base, texte);
    }
    Lecture &q = *lecture;
    if (plage) {
        q.lier(0, m_rowids.at(debut));
        q.lier(1, m_rowids.at(debut + n - 1));
    } else {
        // The statement has 256 places whatever the block's size; a shorter block repeats its last
        // rowid, which IN does not return twice.
        for (int i = 0; i < Bloc; ++i)
            q.lier(i, m_rowids.at(debut + qMin(i, n - 1)));
    }
    const int colonnes = int(m_lues.size());
    // The engine may return the rows in another order than the set's, so they are found again by
    // rowid.
    QHash<qint64, int> lues; // rowid -> row in m_bloc
    lues.reserve(n);
    try {
        while (q.suivante()) {
            lues.insert(q.entier(0), m_bloc.taille());
            m_bloc.ajouter(q, 1, colonnes + 1);
        }
    } catch (const ErreurBase &e) {
        // Nothing half read stays: m_blocLignes is already empty, so the next access starts the
        // block again with new statements.
        m_lecture.reset();
        m_lecturePlage.reset();
        m_bloc.clear();
        throw ErreurBase(erreurs::Generique,
                         QStringLiteral("Lecture impossible (%1)").arg(e.texte()));
    }
    // the statement is reset after its last row: no read lock is held between blocks
    m_blocLignes.reserve(n);
    // Puts the rows back in the set's order. A rowid not returned gets -1 and reads as Null; rows
    // a range brought in addition are simply not referred to.
    for (int i = 0; i < n; ++i)
        m_blocLignes.append(lues.value(m_rowids.at(debut + i), -1));
    m_blocDebut = debut;
}

QVariant Recordset::valeurChamp(int i) const
{
    const QVariant v = valeurBrute(i);
    return v.isNull() ? QVariant() : v;
}

QVariant Recordset::valeur(const QString &nom) const
{
    return valeurChamp(indexChampOuErreur(nom));
}

QString Recordset::texte(const QString &nom) const
{
    const int i = indexChampOuErreur(nom);
    Lecture::Brut b;
    // The direct path avoids a QVariant; an open buffer or a text kept as UTF-16 takes the other
    // one. nombre() and monnaie() work the same way.
    return brutCourant(i, b) ? texteDe(b) : texteDe(valeurChamp(i));
}
QDate Recordset::date(const QString &nom) const
{
    return dateDe(valeur(nom));
}
bool Recordset::ouiNon(const QString &nom) const
{
    return ouiNonDe(valeur(nom));
}
double Recordset::nombre(const QString &nom) const
{
    const int i = indexChampOuErreur(nom);
    Lecture::Brut b;
    return brutCourant(i, b) ? nombreDe(b) : nombreDe(valeurChamp(i));
}
Currency Recordset::monnaie(const QString &nom) const
{
    const int i = indexChampOuErreur(nom);
    Lecture::Brut b;
    return brutCourant(i, b) ? monnaieDe(b) : Currency::fromVariant(valeurChamp(i));
}

// Follows the same rule as Recordset::ouvrir() to tell a select from a table name, but adds no
// rowid and keeps no rows: only the current one can be read.
Parcours::Parcours(const Base &b, const QString &source, const QVariantList &params)
{
    QString sql = source.trimmed();
    QString erreur;
    const QVector<Jeton> premiers = detail::decouper(sql, &erreur);
    if (!(erreur.isEmpty() && !premiers.isEmpty() && premiers.first().estMot("SELECT"))) {
        const QString t = b.nomTable(sql);
        if (t.isEmpty())
            throw ErreurBase(erreurs::TableIntrouvable,
                             QStringLiteral("La table « %1 » est introuvable.").arg(sql));
        sql = QStringLiteral("SELECT * FROM %1").arg(Base::citer(t));
    } else {
        // Used for its checks and for the text without the semicolon; whether the rows could be
        // written back does not matter here.
        sql = analyser(sql).texte;
    }
    m_q = Lecture(b, sql, params);
    for (int i = 0; i < m_q.colonnes(); ++i)
        m_champs << m_q.nom(i);
    // The first row is read at once, so that the end is known and the getters work before any
    // moveNext().
    m_eof = !m_q.suivante();
}

void Parcours::moveNext()
{
    if (m_eof)
        pasDeCourant();
    m_eof = !m_q.suivante(); // the read lock goes with the last row
}

int Parcours::indexChamp(const QString &nom) const
{
    // An unknown name throws here, whereas Recordset::indexChamp() gives -1.
    const int i = m_index.trouver(m_champs, nom);
    if (i < 0)
        champInconnu(nom);
    return i;
}

QVariant Parcours::valeur(const QString &nom) const
{
    if (m_eof)
        pasDeCourant();
    return m_q.valeur(indexChamp(nom));
}

Lecture::Brut Parcours::brut(const QString &nom) const
{
    if (m_eof)
        pasDeCourant();
    return m_q.brut(indexChamp(nom));
}

QString Parcours::texte(const QString &nom) const
{
    return texteDe(brut(nom));
}
QDate Parcours::date(const QString &nom) const
{
    return dateDe(valeur(nom));
}
bool Parcours::ouiNon(const QString &nom) const
{
    return ouiNonDe(valeur(nom));
}
double Parcours::nombre(const QString &nom) const
{
    return nombreDe(brut(nom));
}
Currency Parcours::monnaie(const QString &nom) const
{
    return monnaieDe(brut(nom));
}

// Shared guard of the writing methods: an empty m_table is what marks a set as read-only.
void Recordset::verifierEcriture() const
{
    if (!m_ouvert)
        pasDeCourant();
    if (m_table.isEmpty())
        throw ErreurBase(
            erreurs::LectureSeuleRs,
            QStringLiteral(
                "Mise à jour impossible : cette source de données est en lecture seule."));
}

void Recordset::edit()
{
    verifierEcriture();
    if (!aLigneCourante())
        pasDeCourant();
    // Copied before the mode is set: once it is, valeurBrute() answers from the buffer instead of
    // the stored row.
    m_tampon = valeursCourantes();
    // Only fields marked here are written, so another program's change to the rest of the row is
    // not overwritten.
    m_tamponModifie = QVector<bool>(m_champs.size(), false);
    m_mode = Mode::Edition;
}

void Recordset::addNew()
{
    verifierEcriture();
    if (m_mode == Mode::Ajout)
        return; // the buffer already holds a new row
    // The position does not move during the addition; update() uses this copy to choose the row
    // that is current afterwards.
    m_posAvantAjout = m_pos;
    m_tampon = QVariantList();
    for (int i = 0; i < m_champs.size(); ++i)
        m_tampon << QVariant();
    // Fields left unmarked stay out of the INSERT, so the table's own defaults apply to them
    // rather than a Null.
    m_tamponModifie = QVector<bool>(m_champs.size(), false);
    m_mode = Mode::Ajout;
}

void Recordset::setValeur(const QString &nom, const QVariant &v)
{
    verifierEcriture();
    const int i = indexChampOuErreur(nom);
    if (m_mode == Mode::Aucun)
        throw ErreurBase(erreurs::SansEdition,
                         QStringLiteral("Mise à jour sans modification ni ajout en cours."));
    // A computed field has no column to receive the value.
    if (m_colonnesTable.value(i).isEmpty())
        throw ErreurBase(
            erreurs::ChampNonModifiable,
            QStringLiteral("Le champ « %1 » ne peut pas être modifié.").arg(m_champs.at(i)));
    // Converted now rather than in update(), so the getters show at once what will be stored. If
    // the value is refused, the exception leaves the buffer and its mark as they were.
    m_tampon[i] = pourEcriture(v, m_base.typeChamp(m_table, m_colonnesTable.at(i)), m_champs.at(i));
    m_tamponModifie[i] = true;
}

bool Recordset::modifie(const QString &nom) const
{
    const int i = indexChampOuErreur(nom);
    // Tells that the field was set, even to the value it already had.
    return m_mode != Mode::Aucun && m_tamponModifie.value(i);
}

// Brings the kept row in line with what the table holds after a write, including changes made by
// the engine itself such as defaults or triggers. `index` is a kept row, or the place just after
// the last one for an addition.
void Recordset::lireLigne(int index)
{
    m_bloc.clear();
    m_blocLignes.clear();
    if (m_paresseux)
        return; // read again when it is next shown
    QStringList cols;
    QVector<int> positions;
    for (int i = 0; i < m_colonnesTable.size(); ++i)
        if (!m_colonnesTable.at(i).isEmpty()) {
            cols << Base::citer(m_colonnesTable.at(i));
            positions << i;
        }
    // Starts from the values already kept, since computed fields are not in the statement below:
    // they keep their former value after an edit, and are Null in a new row.
    QVariantList valeurs = index < m_valeurs.taille() ? m_valeurs.ligne(index) : QVariantList();
    if (valeurs.size() != m_champs.size())
        valeurs = QVariantList(m_champs.size());
    if (!cols.isEmpty()) {
        QSqlQuery q =
            m_base.executer(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                .arg(cols.join(QStringLiteral(", ")), Base::citer(m_table)),
                            {m_rowids.at(index)});
        if (q.next())
            for (int k = 0; k < positions.size(); ++k)
                valeurs[positions.at(k)] = q.value(k);
    }
    // A new row's rowid has just been appended, so adding its values at the end keeps both lists
    // in step.
    if (index < m_valeurs.taille())
        m_valeurs.remplacer(index, valeurs);
    else
        m_valeurs.ajouter(valeurs);
}

void Recordset::update()
{
    verifierEcriture();
    if (m_mode == Mode::Aucun)
        throw ErreurBase(erreurs::SansEdition,
                         QStringLiteral("Mise à jour sans modification ni ajout en cours."));
    QStringList cols;
    QVariantList valeurs;
    // Names and values are gathered in the same loop, so each "?" meets its own value.
    for (int i = 0; i < m_champs.size(); ++i)
        if (m_tamponModifie.at(i)) {
            cols << Base::citer(m_colonnesTable.at(i));
            valeurs << m_tampon.at(i);
        }
    if (m_mode == Mode::Edition) {
        const qint64 rowid = m_rowids.at(m_pos);
        // With nothing set there is no statement to run; the edit just closes.
        if (!cols.isEmpty()) {
            QStringList affect;
            for (const QString &c : cols)
                affect << c + QStringLiteral(" = ?");
            // Added last, as the rowid's "?" comes after those of the columns.
            valeurs << rowid;
            const int n = m_base.executerModif(
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                    .arg(Base::citer(m_table), affect.join(QStringLiteral(", "))),
                valeurs);
            // No row touched means the rowid is gone. The exception leaves the buffer open, so
            // cancelUpdate() or a move is needed to close it.
            if (n == 0)
                throw ErreurBase(
                    erreurs::EnrSupprime,
                    QStringLiteral("L'enregistrement a été supprimé par un autre utilisateur."));
            lireLigne(m_pos);
        }
        m_dernierModifie = rowid;
    } else {
        // An INSERT with an empty list of columns is not valid SQL, hence the other form when no
        // field was set.
        QSqlQuery q =
            cols.isEmpty()
                ? m_base.executer(
                      QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Base::citer(m_table)))
                : m_base.executer(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(Base::citer(m_table), cols.join(QStringLiteral(", ")),
                                           QStringList(cols.size(), QStringLiteral("?"))
                                               .join(QStringLiteral(", "))),
                                  valeurs);
        const qint64 rowid = q.lastInsertId().toLongLong();
        // The new row goes to the end of the set, wherever the select's order or condition would
        // put it, until requery().
        m_rowids.append(rowid);
        lireLigne(int(m_rowids.size()) - 1);
        m_dernierModifie = rowid;
        // As the original engine: the row current before addNew() stays current (the new
        // row when there was none).
        const int avant = recordCount() - 1;
        // With three rows and the second current, the new row is at 3 and the position stays 1.
        // From -1 or from past the end (3), it goes to the new row.
        m_pos = (m_posAvantAjout >= 0 && m_posAvantAjout < avant) ? m_posAvantAjout : avant;
    }
    m_mode = Mode::Aucun;
}

void Recordset::cancelUpdate()
{
    // Enough to restore the set: the position did not move, and the buffer is not read without a
    // mode.
    m_mode = Mode::Aucun;
}

void Recordset::deleteCurrent()
{
    verifierEcriture();
    // A row being added is not stored yet: the addition is dropped, and the call still ends in an
    // error as there is nothing to delete.
    if (m_mode == Mode::Ajout) {
        m_mode = Mode::Aucun;
        pasDeCourant();
    }
    if (!aLigneCourante())
        pasDeCourant();
    m_mode = Mode::Aucun;
    m_base.executerModif(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Base::citer(m_table)),
                         {m_rowids.at(m_pos)});
    // Done after the DELETE, so if that throws the set keeps its row. Rowids and kept values must
    // lose the same index to stay in step.
    m_rowids.removeAt(m_pos);
    if (!m_paresseux)
        m_valeurs.retirer(m_pos);
    m_bloc.clear();
    m_blocLignes.clear();
    // The following row takes the deleted one's place and becomes current. After the last row, the
    // one before it does, and an emptied set comes to -1.
    if (m_pos >= recordCount())
        m_pos = recordCount() - 1;
}

QVariant Recordset::bookmark() const
{
    // The bookmark is the rowid, not the position, so it still finds its row after a requery()
    // that changes the order. A read-only set has none.
    if (m_table.isEmpty() || !aLigneCourante())
        return QVariant();
    return m_rowids.at(m_pos);
}

void Recordset::setBookmark(const QVariant &rowid)
{
    bool ok = false;
    const qint64 r = rowid.toLongLong(&ok);
    // Searches the rowids in order; a Null, a text that is not a number or a rowid outside the set
    // ends in the error, with the position and the buffer unchanged.
    if (ok && !m_table.isEmpty())
        for (int i = 0; i < m_rowids.size(); ++i)
            if (m_rowids.at(i) == r) {
                m_mode = Mode::Aucun;
                m_pos = i;
                return;
            }
    throw ErreurBase(erreurs::SignetInvalide, QStringLiteral("Signet non valide."));
}

} // namespace plat

// The database layer against a small database made here (not the product schema): the
// condition dialect, row-by-row editing of keyless tables, error numbers, transactions.
#include "platform/db/base.h"
#include "platform/db/condition.h"
#include "platform/db/lecture.h"
#include "platform/db/lignescompactes.h"
#include "platform/db/recordset.h"
#include "basetest.h"

#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <limits>
#include <QtTest>

using namespace plat;

namespace {

// The statements run in this order in a fresh file, so a table exists before its rows. SQLite does
// not enforce a declared width such as TEXT(8); the CHECK on length does. The CHECK on creation
// accepts only a real day in ISO form: '25/12/1998' makes date() return NULL, which differs from
// the text. The four companies are stored as ABC, abd, XYZ, A_C, the order the expected lists
// follow, and their values (-1, 1, 0 and NULL in actif) are picked to tell cases apart, so
// changing a row shifts many expected results.
const char *ddl[] = {
    "CREATE TABLE societes (societe TEXT(8) COLLATE NOCASE UNIQUE CHECK(length(societe) <= 8),"
    " raison_soc TEXT(30) COLLATE NOCASE CHECK(length(raison_soc) <= 30), capital CURRENCY,"
    " creation DATE CHECK(creation IS NULL OR date(creation, '+0 days') IS creation),"
    " actif BOOLEAN, note MEMO TEXT, effectif INTEGER CHECK(typeof(effectif) IN ('integer', "
    "'null')),"
    " cle_obligatoire TEXT(4) NOT NULL DEFAULT 'X')",
    "CREATE TABLE repertorier (contact TEXT(10) COLLATE NOCASE CHECK(length(contact) <= 10),"
    " donneur TEXT(8) COLLATE NOCASE CHECK(length(donneur) <= 8),"
    " type_contact TEXT(4) COLLATE NOCASE CHECK(length(type_contact) <= 4))",
    "CREATE TABLE donneurs (donneur TEXT(8) COLLATE NOCASE UNIQUE, societe TEXT(8) COLLATE NOCASE,"
    " \"code_pièce\" BOOLEAN)",
    "INSERT INTO societes VALUES ('ABC', 'l''eau vive', 100.5, '1999-12-25', -1, NULL, 3, 'X')",
    "INSERT INTO societes VALUES ('abd', 'Dupont', 200, '1999-01-01', 1, 'note', 12, 'X')",
    "INSERT INTO societes VALUES ('XYZ', 'Zèbre', NULL, '2000-03-15', 0, NULL, NULL, 'X')",
    "INSERT INTO societes VALUES ('A_C', '100%', 50, NULL, NULL, NULL, 1, 'X')",
    "INSERT INTO repertorier VALUES ('DUPONT', 'CLI1', 'COMP')",
    "INSERT INTO repertorier VALUES ('DUPONT', 'CLI1', 'COMP')",
    "INSERT INTO repertorier VALUES ('MARTIN', 'CLI2', 'DIR')",
    "INSERT INTO donneurs VALUES ('CLI1', 'ABC', 1)",
};

// Reads what is stored through a plain QSqlQuery, so a test can check a write without relying on
// Recordset. Each row becomes one string with its fields joined by '|', and NULL is spelled out as
// <null> so that it differs from an empty text, as in "-1|2001-02-03|10.1235|<null>".
QStringList lignes(const Base &b, const QString &sql, const QVariantList &p = {})
{
    QStringList r;
    QSqlQuery q = b.executer(sql, p);
    while (q.next()) {
        QStringList champs;
        for (int i = 0; i < q.record().count(); ++i)
            champs << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        r << champs.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each row of
// its _data function. Every data row therefore starts from the same freshly made tables, and a
// test may delete or change rows without putting them back.
class TstDb : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the small database of the running test. parUnAutre() and verrouilleeParUnAutre()
    // open it a second time through their own connection, to act as another program.
    QString m_fichier;
    QString m_principale; // the product's main database with its demo rows, made once
    // Declared after m_dir, so it is destroyed first and the handle on the database is gone before
    // the temporary folder is removed.
    Base m_base;

    // Builds the small database through its own Qt connection rather than through Base, so the
    // test data does not depend on the layer being tested. A failure ends the whole run with
    // qFatal, since no test means anything without these tables.
    QString creer(const QString &nom)
    {
        const QString chemin = m_dir.filePath(nom);
        // The same file name is used for every test. A file left from the previous one would make
        // the first CREATE TABLE fail.
        QFile::remove(chemin);
        {
            // The inner block ends the life of db and q before removeDatabase() is called. Qt
            // warns and leaves queries unusable when a connection is removed while objects still
            // refer to it.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("creation"));
            db.setDatabaseName(chemin);
            if (!db.open())
                qFatal("cannot create test database");
            QSqlQuery q(db);
            for (const char *s : ddl)
                if (!q.exec(QString::fromUtf8(s)))
                    qFatal("%s", qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("creation"));
        return chemin;
    }

    // A statement run by another program, which does not wait for a lock.
    bool parUnAutre(const char *sql)
    {
        // The result is true only when the connection opened and the statement ran. False covers
        // every failure alike, a held lock as well as wrong SQL, so callers can rely on a true
        // result but cannot tell the cause of a false one.
        bool ok = false;
        {
            QSqlDatabase autre =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
            autre.setDatabaseName(m_fichier);
            QSqlQuery q(autre);
            // The order matters: busy_timeout belongs to an open connection, so it is set after
            // open() and before the statement that may meet a lock.
            ok =
                autre.open() && q.exec("PRAGMA busy_timeout = 0") && q.exec(QString::fromUtf8(sql));
        }
        // The name has to be free again, because the next call and verrouilleeParUnAutre()
        // register a connection under the same one.
        QSqlDatabase::removeDatabase(QStringLiteral("autre"));
        return ok;
    }

private slots:
    // Another program's lock is waited for a short while here, not the programs' 30 seconds.
    void initTestCase() { definirAttenteVerrouMs(300); }
    void init()
    {
        // The old handle is dropped before creer() replaces the file. Opens of the same path share
        // a connection, as connexionPartagee() checks, so a handle kept here could lead back to
        // the file that was just removed.
        m_base = Base();
        m_fichier = creer(QStringLiteral("main.db"));
        m_base = Base::ouvrir(m_fichier, QString());
    }
    void cleanup() { m_base = Base(); }

    // Each row gives a condition, the companies it must find and the error expected. For a refused
    // condition the list is left empty and is not looked at. The operators follow the dialect the
    // users write, with * ? # and [ ] in Like and dates between # signs, not SQLite's own.
    void condition_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("attendu"); // keys found, in table order
        QTest::addColumn<int>("erreur");      // 0 = accepted

        QTest::newRow("date month first") << "creation = #12/25/1999#"
                                          << "ABC" << 0;
        // The year 00 is read as 2000, which finds XYZ, created on 2000-03-15.
        QTest::newRow("date two-digit year") << "creation = #3/15/00#"
                                             << "XYZ" << 0;
        QTest::newRow("like prefix any case") << "societe Like 'AB*'"
                                              << "ABC,abd" << 0;
        QTest::newRow("like lower pattern") << "societe Like 'ab*'"
                                            << "ABC,abd" << 0;
        QTest::newRow("like one char") << "societe Like '?BC'"
                                       << "ABC" << 0;
        // In SQLite's LIKE an underscore stands for one character, so an unescaped 'A_*' would
        // also find ABC and abd. Here it has to be a plain character, which leaves only A_C.
        QTest::newRow("like underscore literal") << "societe Like 'A_*'"
                                                 << "A_C" << 0;
        QTest::newRow("like percent literal") << "raison_soc Like '100%*'"
                                              << "A_C" << 0;
        // The # stands for one digit: in '1#0*' it takes the first 0 of "100%", the second 0 is
        // matched as written and * takes the percent sign.
        QTest::newRow("like digit") << "raison_soc Like '1#0*'"
                                    << "A_C" << 0;
        QTest::newRow("like list any case") << "societe Like '[x-z]Y?'"
                                            << "XYZ" << 0;
        QTest::newRow("like list lower case") << "raison_soc Like '[c-d]UP*'"
                                              << "abd" << 0;
        // The two halves differ by one sign. For "Zèbre" the first pattern fails, because # wants
        // a digit where the b is, and the second matches, so both the accented list and the #
        // after it are put to work.
        QTest::newRow("like list and accent")
            << "raison_soc Like 'z[è]#*' OR raison_soc Like 'z[è]b*'"
            << "XYZ" << 0;
        // ABC, abd and A_C begin with an a in one case or the other, so the negated list must
        // ignore case too, or ABC and A_C would be found.
        QTest::newRow("like not in list") << "societe Like '[!a]*'"
                                          << "XYZ" << 0;
        // The pattern matches ABC and abd. XYZ passes the list with its X but has Y instead of b,
        // and A_C has an underscore there, so these two remain.
        QTest::newRow("not like list") << "societe Not Like '[ax]b*'"
                                       << "XYZ,A_C" << 0;
        // Inside brackets the star is a plain character and not a wildcard. The list means a
        // percent sign or a star, and the percent of "100%" satisfies it.
        QTest::newRow("like star in list") << "raison_soc Like '100[%*]'"
                                           << "A_C" << 0;
        // ABC stores -1 and abd stores 1. Both are true, so the condition cannot be turned into a
        // comparison with a single number.
        QTest::newRow("true any non-zero") << "actif = True"
                                           << "ABC,abd" << 0;
        QTest::newRow("false") << "actif = False"
                               << "XYZ" << 0;
        // A_C has NULL in actif. As in SQL, a comparison with NULL is not true, so the row is
        // found by neither the true test nor this one.
        QTest::newRow("not true") << "actif <> True"
                                  << "XYZ" << 0;
        // Both bounds are included: abd was created on 1999-01-01, exactly the lower one.
        QTest::newRow("between dates") << "(creation Between #01/01/1999# And #12/31/1999#)"
                                       << "ABC,abd" << 0;
        QTest::newRow("date first") << "#01/01/2000# > creation"
                                    << "ABC,abd" << 0;
        QTest::newRow("date not equal") << "creation <> #12/25/1999#"
                                        << "abd,XYZ" << 0;
        // ABC and abd lie within the range and A_C has no date, so negating the test must not
        // bring in the row without a date.
        QTest::newRow("not between dates")
            << "creation Not Between #01/01/1999# And #12/31/1999#"
            << "XYZ" << 0;
        QTest::newRow("between numbers") << "capital Between 50 And 100.5"
                                         << "ABC,A_C" << 0;
        QTest::newRow("doubled quote") << "raison_soc = 'l''eau vive'"
                                       << "ABC" << 0;
        // SQLite takes double quotes for a name, so this text must be recognised as a value. The
        // apostrophe inside it must also pass through as an ordinary character.
        QTest::newRow("double-quoted text") << "raison_soc = \"l'eau vive\""
                                            << "ABC" << 0;
        QTest::newRow("accented text") << "raison_soc = 'Zèbre'"
                                       << "XYZ" << 0;
        QTest::newRow("and/or parentheses")
            << "(societe = 'ABC' OR societe = 'XYZ') AND capital > 100"
            << "ABC" << 0;
        // AND binds tighter than OR. The right half fails, as abd has a capital of 200, and XYZ is
        // found by the left half alone. Read strictly from left to right, the capital test would
        // apply to XYZ as well and nothing would be found.
        QTest::newRow("and before or") << "societe = 'XYZ' OR societe = 'abd' AND capital > 1000"
                                       << "XYZ" << 0;
        QTest::newRow("decimal point") << "capital >= 100.5"
                                       << "ABC,abd" << 0;
        // 1.005E+2 is 100.5, exactly the capital of ABC, so the strict comparison leaves ABC out.
        // Of the rest, abd is above the limit with 200 and XYZ has NULL, which leaves A_C with 50.
        QTest::newRow("exponents") << "capital > 1E-06 AND capital < 1.005E+2"
                                   << "A_C" << 0;
        QTest::newRow("negative number") << "capital > -1 AND effectif < 4"
                                         << "ABC,A_C" << 0;
        QTest::newRow("is null") << "capital Is Null"
                                 << "XYZ" << 0;
        // Not applies to the whole test "capital Is Null" and not to the column alone, so the
        // three companies with a capital are found.
        QTest::newRow("not is null") << "Not capital Is Null"
                                     << "ABC,abd,A_C" << 0;
        QTest::newRow("is not null") << "creation Is Not Null AND note Is Null"
                                     << "ABC,XYZ" << 0;
        QTest::newRow("brackets") << "[raison_soc] = 'Dupont'"
                                  << "abd" << 0;
        QTest::newRow("table.column") << "societes.societe = 'XYZ'"
                                      << "XYZ" << 0;
        QTest::newRow("names and values any case") << "SOCIETE = 'xyz'"
                                                   << "XYZ" << 0;
        // The order ignores case. In plain byte order a lower-case letter sorts after X, and abd
        // would be found as well.
        QTest::newRow("text ordering") << "societe >= 'X'"
                                       << "XYZ" << 0;
        // A condition of blanks only means no filter, so every row is found.
        QTest::newRow("blank") << "   "
                               << "ABC,abd,XYZ,A_C" << 0;

        // From here on the conditions must be refused. This one would empty the table if the text
        // after the semicolon reached the engine, which the row count at the end of condition()
        // would show.
        QTest::newRow("second statement") << "societe = 'ABC'; DELETE FROM societes"
                                          << "" << erreurs::Syntaxe;
        QTest::newRow("trailing semicolon") << "societe = 'ABC';"
                                            << "" << erreurs::Syntaxe;
        QTest::newRow("subquery") << "societe = (SELECT societe FROM donneurs)"
                                  << "" << erreurs::Syntaxe;
        // The condition reader reports an unknown column as a syntax error. The same mistake has
        // other numbers elsewhere: ChampIntrouvable from typeChamp() and ParametreManquant from a
        // statement sent to the engine.
        QTest::newRow("unknown column") << "inconnu = 1"
                                        << "" << erreurs::Syntaxe;
        QTest::newRow("unterminated text") << "raison_soc = 'abc"
                                           << "" << erreurs::Syntaxe;
        QTest::newRow("unterminated date") << "creation = #12/25/1999"
                                           << "" << erreurs::Syntaxe;
        // There is no month 25. The date is refused rather than read again with the day first, so
        // a wrong order cannot quietly give another day.
        QTest::newRow("impossible date") << "creation = #25/12/1999#"
                                         << "" << erreurs::Syntaxe;
        QTest::newRow("function") << "upper(societe) = 'ABC'"
                                  << "" << erreurs::Syntaxe;
        QTest::newRow("comment") << "societe = 'A' OR 1 = 1 --"
                                 << "" << erreurs::Syntaxe;
        // A column may be prefixed with its table, as in the accepted societes.societe, but only
        // with the table the selection reads.
        QTest::newRow("other table") << "donneurs.donneur = 'CLI1'"
                                     << "" << erreurs::Syntaxe;
        QTest::newRow("missing value") << "societe ="
                                       << "" << erreurs::Syntaxe;
        QTest::newRow("missing operator") << "societe 'ABC'"
                                          << "" << erreurs::Syntaxe;
        QTest::newRow("like list unclosed") << "societe Like '[ab*'"
                                            << "" << erreurs::Syntaxe;
        // The right side of Like has to be a text that can be translated as a pattern. A column
        // name is refused.
        QTest::newRow("like without text") << "societe Like societe"
                                           << "" << erreurs::Syntaxe;
        QTest::newRow("unbalanced parenthesis") << "(societe = 'ABC'"
                                                << "" << erreurs::Syntaxe;
    }

    // Takes one condition through the whole path: requeteSelection() turns it into SQL with
    // parameters, and Recordset runs it. When a refusal is expected but none comes, the comparison
    // of erreur with 0 inside the try fails. When the refusal is unexpected, the catch shows its
    // message.
    void condition()
    {
        QFETCH(QString, condition);
        QFETCH(QString, attendu);
        QFETCH(int, erreur);
        try {
            const ConditionSql r = requeteSelection(m_base, QStringLiteral("societes"), condition);
            QCOMPARE(erreur, 0);
            // The ESCAPE clause holds the one quoted text the generated SQL may contain. Once it
            // is taken out, any quote left means that a value was written into the SQL instead of
            // being passed as a parameter.
            QString sansEchappement = r.sql;
            sansEchappement.remove(QStringLiteral("ESCAPE '\\'"));
            QVERIFY(!sansEchappement.contains(QLatin1Char('\''))); // values travel as parameters
            Recordset rs(m_base, r.sql, r.params);
            QStringList cles;
            for (; !rs.eof(); rs.moveNext())
                cles << rs.texte(QStringLiteral("societe"));
            QCOMPARE(cles.join(QLatin1Char(',')), attendu);
        } catch (const ErreurBase &e) {
            QVERIFY2(erreur != 0, qPrintable(e.texte()));
            QCOMPARE(e.numero(), erreur);
            QVERIFY(!e.texte().isEmpty());
        }
        // nothing of a refused condition ran
        QCOMPARE(m_base.valeur(QStringLiteral("SELECT count(*) FROM societes")).toInt(), 4);
    }

    // A date column compared with dates: an index that begins with the column still serves the
    // condition, and the rows found are the same with it or without it.
    void datesParUnIndex_data()
    {
        QTest::addColumn<bool>("index");
        QTest::newRow("sans index") << false;
        QTest::newRow("avec index") << true;
    }
    // Runs the same date range with and without an index on creation. The rows have to be the
    // same, and with the index the plan must really use it.
    void datesParUnIndex()
    {
        QFETCH(bool, index);
        if (index)
            m_base.executerModif(QStringLiteral("CREATE INDEX idx_creation ON societes (creation)"));
        // The column name is given in capitals on purpose. The answer has to follow the index
        // created just above, so for this column it is false in the first data row and true in the
        // second.
        QCOMPARE(m_base.ouvreIndex(QStringLiteral("societes"), QStringLiteral("CREATION")), index);
        // The UNIQUE on societe makes SQLite create an index of its own, so this is true whether
        // or not the other index was created.
        QVERIFY(m_base.ouvreIndex(QStringLiteral("societes"), QStringLiteral("societe")));
        const ConditionSql r = requeteSelection(
            m_base, QStringLiteral("societes"),
            QStringLiteral("creation Between #01/01/1999# And #12/31/1999#"));
        // The plan names the index only if the generated SQL compares the bare column. Wrapping
        // creation in a function would find the same rows but lose the index, and this check would
        // fail.
        QStringList plan = lignes(m_base, QStringLiteral("EXPLAIN QUERY PLAN ") + r.sql, r.params);
        QCOMPARE(plan.join(QLatin1Char(' ')).contains(QLatin1String("USING INDEX idx_creation")),
                 index);
        QStringList cles;
        for (Recordset rs(m_base, r.sql, r.params); !rs.eof(); rs.moveNext())
            cles << rs.texte(QStringLiteral("societe"));
        cles.sort(); // the index gives them by date
        QCOMPARE(cles, QStringList({"ABC", "abd"}));
    }

    void typesDesColonnes()
    {
        // The table is asked for in capitals, and the columns come back in their declared order
        // and spelling.
        QCOMPARE(m_base.colonnes(QStringLiteral("SOCIETES")),
                 QStringList({"societe", "raison_soc", "capital", "creation", "actif", "note",
                              "effectif", "cle_obligatoire"}));
        QCOMPARE(m_base.typeChamp("societes", "societe"), TypeChamp::Texte);
        QCOMPARE(m_base.typeChamp("societes", "NOTE"), TypeChamp::Memo);
        QCOMPARE(m_base.typeChamp("societes", "creation"), TypeChamp::Date);
        QCOMPARE(m_base.typeChamp("societes", "actif"), TypeChamp::OuiNon);
        QCOMPARE(m_base.typeChamp("societes", "capital"), TypeChamp::Monnaie);
        QCOMPARE(m_base.typeChamp("societes", "effectif"), TypeChamp::Nombre);
        // The width is the number in TEXT(30). A column whose type has no width gives 0.
        QCOMPARE(m_base.largeur("societes", "raison_soc"), 30);
        QCOMPARE(m_base.largeur("societes", "capital"), 0);
        // accented names match in any case, in conditions too
        QCOMPARE(m_base.nomColonne("DONNEURS", "CODE_PIÈCE"), QStringLiteral("code_pièce"));
        // SQLite folds only ASCII letters when it compares names, so È and è need matching by this
        // layer. The single row of donneurs has 1 in this column, which is both True and different
        // from False.
        const ConditionSql c =
            requeteSelection(m_base, "donneurs", "[CODE_PIÈCE] = True And Code_pièce <> False");
        QCOMPARE(Recordset(m_base, c.sql, c.params).recordCount(), 1);
        try {
            m_base.typeChamp("societes", "absent");
            QFAIL("unknown column accepted");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::ChampIntrouvable);
        }
    }

    // Two identical rows of a table without a key: editing the second changes only it.
    void sansCleLigneParLigne_data()
    {
        // Five ways to read one table that must all stay editable: its bare name, a filter, chosen
        // or renamed columns, an order, and an alias. The selects keep only the two CLI1 rows,
        // while the bare name also gives MARTIN.
        QTest::addColumn<QString>("source");
        QTest::newRow("table") << "repertorier";
        QTest::newRow("select") << "select * from repertorier where donneur = ?";
        QTest::newRow("select columns")
            << "SELECT contact, type_contact AS t FROM repertorier WHERE donneur = ?";
        QTest::newRow("select all ordered")
            << "select all * from repertorier where donneur = ? order by contact";
        // A final semicolon is accepted in a whole statement given as a source, although
        // condition_data() expects it to be refused in a condition.
        QTest::newRow("alias and semicolon")
            << "select r.* from repertorier as r where r.donneur = ?;";
    }
    // The table has no key and its first two rows are equal in every field, so an update or delete
    // that looked for the row by its values would touch both. Each row must be reached by its own
    // identity in the table.
    void sansCleLigneParLigne()
    {
        QFETCH(QString, source);
        // The bare table name has no placeholder, so it gets no value.
        const QVariantList p = source.contains(QLatin1Char('?'))
                                   ? QVariantList{QStringLiteral("CLI1")}
                                   : QVariantList{};
        Recordset rs(m_base, source, p);
        QVERIFY(!rs.lectureSeule());
        rs.moveNext();
        // Positions count from 0, so one move from the first row gives 1.
        QCOMPARE(rs.absolutePosition(), 1);
        rs.edit();
        // A renamed column is written under its alias, T here, and the value still has to land in
        // type_contact. The name is given in capitals and read back in lower case, so both
        // directions ignore case.
        rs.setValeur(source.contains("AS t") ? "T" : "TYPE_CONTACT", QStringLiteral("SEC"));
        rs.update();
        QCOMPARE(rs.valeur(source.contains("AS t") ? "t" : "type_contact").toString(),
                 QStringLiteral("SEC"));
        // The order by rowid shows which of the twins changed: it must be the second, the row at
        // position 1.
        QCOMPARE(
            lignes(m_base, "SELECT contact, donneur, type_contact FROM repertorier ORDER BY rowid"),
            QStringList({"DUPONT|CLI1|COMP", "DUPONT|CLI1|SEC", "MARTIN|CLI2|DIR"}));

        // deleting the first of the pair leaves the other
        rs.moveFirst();
        rs.deleteCurrent();
        QCOMPARE(
            lignes(m_base, "SELECT contact, donneur, type_contact FROM repertorier ORDER BY rowid"),
            QStringList({"DUPONT|CLI1|SEC", "MARTIN|CLI2|DIR"}));
        QCOMPARE(rs.texte("contact"), QStringLiteral("DUPONT")); // the next row is current
    }

    // A row shows what is stored when it becomes current; a row deleted meanwhile cannot be
    // written back.
    void lignesLuesQuandCourantes()
    {
        // Opened before the changes below, so the set already has its four rows. Whatever the
        // later checks see differently must have been read when the row became current.
        Recordset rs(m_base, "societes");
        m_base.executerModif(
            "UPDATE societes SET raison_soc = 'Nouveau nom' WHERE societe = 'abd'");
        rs.moveNext();
        QCOMPARE(rs.texte("raison_soc"), QStringLiteral("Nouveau nom"));
        m_base.executerModif("DELETE FROM societes WHERE societe = 'XYZ'");
        rs.moveNext();
        // The deleted row keeps its place in the set and its fields read as null. edit() and
        // setValeur() still work on it; it is update() that finds nothing to write to and raises
        // EnrSupprime.
        QVERIFY(rs.valeur("societe").isNull());
        rs.edit();
        rs.setValeur("raison_soc", QStringLiteral("Perdu"));
        try {
            rs.update();
            QFAIL("deleted row written");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::EnrSupprime);
        }
        QCOMPARE(m_base.valeur("SELECT count(*) FROM societes").toInt(), 3);
        // Running the source again is what removes the missing row from the set, leaving three of
        // the four.
        rs.requery();
        QCOMPARE(rs.recordCount(), 3);
    }

    // A large set read a block of rows at a time: every row in its place whichever way it is
    // walked, a row changed by this connection or by another program shown as stored now.
    void blocsDeLignes()
    {
        m_base.executerModif("CREATE TABLE grande (n INTEGER, t TEXT)");
        {
            // One transaction around the thousand inserts saves a commit for each row, which would
            // be slow on disk.
            Transaction t(m_base);
            for (int i = 0; i < 1000; ++i)
                m_base.executerModif("INSERT INTO grande VALUES (?, ?)",
                                     {i, QStringLiteral("ligne %1").arg(i)});
            t.valider();
        }
        Recordset rs(m_base, "grande");
        QCOMPARE(rs.recordCount(), 1000);
        for (int i = 0; !rs.eof(); rs.moveNext(), ++i)
            QCOMPARE(rs.nombre("n"), double(i));
        rs.moveLast();
        // The walk back starts on 999 and ends when movePrevious() goes past the first row and
        // bof() becomes true, so it also crosses every block boundary in the other direction.
        for (int i = 999; !rs.bof(); rs.movePrevious(), --i)
            QCOMPARE(rs.texte("t"), QStringLiteral("ligne %1").arg(i));

        // Rows were inserted from 0 upwards, so position 700 holds n = 700 and the two rows
        // changed next are the ones just after it.
        rs.setAbsolutePosition(700);
        QCOMPARE(rs.texte("t"), QStringLiteral("ligne 700"));
        m_base.executerModif("UPDATE grande SET t = 'par moi' WHERE n = 701");
        rs.moveNext();
        QCOMPARE(rs.texte("t"), QStringLiteral("par moi"));
        // The result matters as much as the new text: the other connection does not wait for
        // locks, so success means the open record set holds none that would stop a writer.
        QVERIFY(parUnAutre("UPDATE grande SET t = 'par un autre' WHERE n = 702"));
        rs.moveNext();
        // QTRY_COMPARE repeats the read for a while and lets events run in between, so a change
        // made by another connection may take a moment to be noticed.
        QTRY_COMPARE(rs.texte("t"), QStringLiteral("par un autre"));

        // Deleting row 300 makes 301 current in its place. Going back one must then give 299, with
        // no hole where the deleted row was.
        rs.setAbsolutePosition(300);
        rs.deleteCurrent();
        QCOMPARE(rs.nombre("n"), 301.0);
        rs.movePrevious();
        QCOMPARE(rs.nombre("n"), 299.0);

        // Rows in another order than the table's, read by their rowids.
        Recordset tiers(m_base, "SELECT * FROM grande WHERE n % 3 = 1 ORDER BY n DESC");
        // The values kept are 1, 4, 7 up to 997, which makes (997 - 1) / 3 + 1 = 333 rows. Row
        // 300, deleted above, is a multiple of 3 and was not among them.
        QCOMPARE(tiers.recordCount(), 333);
        for (int i = 997; !tiers.eof(); tiers.moveNext(), i -= 3)
            QCOMPARE(tiers.nombre("n"), double(i));
        // SQLite refuses to drop a table while a statement of the same connection is still reading
        // it. Both record sets are still alive here, so this also shows that they leave no such
        // statement running.
        m_base.executerModif("DROP TABLE grande");
    }

    // Fields are read with a block only once asked: one asked first mid-walk, moving back, or
    // an edit (which takes every field) shows the row as stored.
    void champsLusAuBesoin()
    {
        m_base.executerModif("CREATE TABLE grande (n INTEGER, t TEXT, u TEXT)");
        {
            Transaction t(m_base);
            for (int i = 0; i < 600; ++i)
                m_base.executerModif(
                    "INSERT INTO grande VALUES (?, ?, ?)",
                    {i, QStringLiteral("t%1").arg(i), QStringLiteral("u%1").arg(i)});
            t.valider();
        }
        Recordset rs(m_base, "grande");
        // Only n is asked for during the first 300 rows, so t and u have had no reason to be read
        // when the next lines ask for them.
        for (int i = 0; i < 300; ++i, rs.moveNext())
            QCOMPARE(rs.nombre("n"), double(i));
        QCOMPARE(rs.texte("t"), QStringLiteral("t300"));
        rs.movePrevious();
        // The row just before the current one was passed while only n was in use. Its t has to be
        // fetched now, and n must still belong to the same row afterwards.
        QCOMPARE(rs.texte(QString::fromLatin1("T")), QStringLiteral("t299"));
        QCOMPARE(rs.nombre("n"), 299.0);
        rs.edit();
        // This is the first time u is asked for, and the row is already in edit. The value must
        // come from the table and not appear as empty.
        QCOMPARE(rs.texte("u"), QStringLiteral("u299"));
        rs.setValeur("n", -1);
        rs.update();
        // Only n was set. Had the update also written fields that were never read, t or u could
        // have been lost; the stored row must still have both.
        QCOMPARE(m_base.valeur("SELECT t || u FROM grande WHERE n = -1").toString(),
                 QStringLiteral("t299u299"));
        QCOMPARE(rs.texte("u"), QStringLiteral("u299"));
        m_base.executerModif("DROP TABLE grande");
    }

    // Parameters bound as QSqlQuery binds them, values given back as it gives them.
    void lectureDirecte_data()
    {
        // parametre is the value bound, typeStocke the storage class SQLite gives it, and relu the
        // value read back, which need not have the type that was bound.
        QTest::addColumn<QVariant>("parametre");
        QTest::addColumn<QString>("typeStocke");
        QTest::addColumn<QVariant>("relu");
        QTest::newRow("null variant") << QVariant() << "null" << QVariant();
        // A null QString is bound as NULL, while the empty but non-null text in the next row stays
        // a text of length zero. Columns that allow NULL depend on this difference.
        QTest::newRow("null text") << QVariant(QString()) << "null" << QVariant();
        QTest::newRow("empty text")
            << QVariant(QStringLiteral("")) << "text" << QVariant(QStringLiteral(""));
        QTest::newRow("text") << QVariant(QStringLiteral("Été à 5 €")) << "text"
                              << QVariant(QStringLiteral("Été à 5 €"));
        // SQLite has no boolean, so true is stored as the integer 1. Whole numbers come back as
        // 64-bit values whatever type was bound.
        QTest::newRow("bool") << QVariant(true) << "integer" << QVariant(qint64(1));
        QTest::newRow("int") << QVariant(-7) << "integer" << QVariant(qint64(-7));
        QTest::newRow("long") << QVariant(qint64(1) << 40) << "integer"
                              << QVariant(qint64(1) << 40);
        QTest::newRow("double") << QVariant(2.5) << "real" << QVariant(2.5);
        // A date is bound as ISO text and read back as text. Turning it into a QDate is left to
        // the typed getters, such as date() of Recordset.
        QTest::newRow("date") << QVariant(QDate(2000, 2, 29)) << "text"
                              << QVariant(QStringLiteral("2000-02-29"));
        QTest::newRow("null date") << QVariant(QDate()) << "null" << QVariant();
        // The zero byte in the middle shows that the length is passed along: a reader that stopped
        // at the first zero would return one byte instead of three.
        QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3)) << "blob"
                               << QVariant(QByteArray("a\0b", 3));
    }
    void lectureDirecte()
    {
        QFETCH(QVariant, parametre);
        QFETCH(QString, typeStocke);
        QFETCH(QVariant, relu);
        // The value is bound twice, once to be returned and once for typeof(), because the type
        // read back in C++ does not say how the engine stored it.
        Lecture l(m_base, "SELECT ? AS \"x\", typeof(?)", {parametre, parametre});
        QCOMPARE(l.nom(0), QStringLiteral("x"));
        QVERIFY(l.suivante());
        QCOMPARE(l.texte(1), typeStocke);
        const QVariant v = l.valeur(0);
        QCOMPARE(v.isValid(), relu.isValid());
        if (relu.isValid()) {
            // Two QVariants holding numbers of different types can compare as equal, so the type
            // is checked by itself before the value.
            QCOMPARE(v.metaType(), relu.metaType());
            QCOMPARE(v, relu);
        }
        // the same value kept compactly and read back
        LignesCompactes c;
        c.ajouter(l, 0, 1);
        QCOMPARE(c.valeur(0, 0), v);
        QVERIFY(!l.suivante());
    }

    // Values kept in their shortest form read back exactly as the engine gave them, through
    // every reader of compact rows: a row read back, one value, its raw form, and a stream.
    void lignesCompactesExactes_data()
    {
        QTest::addColumn<QVariant>("v");
        // The integers sit on both sides of the 16-bit and 32-bit limits, as in 32767 and 32768,
        // where a shorter form stops being possible. The 1 << 40 and the 64-bit minimum need the
        // wide form.
        const qint64 bornes[] = {0, -1, 32767, 32768, -32768, -32769, 2147483647, 2147483648LL,
                                 -2147483648LL, -2147483649LL, qint64(1) << 40,
                                 std::numeric_limits<qint64>::min()};
        for (const qint64 e : bornes)
            QTest::newRow(qPrintable(QString::number(e))) << QVariant(e);
        // Some of these numbers are short decimals and others are not. 0.1 + 0.2 is not exactly
        // 0.3 and 1.0 / 3 has no finite form, so keeping a rounded decimal would change them. The
        // last one is the smallest positive value a double can hold.
        const double reels[] = {1.25, 76.225, -60.98, 0.0001, 199999.9999, 200000.0001, 1e300,
                                0.1 + 0.2, -0.0, 1.0 / 3, std::numeric_limits<double>::denorm_min()};
        for (const double r : reels)
            QTest::newRow(qPrintable(QString::number(r, 'g', 17))) << QVariant(r);
        QTest::newRow("texte de 255 octets") << QVariant(QString(254, QLatin1Char('a')) + "é");
        QTest::newRow("texte de 256 octets") << QVariant(QString(255, QLatin1Char('a')) + "é");
        QTest::newRow("texte vide") << QVariant(QStringLiteral(""));
    }
    void lignesCompactesExactes()
    {
        QFETCH(QVariant, v);
        // The second column is a marker. If the first value were read with the wrong length, the
        // reader would start the second at the wrong byte and 'après' would not come out.
        Lecture l(m_base, "SELECT ?, 'après'", {v});
        QVERIFY(l.suivante());
        // The yardstick is what the engine returned, not what was bound, so any conversion made
        // while binding does not count as a loss in the compact form.
        const QVariant attendu = l.valeur(0);
        // QCOMPARE leaves the function it stands in when it fails. Here that is the lambda: the
        // failure is recorded, but the test goes on with its next line.
        auto identique = [&](const QVariant &lu) {
            QCOMPARE(lu.metaType(), attendu.metaType());
            // The number is compared in hexadecimal because 0.0 == -0.0 is true and QCOMPARE lets
            // doubles differ slightly. The written form shows the sign and every bit.
            if (attendu.typeId() == QMetaType::Double) // the same bits: -0.0 stays -0.0
                QCOMPARE(QByteArray::number(lu.toDouble(), 'a'),
                         QByteArray::number(attendu.toDouble(), 'a'));
            QCOMPARE(lu, attendu);
        };
        LignesCompactes c;
        c.ajouter(l, 0, 2);
        // The same row is added again from a list of values, so rows 0 and 1 come from the two
        // ways of adding and must read back alike.
        c.ajouter(QVariantList{attendu, QStringLiteral("après")});
        for (int ligne : {0, 1}) {
            identique(c.valeur(ligne, 0));
            identique(c.ligne(ligne).at(0));
            QCOMPARE(c.valeur(ligne, 1), QVariant(QStringLiteral("après")));
        }
        Lecture::Brut b;
        QVERIFY(c.brut(0, 0, b));
        identique(b.valeur());
        QByteArray flux;
        encoderLigne(flux, l, 0, 2);
        const char *p = flux.constData();
        // The header length is taken from the first byte alone, before the rest of the value is
        // looked at, and it can never exceed the length of the whole value.
        QVERIFY(tailleEntete(*p) <= tailleValeur(p));
        // The end of the value is worked out first, because decoderValeur() moves p forward.
        // Afterwards p must stand exactly there, and after the second value at the end of the
        // stream, with no byte left over.
        const char *suivante = p + tailleValeur(p);
        identique(decoderValeur(p));
        QCOMPARE(p, suivante);
        QCOMPARE(decoderValeur(p), QVariant(QStringLiteral("après")));
        QCOMPARE(p, flux.constData() + flux.size());
    }

    void lectureRefusee()
    {
        try {
            Lecture l(m_base, "SELECT * FROM absente");
            QFAIL("unknown table read");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::TableIntrouvable);
        }
        try {
            // The statement has two placeholders and gets one value. SQLite would take the unbound
            // one as NULL, so the count has to be checked before the statement runs.
            Lecture l(m_base, "SELECT ? + ?", {1});
            QFAIL("missing parameter bound");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::ParametreManquant);
        }
    }

    // Rows kept over several pieces of storage, one of them larger than a piece, read back whole.
    void grandesLignesCompactes()
    {
        // 3 << 20 is 3,145,728 characters, put in as row 1500 among rows of about a thousand.
        const QString grand(3 << 20, QLatin1Char('x'));
        // The statement is prepared once, and the values given here are replaced in every turn of
        // the loop. The 'é' added by the SQL is a marker at the very end of each text, so a cut
        // text would show.
        Lecture l(m_base, "SELECT ?1, ?2 || 'é'", {qint64(0), QString()});
        LignesCompactes c;
        for (int i = 0; i < 3000; ++i) {
            l.lier(0, qint64(i));
            l.lier(1, i == 1500 ? grand : QString(1000, QLatin1Char('a' + i % 26)));
            QVERIFY(l.suivante());
            c.ajouter(l, 0, 2);
            // SQLite does not accept new values for a statement that has been stepped and not
            // reset, so without this line the next lier() could not take effect.
            l.reinitialiser();
        }
        QCOMPARE(c.taille(), 3000);
        // The rows looked at are the first two, the huge one with its neighbours on both sides,
        // and the last. A mistake in finding the storage of a row would most likely show around
        // row 1500.
        for (int i : {0, 1, 1499, 1500, 1501, 2999}) {
            QCOMPARE(c.valeur(i, 0).toLongLong(), qint64(i));
            const QString t = c.ligne(i).at(1).toString();
            QCOMPARE(t.size(), (i == 1500 ? grand.size() : 1000) + 1);
            QCOMPARE(t.at(t.size() - 1), QChar(0xe9));
            // The first letter depends on the row: 1499 % 26 is 17, which gives 'r', and 1501
            // gives 't'. A row read in place of its neighbour would therefore be noticed.
            QCOMPARE(t.at(0), i == 1500 ? QLatin1Char('x') : QLatin1Char('a' + i % 26));
        }
    }

    // A row larger than the room it starts in, first of its store or after clear(), moves
    // whole to a piece of its own; the rows after it follow.
    void ligneCompacteSansPlace()
    {
        const QString grand(40000, QLatin1Char('g'));
        Lecture l(m_base, "SELECT ?1, ?2", {qint64(0), QString()});
        LignesCompactes c;
        // The first turn starts with a new store and the second with the same store after clear().
        // The large row comes first in both, when there is no earlier row to share its room with.
        for (int tour = 0; tour < 2; ++tour) {
            for (int i = 0; i < 3; ++i) {
                l.lier(0, qint64(i));
                l.lier(1, i == 0 ? grand : QStringLiteral("p%1").arg(i));
                QVERIFY(l.suivante());
                c.ajouter(l, 0, 2);
                l.reinitialiser();
            }
            // The second turn must give 3 again and not 6, so clear() really forgets the rows and
            // numbering starts from 0.
            QCOMPARE(c.taille(), 3);
            QCOMPARE(c.ligne(0), (QVariantList{qint64(0), grand}));
            QCOMPARE(c.ligne(2), (QVariantList{qint64(2), QStringLiteral("p2")}));
            c.clear();
        }
    }

    // A walk from first to last row by one statement: the same sources and getters as a
    // record set, nothing to move back to, the lock gone with the last row.
    void parcours()
    {
        // The limit of 60 leaves out A_C with 50, and XYZ because its capital is NULL. The
        // descending order puts abd, with 200, before ABC.
        Parcours p(m_base,
                   "SELECT societe, capital, creation, actif FROM societes WHERE capital > ? ORDER "
                   "BY capital DESC",
                   {60});
        QStringList vus;
        for (; !p.eof(); p.moveNext())
            vus << p.texte("SOCIETE") + QLatin1Char('|') + p.monnaie("capital").toString() +
                       QLatin1Char('|') + p.date("creation").toString(Qt::ISODate) +
                       QLatin1Char('|') + (p.ouiNon("actif") ? QLatin1Char('V') : QLatin1Char('F'));
        // monnaie() writes the amount with a decimal comma, where the table holds 100.5. Both rows
        // read as true although one stores -1 and the other 1.
        QCOMPARE(vus, (QStringList{"abd|200|1999-01-01|V", "ABC|100,5|1999-12-25|V"}));
        // Once eof() is true there is no row to leave, so another move raises an error instead of
        // being ignored.
        QVERIFY_THROWS_EXCEPTION(ErreurBase, p.moveNext());
        Parcours table(m_base, "repertorier");
        QCOMPARE(table.champs(), (QStringList{"contact", "donneur", "type_contact"}));
        try {
            table.valeur("inconnu");
            QFAIL("unknown field read");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::ChampIntrouvable);
        }
        int n = 0;
        // The loop must run to the end. The write made by the other connection just after it
        // succeeds only because reaching the last row lets go of the read lock.
        for (; !table.eof(); table.moveNext())
            ++n;
        QCOMPARE(n, 3);
        // The walk over, another connection writes at once: no read lock is left.
        QVERIFY(parUnAutre("DELETE FROM repertorier WHERE contact = 'MARTIN'"));
    }

    void sourcesEnLecture_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("champ"); // its width comes from the table it reads
        QTest::addColumn<int>("largeur");
        // None of these sources ties a result row to a single row of one table, so each must open
        // as read-only. The width can still be found when a result column comes straight from a
        // table column, as donneur does here.
        QTest::newRow("join")
            << "select s.societe, d.donneur from societes s, donneurs d where s.societe = d.societe"
            << "donneur" << 8;
        QTest::newRow("join keyword")
            << "select * from societes join donneurs on donneurs.societe = societes.societe"
            << "raison_soc" << 30;
        // A computed column has no table column behind it, so its width is 0.
        QTest::newRow("aggregate") << "select count(*) as n from societes"
                                   << "n" << 0;
        QTest::newRow("group by") << "select actif from societes group by actif"
                                  << "actif" << 0;
        QTest::newRow("distinct") << "select distinct actif from societes"
                                  << "actif" << 0;
        // The width is followed through the inner select to societes.societe, declared TEXT(8).
        QTest::newRow("subquery in from") << "select * from (select societe from societes)"
                                          << "societe" << 8;
    }
    void sourcesEnLecture()
    {
        QFETCH(QString, source);
        QFETCH(QString, champ);
        QFETCH(int, largeur);
        Recordset rs(m_base, source);
        QVERIFY(rs.lectureSeule());
        QVERIFY(rs.recordCount() > 0);
        // A bookmark identifies a row to come back to and edit. A read-only set has none to give,
        // so the value is null rather than a position that could be mistaken for one.
        QVERIFY(rs.bookmark().isNull());
        QCOMPARE(rs.largeur(champ), largeur);
        try {
            rs.edit();
            QFAIL("read-only source edited");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::LectureSeuleRs);
        }
    }

    void navigationEtNouvelleLigne()
    {
        // The condition keeps ABC with -1 and abd with 1. XYZ has 0 and A_C has NULL, so neither
        // passes.
        Recordset rs(m_base, "select * from societes where actif <> 0");
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY(!rs.bof() && !rs.eof());
        rs.movePrevious();
        QVERIFY(rs.bof());
        // The first move past the last row is allowed and sets eof(). It is the next one that
        // raises NoEnrCourant.
        rs.moveLast();
        rs.moveNext();
        QVERIFY(rs.eof());
        try {
            rs.moveNext();
            QFAIL("moved past the end");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::NoEnrCourant);
        }
        rs.moveFirst();
        QVERIFY(rs.ouiNon("actif"));
        rs.moveNext();
        QVERIFY(rs.ouiNon("actif")); // 1 reads as true as -1 does
        QCOMPARE(rs.date("creation"), QDate(1999, 1, 1));

        // a new row: written with -1 and an ISO date; the previous row stays current
        const QVariant avant = rs.bookmark();
        rs.addNew();
        rs.setValeur("societe", QStringLiteral("NEW"));
        // True is stored as -1, although the test data also holds a 1. Both forms read as true.
        rs.setValeur("actif", true);
        rs.setValeur("creation", QDate(2001, 2, 3));
        // Money keeps four decimals, so 10.123456 is stored as 10.1235.
        rs.setValeur("capital", 10.123456);
        rs.update();
        QCOMPARE(rs.bookmark(), avant);
        QCOMPARE(rs.recordCount(), 3);
        // The new row joins the set without becoming current. lastModified() is how to reach it
        // after update().
        rs.setBookmark(rs.lastModified());
        QCOMPARE(rs.texte("societe"), QStringLiteral("NEW"));
        QCOMPARE(
            lignes(
                m_base,
                "SELECT actif, creation, capital, raison_soc FROM societes WHERE societe = 'NEW'"),
            QStringList({"-1|2001-02-03|10.1235|<null>"}));
        try {
            rs.setBookmark(987654);
            QFAIL("unknown bookmark accepted");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::SignetInvalide);
        }
        // only changed fields are written: another program's change of another field stays
        rs.edit();
        // This change comes after edit() has opened the buffer, which still holds the older
        // raison_soc. Had update() written the whole buffer, 'Ailleurs' would have been
        // overwritten.
        m_base.executerModif("UPDATE societes SET raison_soc = 'Ailleurs' WHERE societe = 'NEW'");
        rs.setValeur("effectif", 7);
        rs.update();
        QCOMPARE(lignes(m_base, "SELECT raison_soc, effectif FROM societes WHERE societe = 'NEW'"),
                 QStringList({"Ailleurs|7"}));
    }

    // Values given as typed: stored in the column's form, or refused with nothing written.
    void conversions_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QVariant>("donnee");
        QTest::addColumn<QString>("stocke"); // as read back; "" when refused
        // What a user types has the day first, so 25/12/1998 is Christmas Day. That is the reverse
        // of the #12/25/1999# form used in conditions.
        QTest::newRow("date typed") << "creation" << QVariant("25/12/1998") << "1998-12-25";
        QTest::newRow("date iso") << "creation" << QVariant("1998-12-25") << "1998-12-25";
        // A blank text means no date and is stored as NULL. The last row of this table shows that
        // the same blank is kept as it is in a text column.
        QTest::newRow("date blank") << "creation" << QVariant("  ") << "<null>";
        QTest::newRow("date impossible") << "creation" << QVariant("31/02/2000") << "";
        // The space groups the thousands and the comma marks the decimals, so "1 234,50" becomes
        // 1234.5.
        QTest::newRow("money grouped") << "capital" << QVariant("1 234,50") << "1234.5";
        QTest::newRow("money rounded") << "capital" << QVariant(2.00015) << "2.0002";
        QTest::newRow("money text") << "capital" << QVariant("douze") << "";
        QTest::newRow("number grouped") << "effectif" << QVariant(" 1 234 ") << "1234";
        // A fraction is refused for a whole-number column instead of being rounded, because the
        // user would not see that 7,5 had turned into something else.
        QTest::newRow("fraction in whole number") << "effectif" << QVariant("7,5") << "";
        QTest::newRow("yes/no vrai") << "actif" << QVariant("Vrai") << "-1";
        // Any number other than zero counts as true and is stored as -1, not as the number given.
        QTest::newRow("yes/no number") << "actif" << QVariant(5) << "-1";
        QTest::newRow("yes/no faux") << "actif" << QVariant("faux") << "0";
        QTest::newRow("yes/no other") << "actif" << QVariant("peut-être") << "";
        QTest::newRow("text blank kept") << "raison_soc" << QVariant(" ") << " ";
    }
    void conversions()
    {
        QFETCH(QString, champ);
        QFETCH(QVariant, donnee);
        QFETCH(QString, stocke);
        Recordset rs(m_base, "societes");
        // A bookmark of an editable table takes its rowid, so a row can be made current by looking
        // its rowid up with SQL.
        rs.setBookmark(m_base.valeur("SELECT rowid FROM societes WHERE societe = 'XYZ'"));
        const QStringList avant = lignes(m_base, "SELECT * FROM societes ORDER BY rowid");
        rs.edit();
        try {
            // The refusal may come from setValeur() or from update(). Both are inside the try, and
            // in either case the table must be as it was before.
            rs.setValeur(champ, donnee);
            rs.update();
            QVERIFY2(!stocke.isEmpty(), "bad value accepted");
        } catch (const ErreurBase &e) {
            QVERIFY2(stocke.isEmpty(), qPrintable(e.texte()));
            QCOMPARE(e.numero(), erreurs::Conversion);
            QCOMPARE(lignes(m_base, "SELECT * FROM societes ORDER BY rowid"), avant);
            return;
        }
        QCOMPARE(lignes(m_base,
                        QStringLiteral("SELECT %1 FROM societes WHERE societe = 'XYZ'").arg(champ)),
                 QStringList{stocke});
    }

    void lecturesTypees()
    {
        // The key is sought as "abc" and finds ABC, since the column compares without regard to
        // case.
        Recordset rs(m_base, "select * from societes where societe = ?", {"abc"});
        // The raw amount counts ten-thousandths: 100.5 is 1005000.
        QCOMPARE(rs.monnaie("CAPITAL"), Currency::fromRaw(1005000));
        QCOMPARE(rs.date("creation"), QDate(1999, 12, 25));
        QVERIFY(rs.ouiNon("actif"));
        // A NULL note reads as an empty text through texte(). Only valeur() tells a missing note
        // from an empty one.
        QCOMPARE(rs.texte("note"), QString());
        QVERIFY(rs.valeur("note").isNull());
        QCOMPARE(rs.typeChamp("capital"), TypeChamp::Monnaie);
        QCOMPARE(rs.largeur("societe"), 8);
    }

    // Refused rows: the right number, nothing written, the buffer still open.
    void ecrituresRefusees_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("erreur");
        // The key ABC exists already, and the column ignores case, so "abc" is a duplicate.
        QTest::newRow("duplicate key") << "societe"
                                       << "abc" << erreurs::Doublon;
        QTest::newRow("code too long") << "societe"
                                       << "NEUFCHARS" << erreurs::TropLong;
        QTest::newRow("text too long")
            << "raison_soc" << QString(31, QLatin1Char('x')) << erreurs::TropLong;
    }
    // Tries the same bad value in a new row and then in an existing one. After each refusal the
    // table must be unchanged.
    void ecrituresRefusees()
    {
        QFETCH(QString, champ);
        QFETCH(QString, valeur);
        QFETCH(int, erreur);
        const QStringList avant = lignes(m_base, "SELECT * FROM societes ORDER BY rowid");
        Recordset rs(m_base, "societes");
        rs.addNew();
        // Gives the new row a valid key when another field is tested, so that the tested field is
        // the only cause of the refusal.
        if (champ != QLatin1String("societe"))
            rs.setValeur("societe", QStringLiteral("OK"));
        rs.setValeur(champ, valeur);
        try {
            rs.update();
            QFAIL("refused row written");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreur);
            QVERIFY(
                QString::fromUtf8(e.what()).startsWith(QStringLiteral("Erreur N°%1").arg(erreur)));
        }
        // The buffer stays open after a refusal, so the user can correct the value and try again
        // without typing the whole row a second time. The count is still 4, as the row has not
        // been added.
        QCOMPARE(rs.mode(), Recordset::Mode::Ajout);
        QCOMPARE(lignes(m_base, "SELECT * FROM societes ORDER BY rowid"), avant);
        QCOMPARE(rs.recordCount(), 4);
        // the same through an edit of an existing row
        rs.cancelUpdate();
        rs.moveLast();
        rs.edit();
        rs.setValeur(champ, valeur);
        QVERIFY_THROWS_EXCEPTION(ErreurBase, rs.update());
        QCOMPARE(lignes(m_base, "SELECT * FROM societes ORDER BY rowid"), avant);
    }

    // Engine failures reach the windows as the numbers the users know.
    void erreursDuMoteur_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("erreur");
        QTest::newRow("duplicate")
            << "INSERT INTO societes (societe) VALUES ('ABC')" << erreurs::Doublon;
        QTest::newRow("too long") << "UPDATE societes SET societe = '123456789'"
                                  << erreurs::TropLong;
        // This and the too-long key above both break a CHECK constraint, which SQLite reports as
        // one kind of failure. The layer must look at which rule was broken to give Conversion
        // here and TropLong there.
        QTest::newRow("text in number")
            << "UPDATE societes SET effectif = 'douze'" << erreurs::Conversion;
        QTest::newRow("not a day")
            << "UPDATE societes SET creation = '25/12/1998'" << erreurs::Conversion;
        QTest::newRow("required") << "UPDATE societes SET cle_obligatoire = NULL"
                                  << erreurs::ValeurNulle;
        QTest::newRow("unknown table") << "SELECT * FROM absente" << erreurs::TableIntrouvable;
        QTest::newRow("unknown column")
            << "SELECT absente FROM societes" << erreurs::ParametreManquant;
        QTest::newRow("syntax") << "SELECT * FROM societes WHERE" << erreurs::Syntaxe;
        // The first statement is valid by itself, so the refusal must come before either one runs.
        // The check on donneurs at the end of the test shows that its row was not deleted.
        QTest::newRow("two statements")
            << "DELETE FROM donneurs; DELETE FROM societes" << erreurs::Syntaxe;
        QTest::newRow("missing parameter")
            << "DELETE FROM societes WHERE societe = ?" << erreurs::ParametreManquant;
    }
    void erreursDuMoteur()
    {
        QFETCH(QString, sql);
        QFETCH(int, erreur);
        const QStringList avant = lignes(m_base, "SELECT * FROM societes ORDER BY rowid");
        try {
            m_base.executerModif(sql);
            QFAIL("statement accepted");
        } catch (const ErreurBase &e) {
            QVERIFY2(e.numero() == erreur, qPrintable(e.texte()));
        }
        QCOMPARE(lignes(m_base, "SELECT * FROM societes ORDER BY rowid"), avant);
        QCOMPARE(lignes(m_base, "SELECT count(*) FROM donneurs"), QStringList{"1"});
    }

    void transactionAnnulee()
    {
        const QStringList avant = lignes(m_base, "SELECT * FROM repertorier ORDER BY rowid");
        try {
            // The third statement throws before valider() is reached. Leaving the block destroys
            // t, and that undoes the delete and the insert that had already succeeded: 'TROPLONG'
            // has 8 characters where 4 are allowed.
            Transaction t(m_base);
            m_base.executerModif("DELETE FROM repertorier WHERE donneur = ?", {"CLI1"});
            m_base.executerModif("INSERT INTO repertorier VALUES (?, ?, ?)", {"A", "CLI1", "COMP"});
            m_base.executerModif("INSERT INTO repertorier VALUES (?, ?, ?)",
                                 {"B", "CLI1", "TROPLONG"});
            t.valider();
            QFAIL("too-long value accepted");
        } catch (const ErreurBase &e) {
            QCOMPARE(e.numero(), erreurs::TropLong);
        }
        QCOMPARE(lignes(m_base, "SELECT * FROM repertorier ORDER BY rowid"), avant);

        { // nested: the inner part is undone, the outer part kept
            Transaction t(m_base);
            m_base.executerModif("DELETE FROM repertorier WHERE donneur = ?", {"CLI2"});
            {
                // The inner transaction ends without valider(), so only its delete of all rows is
                // undone. The outer one still holds its own delete of MARTIN and commits it, which
                // leaves the two DUPONT rows.
                Transaction interne(m_base);
                m_base.executerModif("DELETE FROM repertorier");
            }
            t.valider();
        }
        QCOMPARE(lignes(m_base, "SELECT contact FROM repertorier"),
                 QStringList({"DUPONT", "DUPONT"}));
    }

    // The product's main database: every declared type is told apart, every table opens as
    // an updatable record set, and the conditions the dialogs write run on it.
    void schemaPrincipal_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("colonne");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("largeur");
        // Each row names one column of the main database for one declared type, so that a type
        // read as another shows up by name.
        QTest::newRow("code") << "societes"
                              << "societe" << int(TypeChamp::Texte) << 8;
        QTest::newRow("money") << "societes"
                               << "capital" << int(TypeChamp::Monnaie) << 0;
        QTest::newRow("date") << "individus"
                              << "sortie" << int(TypeChamp::Date) << 0;
        QTest::newRow("yes/no accented") << "typop"
                                         << "CODE_PIÈCE" << int(TypeChamp::OuiNon) << 0;
        QTest::newRow("time as money") << "travailler"
                                       << "temps_travail" << int(TypeChamp::Monnaie) << 0;
        QTest::newRow("double") << "factures"
                                << "taux_tva" << int(TypeChamp::Nombre) << 0;
        QTest::newRow("integer") << "donneurs"
                                 << "jours_paiement" << int(TypeChamp::Nombre) << 0;
        QTest::newRow("wide text") << "donneurs"
                                   << "mode_paiement" << int(TypeChamp::Texte) << 255;
    }
    void schemaPrincipal()
    {
        QFETCH(QString, table);
        QFETCH(QString, colonne);
        QFETCH(int, type);
        QFETCH(int, largeur);
        // The database is made by the first data row that needs it and kept for the others,
        // because init() rebuilds only the small one.
        if (m_principale.isEmpty())
            m_principale = support::creerBaseTest(m_dir.path(), schema::Type::Principale, true);
        QVERIFY(!m_principale.isEmpty());
        const Base b = Base::ouvrir(m_principale, QString());
        QCOMPARE(int(b.typeChamp(table, colonne)), type);
        QCOMPARE(b.largeur(table, colonne), largeur);
        // The rest looks at the whole database and not at one column, so it runs for the first
        // data row only and is not repeated eight times.
        if (QByteArray(QTest::currentDataTag()) != "code")
            return;
        const QStringList tables = [&] {
            QStringList r;
            // Names that begin with sqlite belong to the engine's own tables, which cannot be
            // edited like the others.
            QSqlQuery q = b.executer(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
            while (q.next())
                r << q.value(0).toString();
            return r;
        }();
        QVERIFY(tables.size() > 20);
        for (const QString &t : tables) {
            Recordset rs(b, t);
            QVERIFY2(!rs.lectureSeule(), qPrintable(t));
            QCOMPARE(rs.champs(), b.colonnes(t));
        }
        // Like '*' matches any text but not NULL, and the wide date range likewise drops rows
        // without a date. The expected count is therefore that of the rows where both fields are
        // filled.
        const ConditionSql c = requeteSelection(
            b, "travailler",
            "(date_travail Between #01/01/1990# And #12/31/2099#) AND individu Like '*'");
        const int attendu = b.valeur("SELECT count(*) FROM travailler WHERE date_travail IS NOT "
                                     "NULL AND individu IS NOT NULL")
                                .toInt();
        // Without this check an empty table would make the comparison below pass as 0 = 0 and
        // prove nothing.
        QVERIFY(attendu > 0);
        QCOMPARE(Recordset(b, c.sql, c.params).recordCount(), attendu);
    }

    void ouverture_data()
    {
        QTest::addColumn<QString>("chemin"); // "@" stands for the test database
        QTest::addColumn<QString>("connect");
        QTest::addColumn<int>("erreur");
        QTest::newRow("empty connect") << "@"
                                       << "" << 0;
        // The small database has no password. One given in the connection text does not stop it
        // from opening.
        QTest::newRow("password") << "@"
                                  << ";PWD=secret" << 0;
        QTest::newRow("access") << "@"
                                << "Access;" << 0;
        QTest::newRow("options") << "@"
                                 << "DATABASE=x;UID=y" << 0;
        // A connection text that begins with the name of another database engine is refused even
        // though the file itself could be opened.
        QTest::newRow("odbc") << "@"
                              << "ODBC;DSN=compta" << erreurs::MoteurInconnu;
        QTest::newRow("dbase") << "@"
                               << "dBASE III;" << erreurs::MoteurInconnu;
        // A missing file in an existing folder and a path whose folder is missing have separate
        // numbers, so the user can be told which part is wrong.
        QTest::newRow("missing file") << "absent.db"
                                      << "" << erreurs::FichierIntrouvable;
        QTest::newRow("missing folder") << "nulle/part/absent.db"
                                        << "" << erreurs::CheminInvalide;
        QTest::newRow("not a database") << "texte.txt"
                                        << "" << erreurs::FichierInvalide;
        QTest::newRow("folder") << "."
                                << "" << erreurs::FichierInvalide;
    }
    void ouverture()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, connect);
        QFETCH(int, erreur);
        QFile f(m_dir.filePath("texte.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The content has to be long enough to be read as a database page and still not be one, so
        // the refusal rests on what is in the file and not on it being empty.
        f.write(QByteArray(4096, 'x'));
        f.close();
        const QString p = chemin == QLatin1String("@") ? m_fichier : m_dir.filePath(chemin);
        try {
            const Base b = Base::ouvrir(p, connect);
            QCOMPARE(erreur, 0);
            QCOMPARE(b.valeur("SELECT count(*) FROM societes").toInt(), 4);
        } catch (const ErreurBase &e) {
            QVERIFY2(erreur != 0, qPrintable(e.texte()));
            QCOMPARE(e.numero(), erreur);
        }
        // SQLite creates a missing file by default when it opens one. A mistyped path must give an
        // error and not leave an empty database behind.
        if (chemin != QLatin1String("@") && chemin != QLatin1String("."))
            QVERIFY(!QFile::exists(p) || chemin == QLatin1String("texte.txt")); // never created
    }

    // Two opens with the same path and connection text give the same Qt connection. A different
    // connection text gives a separate one, even for the same file.
    void connexionPartagee()
    {
        const Base autre = Base::ouvrir(m_fichier, QString());
        QCOMPARE(autre.sql().connectionName(), m_base.sql().connectionName());
        const Base pwd = Base::ouvrir(m_fichier, QStringLiteral(";PWD=x"));
        QVERIFY(pwd.sql().connectionName() != m_base.sql().connectionName());
    }

    // Another program holding the write lock: we wait, then report 3260 and write nothing.
    void verrouilleeParUnAutre()
    {
        QSqlDatabase autre =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
        autre.setDatabaseName(m_fichier);
        QVERIFY(autre.open());
        {
            QSqlQuery q(autre);
            // BEGIN IMMEDIATE takes the write lock at once and keeps it until the ROLLBACK.
            // parUnAutre() cannot play this part, since its connection is closed when it returns.
            QVERIFY(q.exec("BEGIN IMMEDIATE"));
            QVERIFY(q.exec("DELETE FROM donneurs"));
            try {
                // The insert waits for the 300 ms set in initTestCase() before it gives up, so
                // this test takes a noticeable moment.
                m_base.executerModif("INSERT INTO donneurs VALUES (?, ?, 0)", {"CLI9", "ABC"});
                QFAIL("write through another's lock");
            } catch (const ErreurBase &e) {
                QCOMPARE(e.numero(), erreurs::Verrou);
            }
            try {
                // The transaction must fail as it begins, not at its first write. Code that gets
                // past this line can count on holding the write lock.
                Transaction t(m_base);
                QFAIL("transaction through another's lock");
            } catch (const ErreurBase &e) {
                QCOMPARE(e.numero(), erreurs::Verrou);
            }
            QVERIFY(q.exec("ROLLBACK"));
        }
        autre.close();
        // The variable is still in scope here, so it is emptied by hand. Otherwise
        // removeDatabase() would find the connection in use.
        autre = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("autre"));
        // CLI1 is back through the other connection's ROLLBACK, and CLI9 is absent because the
        // refused insert left nothing behind.
        QCOMPARE(lignes(m_base, "SELECT donneur FROM donneurs"), QStringList({"CLI1"}));
    }
};

// The test needs an event loop, for QTRY_COMPARE among others, but no window, so it runs without a
// display. The moc file is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TstDb)
#include "tst_db.moc"

// The three databases: tables, columns, keys and constraints; the creation tool; the demo firm.
#include "support/basetest.h"
#include "commun/tva.h"
#include "platform/values/jumeau.h"
#include "schema/creation.h"
#include "schema/demo.h"
#include "schema/script.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// Expected layout, written from the tables the programs use. A column is "name kind":
// Tn text of n characters, C money, D date, B yes/no, R decimal number, I integer, S 16-bit
// integer.
struct Table
{
    // The three pointers are meant to hold string literals, which live as long as the program, so
    // copying a Table into a list needs no ownership.
    const char *nom;
    // tables() splits this text on a comma followed by one space, then each entry on its single
    // space. Where a literal is continued on the next source line, the first half must keep its
    // trailing ", " or two columns merge into one entry.
    const char *colonnes;
    // Written with bare commas and in index order, such as "projet,date_echeance", because
    // tables() compares it as text with the column names read from the index.
    const char *cle; // columns of the unique key, "" for none
};

// One string serves both the main table and its copy in the timesheet database. demoRapport()
// compares the two with SELECT *, which matches columns by position, so a column added or moved
// here changes what is expected of both databases.
const char *const kIndividus =
    "individu T8, societe T8, titre T4, type_individu T2, nom T30, prenom T30, "
    "tarif_usuel C, tarif_Euro C, taux_presence R, statut T2, sortie D";
const char *const kProjets =
    "projet T8, donneur T8, type_de_projet T2, intitule T30, descriptif_1 T50, "
    "descriptif_2 T50, responsable T30, individu T8, lettre_type T12, date_creation D, "
    "produit T4, famille_prod T4, date_debut D, date_fin D, temps_prevu R, budget C, "
    "budget_Euro C, cpt_debours T8, analytique T6, cloture D, statut T255, derniere_piece T8";
const char *const kTaches = "tache T8, libelle T30";
const char *const kAssocier = "individu T8, projet T8";
// The T16 widths set the limit that tables() puts on table and column names of the databases that
// have a dictionary. "fonction_contact" has exactly 16 characters and just fits; a longer name
// could not be stored here.
const char *const kDico = "table T16, colonne T16, libelle T30";

// The order of the tables is free, since tables() sorts both sides before comparing. The spelling
// of column names is not: TACHE in budgets and tache in taches are compared with their case, as
// are Mnt_Euro and mnt_Euro.
const QList<Table> kPrincipale = {
    {"societes",
     "societe T8, raison_soc T30, forme T6, adresse_1_soc T30, adresse_2_soc T30, code_postal_soc "
     "T6, "
     "ville_soc T30, telephone_soc T12, fax_soc T12, capital C, capital_Euro C, rcs_soc T30, "
     "siret_soc T14, ape_soc T4, lettre_chrono T1, clause T80",
     "societe"},
    {"donneurs",
     "donneur T8, societe T8, raison_sociale T30, forme T6, statut T2, siret T14, ape T4, "
     "adresse_1 T30, "
     "adresse_2 T30, code_postal T6, ville T30, telephone T12, fax T12, cpt_client T8, "
     "mode_paiement T255, jours_paiement I, clause_paiement T80, type_donneur T6, code_regroup T6",
     "donneur"},
    {"individus", kIndividus, "individu"},
    {"contacts",
     "contact T10, titre T4, type_contact T6, nom_contact T30, prenom_contact T30, tel_contact "
     "T12, "
     "fax_contact T12, fonction_contact T20, raison_sociale T30, adresse1 T30, adresse2 T30, "
     "code_postal T6, ville T20, pays T20",
     "contact"},
    {"repertorier", "contact T10, donneur T8, type_contact T6", ""},
    {"projets", kProjets, "projet"},
    {"affecter", "individu T8, projet T8, tarif C, tarif_euro C", ""},
    {"associer", kAssocier, ""},
    {"budgets", "projet T8, TACHE T8, budget C, budget_euro C, temps_prevu R", ""},
    {"echeances", "projet T8, date_echeance D, Montant C, Mnt_Euro C, ligne4 T80",
     "projet,date_echeance"},
    {"abonnement",
     "projet T8, periodicite T1, terme B, montant C, mnt_Euro C, ligne1 T80, ligne2 T80, ligne3 "
     "T80, "
     "ligne4 T80",
     ""},
    {"travailler",
     "individu T8, date_travail D, projet T8, donneur T8, TACHE T8, temps_travail C, tarif_travail "
     "C, "
     "tarif_euro C, montant_travail C, Mnt_Euro C, lettrage T1",
     ""},
    {"debourser",
     "individu T8, date_debours D, projet T8, type_de_frais T4, montant_debours C, debours_euro C, "
     "no_document T10, sous_traitant B, lettrage T1",
     ""},
    {"operations",
     "no_piece T8, societe T8, projet T8, type_operation T4, date_operation D, temps_operation R, "
     "tarif_operation C, tarif_euro C, mnt_operation C, Mnt_Euro C, texte_operation T30, lettrage "
     "T1",
     ""},
    {"factures",
     "no_piece T8, type_piece T8, societe T8, donneur T8, date_piece D, date_echeance D, "
     "raison_sociale T30, adresse_1 T30, adresse_2 T30, code_postal T6, ville T30, cpt_client T8, "
     "ligne1 T80, ligne2 T80, ligne3 T80, ligne4 T80, ligne5 T80, soumis B, taux_tva R, "
     "HT_honoraires C, HT_debours C, TVA C, TTC C, HT_Euro_Hono C, HT_Euro_Debours C, TVA_Euro C, "
     "TTC_Euro C, acompte C, acompte_Euro C, interface B, derniere B",
     "no_piece"},
    {"typop",
     "type_operation T4, libelle_typop T20, code_pièce B, type_piece T10, ajoute B, nature T10",
     "type_operation"},
    {"typind", "type_individu T2, libelle_typind T30, sous_traitant B", "type_individu"},
    {"typproj", "type_de_projet T2, libelle_typproj T30, cpt_vente T8", "type_de_projet"},
    {"typfrais", "type_de_frais T4, libelle_frais T30", "type_de_frais"},
    {"typdonn", "type_donneur T6, libelle_typdon T30", "type_donneur"},
    {"typcontact", "type_contact T6, libelle_typcon T30", "type_contact"},
    {"titres", "titre T4, libelle_titre T20", "titre"},
    {"formes", "forme T6, libelle_forme T30, pour_societe B, pour_donneur B", "forme"},
    {"regroupements", "code_regroup T6, libelle_regroup T30", "code_regroup"},
    {"taches", kTaches, "tache"},
    {"famprod", "famille_prod T4, libelle_fam T30", "famille_prod"},
    {"produits", "produit T4, libelle_prod T30, famille_prod T4", "produit"},
    {"calendrier",
     "annee T4, capacite1 R, capacite2 R, capacite3 R, capacite4 R, capacite5 R, capacite6 R, "
     "capacite7 R, capacite8 R, capacite9 R, capacite10 R, capacite11 R, capacite12 R",
     "annee"},
    {"dico", kDico, ""},
};

// Twelve numbered columns of one kind: douze("tps", "C") gives "tps1 C, tps2 C, ... tps12 C".
// There is no separator at either end, so the caller's own text must finish with ", ".
QString douze(const char *prefixe, const char *kind)
{
    QStringList l;
    for (int i = 1; i <= 12; ++i)
        l << QStringLiteral("%1%2 %3").arg(QLatin1String(prefixe)).arg(i).arg(QLatin1String(kind));
    return l.join(QStringLiteral(", "));
}

// Gives each expected table as name, then columns and key, in the notation of Table. A type
// without a case here would yield an empty list, and tables() would then fail on the first table
// it finds in the database.
QList<QPair<QString, QPair<QString, QString>>> attendu(schema::Type type)
{
    QList<QPair<QString, QPair<QString, QString>>> t;
    // Takes QString rather than Table because some column lists are assembled at run time by
    // douze() or by the loop over the days and have no literal to point to.
    auto ajouter = [&](const QString &nom, const QString &colonnes, const QString &cle) {
        t.append({nom, {colonnes, cle}});
    };
    switch (type) {
    case schema::Type::Principale:
        // The names go through UTF-8 since one column, code_pièce, is not plain ASCII; read as
        // Latin-1 it would match nothing in the database.
        for (const Table &x : kPrincipale)
            ajouter(QString::fromUtf8(x.nom), QString::fromUtf8(x.colonnes),
                    QString::fromUtf8(x.cle));
        break;
    case schema::Type::Analyse:
        ajouter("WIP",
                "societe T8, date_wip D, projet T8, donneur T8, individu T30, code_regroup T6, "
                "moins_1 C, "
                "temps C, sous_trait C, factures C, ajustement C, encours C, provisions C",
                "societe,date_wip,projet");
        // Fifteen columns in all: three that form the key, then tps1 to tps12. The key's order is
        // company, year, individual, which differs from the column order and is checked as such.
        ajouter("tps", "societe T8, individu T8, annee T4, " + douze("tps", "C"),
                "societe,annee,individu");
        ajouter("cumproj", "societe T8, annee_mois D, individu T8, " + douze("cumul", "C"),
                "societe,annee_mois,individu");
        ajouter("annproj", "societe T8, annee_mois D, " + douze("cumul", "C"),
                "societe,annee_mois");
        break;
    case schema::Type::Rapport: {
        // A monthly sheet has 31 day columns whatever the month. demoRapport() checks what the
        // surplus ones hold.
        QStringList jours;
        for (int j = 1; j <= 31; ++j)
            jours << QStringLiteral("jour%1 R").arg(j);
        ajouter("rapports", "individu T8, mois_rapport D, projet T8, " + jours.join(", "),
                "individu,mois_rapport,projet");
        ajouter(
            "hebdos",
            "individu T8, projet T8, semaine D, tache T8, lundi R, mardi R, mercredi R, jeudi R, "
            "vendredi R, samedi R, dimanche R",
            "individu,semaine,projet,tache");
        ajouter("comments", "individu T8, semaine D, projet T8, jour S, commentaire T50",
                "individu,semaine,projet,jour");
        // The copies have the main tables' columns, in the same order; they keep their keys.
        ajouter("individus", kIndividus, "individu");
        ajouter("projets", kProjets, "projet");
        ajouter("taches", kTaches, "tache");
        // Same columns as in the main database, but here the pair is a unique key, while
        // kPrincipale gives the table none. cles_data() tests both behaviours with a duplicate
        // pair.
        ajouter("associer", kAssocier, "individu,projet");
        ajouter("dico", kDico, "");
        break;
    }
    }
    return t;
}

// Turns the short notation into the type text declared in CREATE TABLE, which SQLite reports back
// through table_info: "T30" becomes "TEXT(30)" and "C" becomes "CURRENCY".
QString typeDeclare(const QString &kind)
{
    if (kind.startsWith(u'T'))
        return QStringLiteral("TEXT(%1)").arg(kind.mid(1));
    static const QHash<QString, QString> types{{"C", "CURRENCY"}, {"D", "DATE"},
                                               {"B", "BOOLEAN"},  {"R", "DOUBLE"},
                                               {"I", "INTEGER"},  {"S", "SMALLINT"}};
    // An unknown letter comes out as "?X", which matches no declared type, so a typing slip in the
    // tables above shows up as a failed comparison instead of passing unnoticed.
    return types.value(kind, QStringLiteral("?") + kind);
}

// A connection of its own, removed with the object.
class Base
{
public:
    // The random connection name lets several Base objects exist at once, on the same file or on
    // different ones, without one replacing the other's connection.
    explicit Base(const QString &fichier) : m_nom(QUuid::createUuid().toString())
    {
        // This handle ends with the constructor. Qt wants no QSqlDatabase object left on a
        // connection when it is removed, which is why the class keeps the name and not the handle.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nom);
        db.setDatabaseName(fichier);
        db.open();
    }
    ~Base()
    {
        // The temporary handle used for closing is destroyed at the end of this statement, before
        // removeDatabase() runs. Holding it in a local variable would leave the connection in use
        // during the removal.
        QSqlDatabase::database(m_nom).close();
        QSqlDatabase::removeDatabase(m_nom);
    }
    // Fetches a new handle by name at each call. A caller should not keep it beyond the Base
    // object, for the reason given in the constructor.
    QSqlDatabase db() const { return QSqlDatabase::database(m_nom); }

    // Runs a query and copies the whole result into memory, one list per row, so the statement is
    // finished on return and callers can run others inside their loops. A failed statement logs
    // the SQL with the driver's text and gives an empty list, the same result as a query without
    // rows; tests that loop over the rows therefore check first that there are some.
    QList<QVariantList> lire(const QString &sql, const QVariantList &valeurs = {}) const
    {
        QSqlQuery q(db());
        q.prepare(sql);
        // Values bind by position from 0, in the order of the '?' marks.
        for (int i = 0; i < valeurs.size(); ++i)
            q.bindValue(i, valeurs.at(i));
        QList<QVariantList> lignes;
        if (!q.exec()) {
            qWarning().noquote() << sql << q.lastError().text();
            return lignes;
        }
        while (q.next()) {
            QVariantList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i);
            lignes << l;
        }
        return lignes;
    }

    // First column of the first row. Without a row it is an invalid QVariant, which toInt() reads
    // as 0, so a count check of the form "> 0" also fails when the query itself failed.
    QVariant valeur(const QString &sql, const QVariantList &valeurs = {}) const
    {
        const auto l = lire(sql, valeurs);
        return l.isEmpty() ? QVariant() : l.first().value(0);
    }

    // Executes one statement; the driver's text on failure, empty on success.
    QString executer(const QString &sql, const QVariantList &valeurs = {}) const
    {
        // Preparing is checked apart from executing, because a syntax error or an unknown column
        // is reported at that stage, before there is anything to bind.
        QSqlQuery q(db());
        if (!q.prepare(sql))
            return q.lastError().text();
        for (int i = 0; i < valeurs.size(); ++i)
            q.bindValue(i, valeurs.at(i));
        // The added space keeps a failure distinguishable even if the driver gives no text:
        // refus() and cles() decide by whether the string is empty.
        return q.exec() ? QString() : q.lastError().text() + QStringLiteral(" ");
    }

private:
    QString m_nom;
};

// Money in 1/10000, as stored.
qint64 argent(const QVariant &v)
{
    // Rounds to the nearest unit because a decimal amount has no exact binary form and the product
    // can fall just beside the integer. 12.5 gives 125000, and a null gives 0. Comparisons between
    // amounts are then exact integer comparisons.
    return qRound64(v.toDouble() * 10000.0);
}

// The windows' own rules, in 1/10000: the twin at the settings' rate, the VAT at 20,6 %.
qint64 eurosAuCentime(qint64 francs)
{
    // The argument is a raw amount in 1/10000, as argent() returns. The result is dereferenced
    // without a test, so callers must pass amounts that convert, as the demo's rates do.
    return plat::convertirJumeau(plat::Currency::fromRaw(francs), QStringLiteral("6,55957"), true)
        ->raw();
}

qint64 tva(qint64 ht)
{
    // The rate travels as money too: 206000 in 1/10000 is 20,6. On a base of 100,00, raw 1000000,
    // the tax at that rate is 20,60, raw 206000.
    return facturation::tva(plat::Currency::fromRaw(ht), plat::Currency::fromRaw(206000)).raw();
}

// Fixed so that the results do not depend on the day the tests run. Literals further down hang on
// it, among them D2602001, the time range from 2026-01-02 to 2026-02-27 and the closing date
// 2026-02-10; moving this day means working them out again.
const QDate kJour(2026, 3, 10); // demo reckoned from 10 March 2026: time in January and February

} // namespace

// Qt Test calls the private slots itself: initTestCase() once at the start, then each test, fed
// row by row by the slot of the same name ending in _data when there is one. Tests that insert
// rows create their own database; those that read the demo firm share the two built at the start
// and must leave them unchanged.
class tst_schema : public QObject
{
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip the tests that follow, so they can count on both paths
    // naming a complete demo database.
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        m_principale = m_dossier.filePath("principale-demo.db");
        m_rapport = m_dossier.filePath("rapport-demo.db");
        QString erreur;
        // Both databases are created with the same day. demoRapport() compares their rows one for
        // one, and a different day would be expected to shift dates and piece numbers on one side.
        QVERIFY2(schema::creerBase(schema::Type::Principale, m_principale, true, &erreur, kJour),
                 qPrintable(erreur));
        QVERIFY2(schema::creerBase(schema::Type::Rapport, m_rapport, true, &erreur, kJour),
                 qPrintable(erreur));
    }

    void instructions_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("attendues");
        // The line break after the last ';' must not produce an empty third statement, and the ';'
        // itself is not part of the result.
        QTest::newRow("deux") << "CREATE TABLE a (x);\nINSERT INTO a VALUES (1);\n"
                              << QStringList{"CREATE TABLE a (x)", "INSERT INTO a VALUES (1)"};
        // Both kinds of quotes protect a ';'. The text also lacks a closing ';', and its last
        // statement must still be returned.
        QTest::newRow("point-virgule cité") << "INSERT INTO a VALUES ('a;b', \"c;d\")"
                                            << QStringList{"INSERT INTO a VALUES ('a;b', \"c;d\")"};
        // The doubled apostrophe is one character of the literal, not its end; taking it for the
        // end would cut the text at "l''eau".
        QTest::newRow("apostrophe doublée")
            << "INSERT INTO a VALUES ('l''eau; la mer');SELECT 1"
            << QStringList{"INSERT INTO a VALUES ('l''eau; la mer')", "SELECT 1"};
        // The comments hold an apostrophe and several ';'. If the apostrophe opened a literal, the
        // rest of the text would be swallowed; the comments must also be absent from the
        // statements returned.
        QTest::newRow("commentaires")
            << "-- l'index; voir plus bas\nSELECT 1; /* a ; 'b */ SELECT 2 -- fin;"
            << QStringList{"SELECT 1", "SELECT 2"};
        // The reverse case: two dashes inside a literal do not start a comment.
        QTest::newRow("tiret dans un texte") << "SELECT '--x'" << QStringList{"SELECT '--x'"};
        // Blanks, comments and lone ';' give no statement at all.
        QTest::newRow("vide") << " ;\n-- rien\n;" << QStringList{};
    }

    // The embedded files are cut into statements only at a ';' outside literals and comments.
    void instructions()
    {
        QFETCH(QString, texte);
        QFETCH(QStringList, attendues);
        // Exact comparison, so blanks left around a statement would fail as well.
        QCOMPARE(schema::instructionsSql(texte), attendues);
    }

    void tables_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("demo");
        QTest::newRow("main") << int(schema::Type::Principale) << false;
        QTest::newRow("analyse") << int(schema::Type::Analyse) << false;
        QTest::newRow("rapport") << int(schema::Type::Rapport) << false;
        // Asks for the demo on the analysis database to check that the option leaves its layout as
        // expected.
        QTest::newRow("analyse --demo") << int(schema::Type::Analyse) << true;
    }

    // Each database has exactly the expected tables, each its columns in order with their declared
    // types, and exactly its unique key; without demo (and for the analysis database) they are
    // empty.
    void tables()
    {
        QFETCH(int, type);
        QFETCH(bool, demo);
        const auto t = schema::Type(type);
        // The helper's path is tested for emptiness before use; opening an empty name would have
        // SQLite work on a temporary database instead of the file.
        const QString fichier = support::creerBaseTest(m_dossier.path(), t, demo);
        QVERIFY(!fichier.isEmpty());
        Base b(fichier);
        const auto tables = attendu(t);

        QStringList presentes;
        // sqlite_master also lists indexes, hence the filter on type, and the name filter drops
        // SQLite's internal tables.
        for (const auto &l : b.lire("SELECT name FROM sqlite_master WHERE type = 'table' "
                                    "AND name NOT LIKE 'sqlite%' ORDER BY name"))
            presentes << l[0].toString();
        QStringList attendues;
        for (const auto &x : tables)
            attendues << x.first;
        // Both lists go through the same comparison without regard to case. SQLite's own ORDER BY
        // is binary and would put WIP before annproj, whereas this order puts it last.
        std::sort(attendues.begin(), attendues.end(), [](const QString &a, const QString &c) {
            return a.compare(c, Qt::CaseInsensitive) < 0;
        });
        std::sort(presentes.begin(), presentes.end(), [](const QString &a, const QString &c) {
            return a.compare(c, Qt::CaseInsensitive) < 0;
        });
        // The lists are compared whole, so a table too many fails just as a missing one does.
        QCOMPARE(presentes, attendues);

        for (const auto &x : tables) {
            QStringList colonnes;
            // In table_info, column 1 is the name and column 2 the declared type; rows come in the
            // order of the table's columns.
            for (const auto &l : b.lire(QStringLiteral("PRAGMA table_info(\"%1\")").arg(x.first)))
                colonnes << l[1].toString() + u' ' + l[2].toString();
            QStringList voulues;
            // Rebuilds each expected entry in the form read from the database: "nom T30" becomes
            // "nom TEXT(30)".
            for (const QString &c : x.second.first.split(QStringLiteral(", "))) {
                const QString nom = c.section(u' ', 0, 0), kind = c.section(u' ', 1, 1);
                voulues << nom + u' ' + typeDeclare(kind);
            }
            QCOMPARE(colonnes, voulues);
            // The dictionary must be able to name every table and column.
            if (t != schema::Type::Analyse)
                for (const QString &c : std::as_const(colonnes))
                    QVERIFY2(c.section(u' ', 0, 0).size() <= 16 && x.first.size() <= 16,
                             qPrintable(c));

            // Collects the unique indexes of the table, including those SQLite creates by itself
            // for a key declared inside CREATE TABLE.
            QStringList cles;
            for (const auto &i : b.lire(QStringLiteral("PRAGMA index_list(\"%1\")").arg(x.first))) {
                // Column 2 of index_list tells whether the index is unique. The ordinary ones,
                // which serve the lookups tested in recherchesIndexees(), are no part of the key
                // and are passed over.
                if (i[2].toInt() == 0)
                    continue;
                QStringList cols;
                // index_info gives the columns in index order, with the name in column 2.
                for (const auto &c :
                     b.lire(QStringLiteral("PRAGMA index_info(\"%1\")").arg(i[1].toString())))
                    cols << c[2].toString();
                cles << cols.join(u',');
            }
            // A second unique index would add a ';' and a further list to the left side, so the
            // comparison also proves that there is no key beyond the expected one.
            QCOMPARE(cles.join(u';'), x.second.second);
            if (!demo)
                QCOMPARE(
                    b.valeur(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(x.first)).toInt(),
                    0);
        }
    }

    // Each row tries one value in one column and says whether the insert must succeed. Limits are
    // tested in pairs where it matters, the longest accepted value next to the shortest refused
    // one.
    void refus_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("colonne");
        QTest::addColumn<QVariant>("valeur");
        QTest::addColumn<bool>("accepte");
        // widths, counted in characters
        QTest::newRow("societe 8") << "societes"
                                   << "societe" << QVariant("ABCDEFGH") << true;
        // Nine characters for a width of eight. SQLite itself ignores the length in TEXT(8), so
        // the refusal has to come from a constraint in the schema.
        QTest::newRow("societe 9") << "societes"
                                   << "societe" << QVariant("ABCDEFGHI") << false;
        QTest::newRow("contact 10") << "contacts"
                                    << "contact" << QVariant("ABCDEFGHIJ") << true;
        QTest::newRow("contact 11") << "contacts"
                                    << "contact" << QVariant("ABCDEFGHIJK") << false;
        QTest::newRow("type d'opération 5") << "typop"
                                            << "type_operation" << QVariant("FHONO") << false;
        // The text has 18 characters but takes 24 bytes in UTF-8, for a width of 20. It passes
        // when characters are counted and would be refused if bytes were.
        QTest::newRow("libellé accentué 20")
            << "typop"
            << "libelle_typop" << QVariant("Échéance égalée éé") << true;
        // "Honoraires" fills the ten characters exactly; the trailing space makes eleven and
        // counts like any other character.
        QTest::newRow("nature 11") << "typop"
                                   << "nature" << QVariant("Honoraires ") << false;
        QTest::newRow("lettrage 2") << "travailler"
                                    << "lettrage" << QVariant("AB") << false;
        // An empty QVariant binds as NULL. SQLite accepts nulls in a unique index, so the key
        // column has to forbid them explicitly.
        QTest::newRow("code nul") << "projets"
                                  << "projet" << QVariant() << false;
        // dates: ISO text of a real day
        QTest::newRow("date QDate") << "travailler"
                                    << "date_travail" << QVariant(QDate(1998, 12, 25)) << true;
        QTest::newRow("date 29 février bissextile")
            << "travailler"
            << "date_travail" << QVariant("2024-02-29") << true;
        // The text has the right form but names no real day, 2026 not being a leap year. A check
        // on digits and dashes alone would let it through; the row before is the same day in a
        // leap year.
        QTest::newRow("date 29 février") << "travailler"
                                         << "date_travail" << QVariant("2026-02-29") << false;
        QTest::newRow("date jour en tête") << "travailler"
                                           << "date_travail" << QVariant("25/12/1998") << false;
        // A date followed by a time is refused, since comparisons between dates are made on the
        // text and "1998-12-25T10:00:00" is not equal to "1998-12-25".
        QTest::newRow("date avec heure")
            << "travailler"
            << "date_travail" << QVariant("1998-12-25T10:00:00") << false;
        // money and numbers refuse text that is not a number
        QTest::newRow("montant réel") << "travailler"
                                      << "montant_travail" << QVariant(1234.5678) << true;
        // SQLite converts text that looks like a number when the column is numeric, so "12.5" is
        // stored as 12.5 and accepted. With a comma, as in the next row, no conversion takes place
        // and the value would remain text.
        QTest::newRow("montant texte point") << "travailler"
                                             << "montant_travail" << QVariant("12.5") << true;
        QTest::newRow("montant virgule") << "travailler"
                                         << "montant_travail" << QVariant("12,50") << false;
        QTest::newRow("montant blanc") << "affecter"
                                       << "tarif" << QVariant(" ") << false;
        QTest::newRow("taux tva virgule") << "factures"
                                          << "taux_tva" << QVariant("20,6") << false;
        // An INTEGER column in SQLite keeps 30.5 as a real number instead of rounding it, so the
        // refusal needs a constraint.
        QTest::newRow("jours décimaux") << "donneurs"
                                        << "jours_paiement" << QVariant(30.5) << false;
        // Yes is accepted as -1 here and as 1 in the next row. Code reading these columns should
        // test for non-zero, as demoPieces() does for soumis.
        QTest::newRow("booléen vrai") << "abonnement"
                                      << "terme" << QVariant(-1) << true;
        QTest::newRow("booléen interfacé 1") << "factures"
                                             << "interface" << QVariant(1) << true;
        QTest::newRow("booléen texte") << "abonnement"
                                       << "terme" << QVariant("Oui") << false;
    }

    // What the database refuses, so that a bad value is reported instead of kept.
    void refus()
    {
        QFETCH(QString, table);
        QFETCH(QString, colonne);
        QFETCH(QVariant, valeur);
        QFETCH(bool, accepte);
        Base b(support::creerBaseTest(m_dossier.path()));
        // Tables with a key get one when another column is tested.
        const QHash<QString, QString> cles{{"societes", "societe"},     {"contacts", "contact"},
                                           {"typop", "type_operation"}, {"projets", "projet"},
                                           {"factures", "no_piece"},    {"donneurs", "donneur"}};
        QString sql = QStringLiteral("INSERT INTO %1 (\"%2\") VALUES (?)").arg(table, colonne);
        QVariantList valeurs{valeur};
        const QString cle = cles.value(table);
        // Without a key value the insert would be refused for the null key, hiding the constraint
        // under test. For factures.taux_tva the statement becomes INSERT INTO factures
        // ("taux_tva", no_piece) VALUES (?, 'K1'). When the tested column is the key itself, the
        // first form stands, so that the column is not named twice.
        if (!cle.isEmpty() && cle != colonne) {
            sql = QStringLiteral("INSERT INTO %1 (\"%2\", %3) VALUES (?, 'K1')")
                      .arg(table, colonne, cle);
        }
        const QString erreur = b.executer(sql, valeurs);
        // Fails in both directions: a refusal of a good value, shown with the driver's text, and
        // the acceptance of a bad one.
        QVERIFY2(erreur.isEmpty() == accepte, qPrintable(erreur));
        // A QDate must end up as ISO text, not as a number. The expected day is written out, so
        // another accepted row holding a QDate would have to use 25 December 1998 too.
        if (accepte && valeur.metaType().id() == QMetaType::QDate)
            QCOMPARE(
                b.valeur(
                     QStringLiteral("SELECT typeof(%1) || ' ' || %1 FROM %2").arg(colonne, table))
                    .toString(),
                QStringLiteral("text 1998-12-25"));
    }

    // The values are pieces of SQL with their quotes, placed directly inside VALUES (...), which
    // lets one row fill one, two or three columns.
    void cles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("colonnes");
        QTest::addColumn<QString>("premier");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("doublonRefuse");
        const int p = int(schema::Type::Principale), r = int(schema::Type::Rapport);
        // The two codes differ by case alone, so this row fails if the key compares letters
        // exactly.
        QTest::newRow("code sans égard à la casse") << p << "societes"
                                                    << "societe"
                                                    << "'DURAND'"
                                                    << "'durand'" << true;
        QTest::newRow("pièce") << p << "factures"
                               << "no_piece"
                               << "'D2603001'"
                               << "'D2603001'" << true;
        QTest::newRow("échéance") << p << "echeances"
                                  << "projet, date_echeance"
                                  << "'P1', '2026-03-15'"
                                  << "'P1', '2026-03-15'" << true;
        // The table may hold the same pair twice; this row and the others marked false would fail
        // if a unique index were added.
        QTest::newRow("répertoire") << p << "repertorier"
                                    << "contact, donneur"
                                    << "'C1', 'D1'"
                                    << "'C1', 'D1'" << false;
        QTest::newRow("budgets") << p << "budgets"
                                 << "projet, TACHE"
                                 << "'P1', 'T1'"
                                 << "'P1', 'T1'" << false;
        QTest::newRow("associer principale") << p << "associer"
                                             << "individu, projet"
                                             << "'I1', 'P1'"
                                             << "'I1', 'P1'" << false;
        // The counterpart of the row before: same table name and columns, but the copy in the
        // timesheet database refuses the duplicate, even when one code changes case.
        QTest::newRow("associer feuilles") << r << "associer"
                                           << "individu, projet"
                                           << "'I1', 'P1'"
                                           << "'i1', 'P1'" << true;
        QTest::newRow("individu feuilles") << r << "individus"
                                           << "individu"
                                           << "'I1'"
                                           << "'I1'" << true;
        QTest::newRow("heures du mois") << r << "rapports"
                                        << "individu, mois_rapport, projet"
                                        << "'I1', '2026-03-01', 'P1'"
                                        << "'I1', '2026-03-01', 'P1'" << true;
    }

    // Keys refuse a second row, without regard to case; tables without one keep both rows.
    void cles()
    {
        QFETCH(int, type);
        QFETCH(QString, table);
        QFETCH(QString, colonnes);
        QFETCH(QString, premier);
        QFETCH(QString, second);
        QFETCH(bool, doublonRefuse);
        Base b(support::creerBaseTest(m_dossier.path(), schema::Type(type)));
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)");
        // The first row must go in. Otherwise a refusal of the second could come from something
        // other than the key, such as a mandatory column left out.
        QCOMPARE(b.executer(sql.arg(table, colonnes, premier)), QString());
        QCOMPARE(b.executer(sql.arg(table, colonnes, second)).isEmpty(), !doublonRefuse);
        // Counting confirms what the insert reported: one row after a refusal, two otherwise. It
        // relies on the table being empty at the start.
        QCOMPARE(b.valeur(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(),
                 doublonRefuse ? 1 : 2);
    }

    // The lookups of the windows and analyses, the reference checks of the deletions: each finds
    // its rows through an index, not by reading the whole table.
    void recherchesIndexees_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("sql");
        // Most conditions name one column or a pair. In a pair with a range, such as projet with
        // date_travail <=, an index starting with the column compared by equality suits the
        // search. A new lookup belongs here together with its index.
        const char *const principale[] = {
            "SELECT * FROM travailler WHERE individu = 'A' AND date_travail = '2026-01-02'",
            "SELECT * FROM travailler WHERE projet = 'A' AND date_travail <= '2026-01-31'",
            "SELECT 1 FROM travailler WHERE donneur = 'A'",
            "SELECT * FROM debourser WHERE individu = 'A' AND date_debours = '2026-01-02'",
            "SELECT * FROM debourser WHERE projet = 'A'",
            "SELECT 1 FROM debourser WHERE type_de_frais = 'A'",
            "SELECT * FROM operations WHERE projet = 'A' AND date_operation <= '2026-01-31'",
            "SELECT * FROM operations WHERE no_piece = 'A' AND societe = 'B'",
            "SELECT 1 FROM operations WHERE societe = 'A'",
            "SELECT 1 FROM operations WHERE type_operation = 'A'",
            "SELECT * FROM affecter WHERE individu = 'A' AND projet = 'B'",
            "SELECT 1 FROM affecter WHERE projet = 'A'",
            "SELECT * FROM associer WHERE individu = 'A'",
            "SELECT 1 FROM associer WHERE projet = 'A'",
            "SELECT 1 FROM repertorier WHERE contact = 'A'",
            "SELECT 1 FROM repertorier WHERE donneur = 'A'",
            "SELECT 1 FROM projets WHERE donneur = 'A'",
            "SELECT 1 FROM projets WHERE responsable = 'A'",
            "SELECT 1 FROM projets WHERE individu = 'A'",
            "SELECT 1 FROM projets WHERE produit = 'A'",
            "SELECT 1 FROM projets WHERE type_de_projet = 'A'",
            "SELECT 1 FROM donneurs WHERE societe = 'A'",
            "SELECT 1 FROM individus WHERE societe = 'A'",
            "SELECT 1 FROM individus WHERE type_individu = 'A'",
            "SELECT * FROM factures WHERE societe = 'A' AND date_piece <= '2026-01-31'",
            "SELECT 1 FROM factures WHERE donneur = 'A'",
            "SELECT * FROM echeances WHERE date_echeance BETWEEN '2026-01-01' AND '2026-01-31'",
            "SELECT * FROM budgets WHERE projet = 'A'",
            "SELECT * FROM abonnement WHERE projet = 'A'",
            "SELECT 1 FROM produits WHERE famille_prod = 'A'",
            "SELECT * FROM dico WHERE \"table\" = 'A' AND colonne = 'B'",
        };
        // The SQL serves as the name of the row, so a failure shows the query directly.
        for (const char *sql : principale)
            QTest::newRow(sql) << "principale" << sql;
        const char *const rapport[] = {
            "SELECT * FROM rapports WHERE individu = 'A' AND mois_rapport = '2026-01-01'",
            "SELECT 1 FROM rapports WHERE projet = 'A'",
            "SELECT * FROM hebdos WHERE individu = 'A' AND semaine = '2026-01-05'",
            "SELECT 1 FROM hebdos WHERE projet = 'A'",
            "SELECT 1 FROM hebdos WHERE tache = 'A'",
            "SELECT * FROM comments WHERE individu = 'A' AND semaine = '2026-01-05'",
            "SELECT 1 FROM comments WHERE projet = 'A'",
            "SELECT * FROM associer WHERE individu = 'A'",
            "SELECT 1 FROM associer WHERE projet = 'A'",
        };
        for (const char *sql : rapport)
            QTest::newRow(sql) << "rapport" << sql;
    }

    void recherchesIndexees()
    {
        QFETCH(QString, fichier);
        QFETCH(QString, sql);
        // The shared demo databases are enough, as EXPLAIN QUERY PLAN reads no table rows and
        // changes nothing.
        Base b(fichier == u"rapport" ? m_rapport : m_principale);
        QStringList plan;
        // The fourth column of the plan, index 3, holds the readable description of the step.
        for (const auto &l : b.lire(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
            plan << l.value(3).toString();
        // A query that fails to compile gives no rows, and the loop below would then pass without
        // checking anything.
        QVERIFY2(!plan.isEmpty(), qPrintable(sql));
        // SQLite writes SEARCH when it goes straight to the rows and SCAN when it reads
        // everything, even through an index. A sorting step has yet another wording and would fail
        // too, so the queries listed carry no ORDER BY.
        for (const QString &etape : std::as_const(plan))
            QVERIFY2(etape.startsWith(QStringLiteral("SEARCH ")), qPrintable(etape));
    }

    // An existing file is never replaced, a missing folder is reported, and nothing is left behind.
    void fichierExistant()
    {
        const QString fichier = support::creerBaseTest(m_dossier.path(), schema::Type::Analyse);
        QVERIFY(!fichier.isEmpty());
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The content is kept to be compared byte for byte after the refused attempts.
        const QByteArray avant = f.readAll();
        f.close();
        // The file is an analysis database. Trying both another type and the same one shows that
        // the refusal depends on the file being there, not on what it contains.
        for (auto type : {schema::Type::Principale, schema::Type::Analyse}) {
            QString erreur;
            QVERIFY(!schema::creerBase(type, fichier, true, &erreur));
            QVERIFY2(erreur.contains(QStringLiteral("existe déjà")), qPrintable(erreur));
        }
        // Opened again so that the reading starts from the beginning and sees the file as it now
        // is on disk.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), avant);

        // The parent folder is absent too, and the error must say so; creating it silently would
        // turn a typing mistake in a path into a database in the wrong place.
        const QString ailleurs = m_dossier.filePath("absent/base.db");
        QString erreur;
        QVERIFY(!schema::creerBase(schema::Type::Principale, ailleurs, false, &erreur));
        QVERIFY2(erreur.contains(QStringLiteral("n'existe pas")), qPrintable(erreur));
        QVERIFY(!QFile::exists(ailleurs));
    }

    // In the arguments, "@" stands for a new file and "@existant" for a database already there;
    // initbase() puts the real paths in. Exit code 2 goes with a command line that cannot be
    // understood, 1 with a creation that is refused, 0 with success.
    void initbase_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cree");
        QTest::newRow("sans argument")
            << QStringList{} << 2 << "Usage : initbase main|analyse|rapport" << false;
        QTest::newRow("type inconnu")
            << QStringList{"compta", "@"} << 2 << "type de base inconnu" << false;
        // The path is valid and the unknown option comes after it, so this row checks that the
        // options are examined before the file is created.
        QTest::newRow("option inconnue")
            << QStringList{"main", "@", "--force"} << 2 << "option inconnue" << false;
        QTest::newRow("fichier existant")
            << QStringList{"main", "@existant"} << 1 << "existe déjà" << false;
        QTest::newRow("démonstration") << QStringList{"rapport", "@", "--demo"} << 0 << "" << true;
    }

    // The tool: usage in French, refusals on stderr with a non-zero exit.
    void initbase()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(bool, cree);
        // The file is named after the data row, with dashes for spaces, as in
        // "outil-type-inconnu.db". Each row thus has its own name, and a file found at the end can
        // come from that row alone.
        const QString fichier = m_dossier.filePath(
            QStringLiteral("outil-%1.db").arg(QTest::currentDataTag()).replace(u' ', u'-'));
        const QString existant = support::creerBaseTest(m_dossier.path(), schema::Type::Analyse);
        // The longer mark has to be replaced first. In the other order the "@" of "@existant"
        // would be taken for the new file, giving its path followed by "existant".
        for (QString &a : arguments)
            a.replace(QStringLiteral("@existant"), existant).replace(QStringLiteral("@"), fichier);
        QProcess p;
        // The tool is run as a separate program from the build folder, so it must be built before
        // this test.
        p.start(QStringLiteral(QUILLON_BINARY_DIR "/bin/initbase"), arguments);
        // Waits up to one minute. The result is also false when the program could not be started,
        // which stops the test before the exit code is read.
        QVERIFY(p.waitForFinished(60000));
        // Decoded as UTF-8 because the expected messages contain accents.
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), code);
        QVERIFY2(err.contains(message), qPrintable(err));
        // Checked for refusals as well: after an error no file may remain under the requested
        // name.
        QCOMPARE(QFile::exists(fichier), cree);
        if (cree) {
            // The row that creates a file asks for a timesheet database with its demo, hence the
            // count on hebdos. A row creating another type would need another table here.
            Base b(fichier);
            QVERIFY(b.valeur("SELECT count(*) FROM hebdos").toInt() > 0);
        }
    }

    // Every piece of the demo: totals per nature equal the sums of its lines, in francs and euros,
    // VAT at 20,6 % to the cent when the piece bears VAT, TTC = HT + VAT, all to the cent.
    void demoPieces_data()
    {
        QTest::addColumn<QDate>("jour");
        QTest::addColumn<QString>("premier");
        // The expected numbers show the pattern: letter, two digits for the year, two for the
        // month, three for the rank. With 10 March 2026 as the day, the pieces belong to February
        // 2026, so the first is D2602001.
        QTest::newRow("mars") << kJour << "D2602001";
        // In January the month before lies in the previous year, so the number has to go back to
        // 2612 and not carry 2027.
        QTest::newRow("janvier, temps de l'an passé") << QDate(2027, 1, 4) << "D2612001";
        // Going back one month from the 31st meets a shorter month, here with 29 days.
        QTest::newRow("février bissextile") << QDate(2024, 3, 31) << "D2402001";
    }

    void demoPieces()
    {
        QFETCH(QDate, jour);
        QFETCH(QString, premier);
        // One file per day tested, because creerBase() refuses a path that exists.
        const QString fichier =
            m_dossier.filePath(QStringLiteral("pieces-%1.db").arg(jour.toString(Qt::ISODate)));
        QString erreur;
        QVERIFY2(schema::creerBase(schema::Type::Principale, fichier, true, &erreur, jour),
                 qPrintable(erreur));
        Base b(fichier);
        // The rows are used by position below: 4 to 7 are the amounts in francs, 8 to 11 the same
        // four in euros, 12 the kind of piece. A column inserted in the middle would shift them
        // all.
        const auto pieces = b.lire(
            "SELECT no_piece, societe, soumis, taux_tva, HT_honoraires, HT_debours, TVA, TTC, "
            "HT_Euro_Hono, HT_Euro_Debours, TVA_Euro, TTC_Euro, type_piece FROM factures");
        // Guards the loop, which would succeed without checking anything on an empty table.
        QVERIFY(pieces.size() >= 5);
        QStringList numeros;
        for (const auto &p : pieces) {
            numeros << p[0].toString();
            // The outer join keeps a line whose operation type is unknown. Its code_pièce is then
            // null, reads as 0 and fails the comparison with -1, whereas an inner join would drop
            // the line and leave only a puzzling difference in the totals.
            const auto lignes = b.lire(
                "SELECT o.mnt_operation, o.Mnt_Euro, t.nature, t.\"code_pièce\", t.type_piece "
                "FROM operations o LEFT JOIN typop t ON t.type_operation = o.type_operation "
                "WHERE o.no_piece = ? AND o.societe = ?",
                {p[0], p[1]});
            QVERIFY2(!lignes.isEmpty(), qPrintable(p[0].toString()));
            // Sums are kept as integers in 1/10000, so adding lines brings in no rounding.
            qint64 hono = 0, debours = 0, honoE = 0, deboursE = 0;
            for (const auto &l : lignes) {
                QCOMPARE(l[3].toInt(), -1);                  // a piece type
                QCOMPARE(l[4].toString(), p[12].toString()); // of this kind of piece
                // Two groups: fees for the nature "Honoraires", disbursements for whatever else. A
                // new nature would be counted with the disbursements.
                const bool fee = l[2].toString() == QStringLiteral("Honoraires");
                (fee ? hono : debours) += argent(l[0]);
                (fee ? honoE : deboursE) += argent(l[1]);
            }
            const QString no = p[0].toString();
            // Francs first, then euros. The euro totals are compared with the sum of the lines'
            // euro amounts, not with a conversion of the franc total, which could differ by the
            // roundings of the lines.
            QCOMPARE(argent(p[4]), hono);
            QCOMPARE(argent(p[5]), debours);
            QCOMPARE(argent(p[8]), honoE);
            QCOMPARE(argent(p[9]), deboursE);
            const bool soumis = p[2].toInt() != 0;
            QCOMPARE(p[3].toDouble(), soumis ? 20.6 : 0.0);
            // The tax is taken once on the whole base. Taxing fees and disbursements apart could
            // lose a cent: at 20,6 %, 0,12 gives 0,02 twice, 0,04 in all, while 0,24 gives 0,05.
            QCOMPARE(argent(p[6]), soumis ? tva(hono + debours) : 0);
            // The euro tax comes from the euro base by the same rule, not from converting the tax
            // in francs.
            QCOMPARE(argent(p[10]), soumis ? tva(honoE + deboursE) : 0);
            // Uses the stored tax, already verified just above, so a failure here points to the
            // total itself.
            QCOMPARE(argent(p[7]), hono + debours + argent(p[6]));
            QCOMPARE(argent(p[11]), honoE + deboursE + argent(p[10]));
            // A cent is 100 units of 1/10000: 12,34 is 123400 and passes, 12,345 is 123450 and
            // leaves 50.
            for (int i : {4, 5, 6, 7, 8, 9, 10, 11})
                QVERIFY2(argent(p[i]) % 100 == 0, qPrintable(no));
        }
        // Ties numeroPieceDemo() to a number written by hand before the loops below use it to work
        // out the others.
        QCOMPARE(schema::numeroPieceDemo(u'D', 1, jour), premier);
        // Four pieces with the letter D and two with the letter M must exist under these numbers;
        // the table may hold more.
        for (int rang = 1; rang <= 4; ++rang)
            QVERIFY(numeros.contains(schema::numeroPieceDemo(u'D', rang, jour)));
        for (int rang = 1; rang <= 2; ++rang)
            QVERIFY(numeros.contains(schema::numeroPieceDemo(u'M', rang, jour)));
    }

    // Each link reads: table, column holding a code, table where the code is defined, its key
    // column. A reference added to the demo needs its line here to be checked.
    void demoReferences_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("colonne");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("cle");
        const QList<QStringList> liens = {
            {"donneurs", "societe", "societes", "societe"},
            {"donneurs", "forme", "formes", "forme"},
            {"donneurs", "type_donneur", "typdonn", "type_donneur"},
            {"donneurs", "code_regroup", "regroupements", "code_regroup"},
            {"societes", "forme", "formes", "forme"},
            {"individus", "societe", "societes", "societe"},
            {"individus", "titre", "titres", "titre"},
            {"individus", "type_individu", "typind", "type_individu"},
            {"contacts", "titre", "titres", "titre"},
            {"contacts", "type_contact", "typcontact", "type_contact"},
            {"repertorier", "contact", "contacts", "contact"},
            {"repertorier", "donneur", "donneurs", "donneur"},
            {"repertorier", "type_contact", "typcontact", "type_contact"},
            {"projets", "donneur", "donneurs", "donneur"},
            {"projets", "type_de_projet", "typproj", "type_de_projet"},
            {"projets", "responsable", "individus", "individu"},
            {"projets", "individu", "individus", "individu"},
            {"projets", "produit", "produits", "produit"},
            {"projets", "famille_prod", "famprod", "famille_prod"},
            {"produits", "famille_prod", "famprod", "famille_prod"},
            {"affecter", "individu", "individus", "individu"},
            {"affecter", "projet", "projets", "projet"},
            {"associer", "individu", "individus", "individu"},
            {"associer", "projet", "projets", "projet"},
            {"budgets", "projet", "projets", "projet"},
            {"budgets", "TACHE", "taches", "tache"},
            {"echeances", "projet", "projets", "projet"},
            {"abonnement", "projet", "projets", "projet"},
            {"travailler", "individu", "individus", "individu"},
            {"travailler", "projet", "projets", "projet"},
            {"travailler", "donneur", "donneurs", "donneur"},
            {"travailler", "TACHE", "taches", "tache"},
            {"debourser", "individu", "individus", "individu"},
            {"debourser", "projet", "projets", "projet"},
            {"debourser", "type_de_frais", "typfrais", "type_de_frais"},
            {"operations", "projet", "projets", "projet"},
            {"operations", "societe", "societes", "societe"},
            {"operations", "type_operation", "typop", "type_operation"},
            {"factures", "societe", "societes", "societe"},
            {"factures", "donneur", "donneurs", "donneur"},
        };
        // The row is named like "projets.donneur", which points to the failing column at once.
        for (const QStringList &l : liens)
            QTest::newRow(qPrintable(l[0] + u'.' + l[1])) << l[0] << l[1] << l[2] << l[3];
    }

    // The demo firm is consistent: every code it uses exists, and every table it references is
    // filled.
    void demoReferences()
    {
        QFETCH(QString, table);
        QFETCH(QString, colonne);
        QFETCH(QString, reference);
        QFETCH(QString, cle);
        Base b(m_principale);
        // At least one code must be present, otherwise the search for orphans would find nothing
        // to object to and pass.
        QVERIFY(
            b.valeur(
                 QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL").arg(table, colonne))
                .toInt() > 0);
        // Lists the codes used but not defined. In SQL, NOT IN matches nothing once the inner list
        // contains a null, so the check counts on key columns without nulls. Codes left empty in
        // the using table are allowed.
        const auto orphelins =
            b.lire(QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 IS NOT NULL AND %2 NOT IN "
                                  "(SELECT %4 FROM %3)")
                       .arg(table, colonne, reference, cle));
        QVERIFY2(orphelins.isEmpty(), qPrintable(orphelins.value(0).value(0).toString()));
    }

    // Amounts of the demo as the windows would have written them: euro rates to the cent, time
    // lines = time × rates with the rate rule, and each project's matched lines balancing to zero.
    void demoMontants()
    {
        Base b(m_principale);
        // Takes the usual rates of the individuals and the rates per project together. A project
        // assignment may have no rate of its own; such rows are left out, as there is nothing to
        // convert.
        for (const auto &l :
             b.lire("SELECT tarif_usuel, tarif_Euro FROM individus UNION ALL "
                    "SELECT tarif, tarif_euro FROM affecter WHERE tarif IS NOT NULL"))
            QCOMPARE(argent(l[1]), eurosAuCentime(argent(l[0])));
        // The last columns compute what each line should hold. A rate given for the individual on
        // that project wins over the usual one, and the euro rate is chosen by the same test on
        // a.tarif, so both currencies come from the same source. The eighth column tells whether
        // the client noted on the line is that of its project.
        const auto temps = b.lire(
            "SELECT t.temps_travail, t.tarif_travail, t.tarif_euro, t.montant_travail, t.Mnt_Euro, "
            "COALESCE(a.tarif, i.tarif_usuel), CASE WHEN a.tarif IS NULL THEN i.tarif_Euro ELSE "
            "a.tarif_euro END, "
            "t.donneur = p.donneur FROM travailler t JOIN individus i ON i.individu = t.individu "
            "JOIN projets p ON p.projet = t.projet "
            "LEFT JOIN affecter a ON a.individu = t.individu AND a.projet = t.projet");
        QVERIFY(temps.size() > 100);
        for (const auto &l : temps) {
            QCOMPARE(argent(l[1]), argent(l[5]));
            QCOMPARE(argent(l[2]), argent(l[6]));
            // Both factors are in 1/10000, so their product has to be divided by 10000 once. For a
            // time of 7,5 at a rate of 400: 75000 × 4000000 / 10000 = 30000000, that is 3000. The
            // division drops what lies below 1/10000.
            QCOMPARE(argent(l[3]), argent(l[0]) * argent(l[1]) / 10000);
            QCOMPARE(argent(l[4]), argent(l[0]) * argent(l[2]) / 10000);
            QVERIFY(l[7].toBool());
        }
        // Matched lines: time counts with its sign, operations with theirs (ajoute), per project
        // and letter.
        const auto soldes = b.lire(
            "SELECT projet, lettrage, sum(f), sum(e), count(*) FROM ("
            " SELECT projet, lettrage, montant_travail AS f, Mnt_Euro AS e FROM travailler WHERE "
            "trim(lettrage) <> ''"
            " UNION ALL SELECT o.projet, o.lettrage, CASE WHEN t.ajoute THEN 1 ELSE -1 END * "
            "o.mnt_operation,"
            "  CASE WHEN t.ajoute THEN 1 ELSE -1 END * o.Mnt_Euro FROM operations o"
            "  JOIN typop t ON t.type_operation = o.type_operation WHERE trim(o.lettrage) <> '')"
            " GROUP BY projet, lettrage");
        QVERIFY(soldes.size() >= 2);
        for (const auto &s : soldes) {
            // Going through argent() absorbs the tiny remainders that summing real numbers leaves
            // in SQLite.
            QVERIFY2(argent(s[2]) == 0 && argent(s[3]) == 0, qPrintable(s[0].toString()));
            // A balance needs at least two lines; a lone line at zero would otherwise pass for a
            // match.
            QVERIFY(s[4].toInt() > 1);
        }
        // Most of the demo's time must remain unmatched: more than three lines without a letter
        // for each one that has it.
        QVERIFY(b.valeur("SELECT count(*) FROM travailler WHERE lettrage IS NULL").toInt() >
                3 * b.valeur("SELECT count(*) FROM travailler WHERE lettrage IS NOT NULL").toInt());
        // Calendar of the reference year and the last; two months of time before its month.
        QCOMPARE(
            b.valeur(
                 "SELECT group_concat(annee) FROM (SELECT annee FROM calendrier ORDER BY annee)")
                .toString(),
            QStringLiteral("2025,2026"));
        // Minimum and maximum work on the text because ISO dates sort in calendar order. Both
        // bounds are Fridays, the first after New Year's Day and the last before the final
        // Saturday of February.
        QCOMPARE(b.valeur("SELECT min(date_travail) || ' ' || max(date_travail) FROM travailler")
                     .toString(),
                 QStringLiteral("2026-01-02 2026-02-27"));
        // The final invoice closed its project.
        QCOMPARE(
            b.lire("SELECT statut, derniere_piece, cloture FROM projets WHERE projet = 'LUMORG'")
                .value(0),
            (QVariantList{"Clos", "D2602002", "2026-02-10"}));
    }

    // The timesheet database's copies hold the main demo's rows, and its sheets name them.
    void demoRapport()
    {
        Base r(m_rapport);
        // Attaches the main database to this connection under the name principale. In SQLite
        // "main" then means the file opened first, here the timesheets, not the firm's main
        // database. Names without a prefix, as in the second loop, are also looked up there first.
        QVERIFY(r.executer(QStringLiteral("ATTACH DATABASE ? AS principale"), {m_principale})
                    .isEmpty());
        for (const char *t : {"individus", "projets", "taches", "associer"}) {
            const QString table = QString::fromLatin1(t);
            // Two empty tables would be equal, so the copy must hold rows before the comparison
            // means something.
            QVERIFY(r.valeur(QStringLiteral("SELECT count(*) FROM main.%1").arg(table)).toInt() >
                    0);
            // EXCEPT works in one direction: this one finds rows of the copy absent from the
            // original, the next one the reverse, and both must be empty for the contents to
            // agree. Columns are matched by position, and repeated rows count once.
            QCOMPARE(r.valeur(QStringLiteral("SELECT count(*) FROM (SELECT * FROM main.%1 EXCEPT "
                                             "SELECT * FROM principale.%1)")
                                  .arg(table))
                         .toInt(),
                     0);
            QCOMPARE(
                r.valeur(QStringLiteral("SELECT count(*) FROM (SELECT * FROM principale.%1 EXCEPT "
                                        "SELECT * FROM main.%1)")
                             .arg(table))
                    .toInt(),
                0);
        }
        for (const char *t : {"rapports", "hebdos", "comments"}) {
            const QString table = QString::fromLatin1(t);
            QVERIFY(r.valeur(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt() > 0);
            // Looks for sheet rows whose individual and project are not associated in this same
            // database; there must be none.
            QCOMPARE(
                r.valeur(QStringLiteral(
                             "SELECT count(*) FROM %1 x WHERE NOT EXISTS (SELECT 1 FROM associer a "
                             "WHERE a.individu = x.individu AND a.projet = x.projet)")
                             .arg(table))
                    .toInt(),
                0);
        }
        // Days past the end of the month hold 0.
        QCOMPARE(
            r.valeur("SELECT count(*) FROM rapports WHERE jour29 + jour30 + jour31 <> 0").toInt(),
            0);
        QVERIFY(r.valeur("SELECT count(*) FROM dico").toInt() > 0);
    }

private:
    // The folder and the databases in it are deleted when the test object is destroyed, so the
    // tests do not remove their files themselves.
    QTemporaryDir m_dossier;
    // Set once by initTestCase() and read by the tests on the demo firm.
    QString m_principale, m_rapport;
};

// Starts a QCoreApplication without any window system, which is enough for the database driver and
// QProcess and lets the test run where there is no display. The .moc file is included after it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_schema)
#include "tst_schema.moc"

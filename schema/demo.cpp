/*
 * Fills a new database with the demo firm, on dates reckoned from a given day. chargerDemo() first
 * runs SQL scripts for the fixed reference rows, then a Demo object reads those rows back and
 * computes the dated ones: calendar, time, expenses, instalments and invoices, or the timesheets.
 * Time lines are kept in memory as well as written, because the invoices are summed from them, so
 * time must come before invoices. All SQL of the Demo object goes through one Ecrivain, which
 * reuses prepared inserts and keeps the first error. The transaction belongs to the caller.
 */
#include "schema/demo.h"
#include "schema/script.h"
#include "commun/tva.h"
#include "platform/values/currency.h"
#include "platform/values/jumeau.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace schema {

namespace {

// Amounts are the product's money (platform/values), so that every line, sum and euro twin
// of the demo follows the windows' own rules: the twin of platform/values/jumeau.h, the VAT of
// commun/tva.h, and a line's amount as the exact product of its time and its rate.
using Argent = plat::Currency;
const QString kTauxEuro = QStringLiteral("6,55957"); // francs per euro, as the settings write it

Argent francs(qint64 centimes)
{
    // The raw value counts 1/10000 of a franc, hence the factor 100: 18500 centimes become 1850000
    // raw, which is 185 francs.
    return Argent::fromRaw(centimes * 100);
}
// Euro twin of an amount or rate, to the cent.
Argent euros(const Argent &f)
{
    // The division runs in single precision and is rounded to two decimals: 185 francs / 6.55957
    // gives 28.20 euros. The fallback is reached only if the conversion gives no value.
    return plat::convertirJumeau(f, kTauxEuro, true).value_or(Argent());
}
// A time in 1/100 of the unit, as money (hours with two decimals).
Argent heures(qint64 centiemes)
{
    // The same scaling as for francs: 350 hundredths become 35000 raw, which is 3.5 units, ready
    // to be multiplied by a rate.
    return Argent::fromRaw(centiemes * 100);
}

QVariant valeur(const Argent &a)
{
    return a.toVariant();
}
Argent lireArgent(const QVariant &v)
{
    return Argent::fromVariant(v);
}

// The rate is held as a percentage and not as a fraction: 206000 raw / 10000 = 20.6.
const Argent kTauxTva = Argent::fromRaw(206000); // 20,6 %
// ecrirePiece() compares this text with typop.nature to tell fees from expenses, so it must match
// the script's spelling exactly.
const QString kNatureHonoraires = QStringLiteral("Honoraires");

QVariant date(const QDate &d)
{
    return d.toString(Qt::ISODate);
}
QVariant nul()
{
    // A QVariant without a value is bound as SQL NULL, which keeps an absent text distinct from an
    // empty one.
    return QVariant();
}

const char *const kMois[] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                             "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
QString nomMois(const QDate &d)
{
    // The date must be valid: month() is 0 for an invalid one, and the index would then fall
    // before the table.
    return QString::fromUtf8(kMois[d.month() - 1]);
}

// Easter Sunday in the Gregorian calendar, in integer arithmetic only. a is the year's place in
// the 19-year moon cycle, h leads to the full moon and l to the Sunday after it. For 2024: a = 10,
// h = 4, l = 5, m = 0, and the sum 4 + 5 + 114 = 123 gives month 123 / 31 = 3 and day 123 % 31 + 1
// = 31, so 31 March.
QDate paques(int an)
{
    const int a = an % 19, b = an / 100, c = an % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mois = (h + l - 7 * m + 114) / 31, jour = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(an, mois, jour);
}

bool ferie(const QDate &d)
{
    static const int fixes[][2] = {{1, 1},  {5, 1},  {5, 8},   {7, 14},
                                   {8, 15}, {11, 1}, {11, 11}, {12, 25}};
    for (const auto &f : fixes)
        if (d.month() == f[0] && d.day() == f[1])
            return true;
    const QDate p = paques(d.year());
    // The movable holidays are Easter Monday, Ascension and Whit Monday, at 1, 39 and 50 days
    // after Easter Sunday. Easter Sunday itself needs no test here because ouvre() already drops
    // weekends.
    return d == p.addDays(1) || d == p.addDays(39) || d == p.addDays(50);
}

bool ouvre(const QDate &d)
{
    // QDate numbers the days from Monday = 1, so up to 5 means Monday to Friday.
    return d.dayOfWeek() <= 5 && !ferie(d);
}

QDate premierDuMois(const QDate &d)
{
    // Month steps start from this first day because addMonths() shortens a day the target month
    // lacks: from 31 March, one month back would land on the last day of February.
    return QDate(d.year(), d.month(), 1);
}

// Runs the SQL for Demo and remembers whether anything failed. Inserts with the same table and
// column list share one prepared query. Failing calls return false, or an empty list for lire(),
// and set a flag that stays set, so a caller may chain calls and ask enErreur() at the end.
class Ecrivain
{
public:
    Ecrivain(QSqlDatabase &db, QString *erreur) : m_db(db), m_erreur(erreur) {}

    bool inserer(const QString &table, const QStringList &colonnes, const QVariantList &valeurs)
    {
        // The key holds the column list as well as the table, in the order given; the same columns
        // in another order make a second prepared query.
        const QString cle = table + u'|' + colonnes.join(u',');
        auto it = m_requetes.find(cle);
        if (it == m_requetes.end()) {
            QStringList noms, marques;
            for (const QString &c : colonnes) {
                noms << (u'"' + c + u'"');
                marques << QStringLiteral("?");
            }
            QSqlQuery q(m_db);
            if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, noms.join(u','), marques.join(u','))))
                return echec(q, table);
            it = m_requetes.insert(cle, q);
        }
        QSqlQuery &q = it.value();
        // Values are bound by position, so they must follow the order of the columns and match
        // them in number. A shorter list could leave a value of the previous row bound.
        for (int i = 0; i < valeurs.size(); ++i)
            q.bindValue(i, valeurs.at(i));
        if (!q.exec())
            return echec(q, table);
        return true;
    }

    // For a single statement: the query is prepared for this call and not kept, unlike those of
    // inserer().
    bool executer(const QString &sql, const QVariantList &valeurs = {})
    {
        QSqlQuery q(m_db);
        if (!q.prepare(sql))
            return echec(q, sql);
        for (int i = 0; i < valeurs.size(); ++i)
            q.bindValue(i, valeurs.at(i));
        if (!q.exec())
            return echec(q, sql);
        return true;
    }

    // Rows of a query, each as a list of values.
    QList<QVariantList> lire(const QString &sql, const QVariantList &valeurs = {})
    {
        // The list comes back empty both when there are no rows and when the query fails; only
        // enErreur() tells the two apart. All rows are copied before returning, so no read is
        // still open when the caller starts to write.
        QList<QVariantList> lignes;
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            echec(q, sql);
            return lignes;
        }
        for (int i = 0; i < valeurs.size(); ++i)
            q.bindValue(i, valeurs.at(i));
        if (!q.exec()) {
            echec(q, sql);
            return lignes;
        }
        const int n = q.record().count();
        while (q.next()) {
            QVariantList l;
            for (int i = 0; i < n; ++i)
                l << q.value(i);
            lignes << l;
        }
        return lignes;
    }

    bool enErreur() const { return m_enErreur; }

    // For data that cannot be used although the SQL worked. It returns false so that a caller can
    // report and leave in one statement, and it keeps an earlier message if there is one.
    bool refuser(const QString &raison)
    {
        m_enErreur = true;
        if (m_erreur && m_erreur->isEmpty())
            *m_erreur = QStringLiteral("Données de démonstration incohérentes : %1").arg(raison);
        return false;
    }

private:
    bool echec(const QSqlQuery &q, const QString &quoi)
    {
        m_enErreur = true;
        // Only the first failure is described, since later ones may just follow from it. The text
        // is cut to 80 characters because executer() and lire() pass their whole SQL here.
        if (m_erreur && m_erreur->isEmpty())
            *m_erreur = QStringLiteral("Données de démonstration refusées (%1) : %2")
                            .arg(quoi.left(80), q.lastError().text());
        return false;
    }

    // Held by reference: the database object must outlive the writer and its prepared queries.
    QSqlDatabase &m_db;
    QString *m_erreur;
    QHash<QString, QSqlQuery> m_requetes;
    bool m_enErreur = false;
};

// One person as read back from the individus table, with the usual rate in both currencies.
struct Individu
{
    QString code, prenom, nom;
    Argent tarif, tarifEuro;
    bool sousTraitant = false;
    bool tempsPartiel = false; // does not work on Wednesdays
};

// One rate in both currencies. The two values travel together, so an amount in euros comes from
// the euro rate and not from converting the franc amount.
struct Tarif
{
    Argent francs, euros;
};

// One line of work in memory. Its amounts are worked out when asked: 300 hundredths at a rate of
// 450 francs give 3 x 450 = 1350.
struct LigneTemps
{
    QString individu, projet, donneur, tache;
    QDate jour;
    qint64 centiemes = 0; // time in 1/100 of the unit
    Tarif tarif;
    QString lettrage;
    Argent montant() const { return heures(centiemes) * tarif.francs; }
    Argent euros() const { return heures(centiemes) * tarif.euros; }
};

// One line of an invoice or credit note. Unlike LigneTemps it stores its amounts, because they may
// be sums of several time lines or a flat amount without any time.
struct LignePiece
{
    QString projet, type, texte, lettrage;
    qint64 centiemes = 0;
    Tarif tarif;
    Argent montant, euros;
};

// An invoice or credit note before it is written. The totals are not held here: ecrirePiece()
// derives them from the lines. Empty text lines are written as NULL.
struct Piece
{
    QString numero, type, societe, donneur;
    QDate jour;
    QString lignesTexte[4];
    bool soumis = true, exportee = false, derniere = false;
    QList<LignePiece> lignes;
};

// Computes the dated demo rows and writes them through m_e. The maps and the list of individuals
// are filled by chargerReferentiel(), and m_temps by temps(); methods that read them need those
// calls first. Nothing is read from the database before principale() or rapport() is called.
class Demo
{
public:
    // For a day in March, m_moisPrecedent is 1 February and m_debutTemps is 1 January: the demo
    // covers two whole months of work and invoices in the second one.
    Demo(QSqlDatabase &db, const QDate &aujourdhui, QString *erreur)
        : m_e(db, erreur), m_aujourdhui(aujourdhui),
          m_moisPrecedent(premierDuMois(aujourdhui).addMonths(-1)),
          m_debutTemps(premierDuMois(aujourdhui).addMonths(-2))
    {
    }

    bool principale()
    {
        // chargerReferentiel() must precede everything that looks up people or projects, and
        // temps() must precede pieces(), which sums its lines. The final test catches a read that
        // failed and was taken for an empty list.
        return calendrier() && chargerReferentiel() && temps() && debours() &&
               operationsDiverses() && echeances() && pieces() && !m_e.enErreur();
    }

    // Here the project is closed first, so that projetsOuverts() leaves it out of the current
    // month's sheets. In the main database the closing comes last, while its time and expenses can
    // still be entered. The maps are not needed by feuilles(), so they are not loaded.
    bool rapport() { return cloturerProjetFacture() && feuilles() && !m_e.enErreur(); }

private:
    // --- reference data already loaded from the demo files -----------------------------------

    bool chargerReferentiel()
    {
        // The rowid order makes the result repeatable, because temps() shifts each person's work
        // by their rank in this list. The left join keeps a person whose type has no row; the null
        // flag then reads as 0, not a subcontractor.
        const auto inds = m_e.lire(QStringLiteral(
            "SELECT i.individu, i.prenom, i.nom, i.tarif_usuel, i.tarif_Euro, t.sous_traitant, "
            "i.taux_presence "
            "FROM individus i LEFT JOIN typind t ON t.type_individu = i.type_individu "
            "ORDER BY i.rowid"));
        for (const auto &l : inds) {
            Individu i;
            i.code = l[0].toString();
            i.prenom = l[1].toString();
            i.nom = l[2].toString();
            i.tarif = lireArgent(l[3]);
            i.tarifEuro = lireArgent(l[4]);
            i.sousTraitant = l[5].toInt() != 0;
            // A null presence rate reads as 0 and therefore counts as part-time.
            i.tempsPartiel = l[6].toDouble() < 100;
            m_individus << i;
        }
        for (const auto &l : m_e.lire(QStringLiteral("SELECT projet, donneur FROM projets")))
            m_donneurDuProjet.insert(l[0].toString(), l[1].toString());
        for (const auto &l : m_e.lire(QStringLiteral("SELECT donneur, societe FROM donneurs")))
            m_societeDuDonneur.insert(l[0].toString(), l[1].toString());
        for (const auto &l :
             m_e.lire(QStringLiteral("SELECT individu, projet, tarif, tarif_euro FROM affecter"))) {
            // The rate of the row applies only when its franc rate is set.
            if (!l[2].isNull() && !l[2].toString().trimmed().isEmpty())
                m_affecter.insert(l[0].toString() + u'|' + l[1].toString(),
                                  Tarif{lireArgent(l[2]), lireArgent(l[3])});
        }
        for (const auto &l : m_e.lire(QStringLiteral("SELECT type_operation, nature FROM typop")))
            m_nature.insert(l[0].toString(), l[1].toString());
        // A failed read above only gives a loop with no turns, so the flag has to be asked here.
        return !m_e.enErreur();
    }

    QStringList projetsOuverts(const QString &individu)
    {
        // A project without a status counts as open. The order is that of the associer rows, and
        // debours() relies on it when it takes the first project.
        QStringList p;
        for (const auto &l :
             m_e.lire(QStringLiteral(
                          "SELECT a.projet FROM associer a JOIN projets p ON p.projet = a.projet "
                          "WHERE a.individu = ? AND (p.statut IS NULL OR p.statut <> 'Clos') ORDER "
                          "BY a.rowid"),
                      {individu}))
            p << l[0].toString();
        return p;
    }

    Tarif tarif(const Individu &i, const QString &projet) const
    {
        // A rate set for this person on this project replaces the usual one as a pair, francs and
        // euros together.
        return m_affecter.value(i.code + u'|' + projet, Tarif{i.tarif, i.tarifEuro});
    }

    // --- dated rows ---------------------------------------------------------------------------

    bool calendrier()
    {
        // The previous year is included because the two months of time may begin before 1 January.
        for (int an = m_aujourdhui.year() - 1; an <= m_aujourdhui.year(); ++an) {
            QStringList colonnes{QStringLiteral("annee")};
            QVariantList valeurs{QString::number(an)};
            for (int m = 1; m <= 12; ++m) {
                int jours = 0;
                // The loop ends when adding a day changes the month, which also works from
                // December into January.
                for (QDate d(an, m, 1); d.month() == m; d = d.addDays(1))
                    jours += ouvre(d) ? 1 : 0;
                colonnes << QStringLiteral("capacite%1").arg(m);
                // Capacity is seven units for each working day: 21 working days give 147.
                valeurs << double(jours * 7);
            }
            if (!m_e.inserer(QStringLiteral("calendrier"), colonnes, valeurs))
                return false;
        }
        return true;
    }

    // Two lines a working day for staff (7 units), a full day on Tuesdays and Thursdays for
    // subcontractors; part-time staff do not work on Wednesdays. The time of the
    // projects invoiced by the demo's first pieces (DUPCAC, GARBIL) in the first month is matched
    // under "A" with those pieces' fee lines.
    bool temps()
    {
        static const QStringList taches{"REVUE", "BILAN", "REUN", "JURI", "DIVERS"};
        // The last day of the previous month: the current month gets no time lines here.
        const QDate fin = premierDuMois(m_aujourdhui).addDays(-1);
        for (int r = 0; r < m_individus.size(); ++r) {
            const Individu &ind = m_individus.at(r);
            const QStringList projets = projetsOuverts(ind.code);
            if (projets.isEmpty())
                continue;
            int n = 0;
            for (QDate d = m_debutTemps; d <= fin; d = d.addDays(1)) {
                if (!ouvre(d))
                    continue;
                // n counts working days, even those this person does not work, and r shifts the
                // pattern so that people do not all do the same thing on one day. With r = 0, the
                // first day has k = 0: 3 units of REVUE and 4 of REUN; the second has k = 1: 4
                // units of BILAN and 3 of JURI.
                const int k = n++ + r;
                if (ind.sousTraitant) {
                    if (d.dayOfWeek() == 2 || d.dayOfWeek() == 4)
                        ajouterTemps(ind, d, projets.at(k % projets.size()),
                                     QStringLiteral("DIVERS"), 700);
                    continue;
                }
                if (ind.tempsPartiel && d.dayOfWeek() == 3)
                    continue;
                // Whole units, so that the invoiced sums stay to the cent in euros too.
                const qint64 t1 = 300 + 100 * (k % 2);
                ajouterTemps(ind, d, projets.at(k % projets.size()), taches.at(k % taches.size()),
                             t1);
                // The second line fills the day up to 7 units. With a single open project both
                // lines go to it, but the tasks still differ, being two places apart in a list of
                // five.
                ajouterTemps(ind, d, projets.at((k + 1) % projets.size()),
                             taches.at((k + 2) % taches.size()), 700 - t1);
            }
        }
        // The rows are written after the whole list is built. The amounts come from the same
        // LigneTemps methods that lignesDuTemps() sums, so invoices and time agree.
        for (const LigneTemps &l : std::as_const(m_temps)) {
            if (!m_e.inserer(QStringLiteral("travailler"),
                             {"individu", "date_travail", "projet", "donneur", "TACHE",
                              "temps_travail", "tarif_travail", "tarif_euro", "montant_travail",
                              "Mnt_Euro", "lettrage"},
                             {l.individu, date(l.jour), l.projet, l.donneur, l.tache,
                              valeur(heures(l.centiemes)), valeur(l.tarif.francs),
                              valeur(l.tarif.euros), valeur(l.montant()), valeur(l.euros()),
                              l.lettrage.isEmpty() ? nul() : QVariant(l.lettrage)}))
                return false;
        }
        return true;
    }

    // Adds the line in memory only; temps() writes it later. The rate is fixed here from the
    // person and the project.
    void ajouterTemps(const Individu &ind, const QDate &d, const QString &projet,
                      const QString &tache, qint64 centiemes)
    {
        LigneTemps l;
        l.individu = ind.code;
        l.jour = d;
        l.projet = projet;
        l.donneur = m_donneurDuProjet.value(projet);
        l.tache = tache;
        l.centiemes = centiemes;
        l.tarif = tarif(ind, projet);
        // Comparing the month is enough because the period covers just two months. The mark "A" is
        // what lignesDuTemps() looks for, so a project invoiced from its time must be named here
        // too.
        if (d.month() == m_debutTemps.month() && (projet == u"DUPCAC" || projet == u"GARBIL"))
            l.lettrage = QStringLiteral("A");
        m_temps << l;
    }

    // One expense a week (Wednesday) for staff on their first project; one mileage line for a
    // subcontractor.
    bool debours()
    {
        static const char *const types[] = {"DEPL", "REPA", "KILO", "HOTE", "POST"};
        // In step with types: index 0 is DEPL at 185.00 francs, index 4 is POST at 23.40. An entry
        // added to one list needs its partner in the other, and the % 5 below must follow.
        static const qint64 centimes[] = {18500, 9650, 14280, 42000, 2340};
        const QDate fin = premierDuMois(m_aujourdhui).addDays(-1);
        int numero = 0;
        for (const Individu &ind : std::as_const(m_individus)) {
            const QStringList projets = projetsOuverts(ind.code);
            if (projets.isEmpty())
                continue;
            for (QDate d = m_debutTemps; d <= fin; d = d.addDays(1)) {
                // Part-time staff are left out because they do not work on Wednesdays.
                const bool mercredi =
                    !ind.sousTraitant && !ind.tempsPartiel && d.dayOfWeek() == 3 && ouvre(d);
                // The first seven days of a month hold exactly one Thursday, so a subcontractor
                // gets at most one mileage line, and none if that day is a holiday.
                const bool kilometres = ind.sousTraitant && d.dayOfWeek() == 4 && ouvre(d) &&
                                        d.day() <= 7 && d.month() == m_moisPrecedent.month();
                if (!mercredi && !kilometres)
                    continue;
                // The type uses the count before the increment and the document number the count
                // after it: the first expense is DEPL with ND0001, the sixth is DEPL again with
                // ND0006. The count runs on across people, so numbers do not repeat.
                const int i = numero++ % 5;
                const Argent f = kilometres ? francs(24000) : francs(centimes[i]);
                if (!m_e.inserer(
                        QStringLiteral("debourser"),
                        {"individu", "date_debours", "projet", "type_de_frais", "montant_debours",
                         "debours_euro", "no_document", "sous_traitant", "lettrage"},
                        {ind.code, date(d), projets.first(),
                         QString::fromLatin1(kilometres ? "KILO" : types[i]), valeur(f),
                         valeur(euros(f)), QStringLiteral("ND%1").arg(numero, 4, 10, QChar(u'0')),
                         ind.sousTraitant ? -1 : 0, nul()}))
                    return false;
            }
        }
        return true;
    }

    bool operationDiverse(const QString &projet, const QString &type, int jour, qint64 centimes,
                          const QString &texte)
    {
        // An operation tied to no piece, hence the null number. The company is found in two steps,
        // from project to client and from client to company. The day counts from 1: 8 means seven
        // days after the first, the 8th of the previous month.
        const Argent f = francs(centimes);
        return m_e.inserer(QStringLiteral("operations"),
                           {"no_piece", "societe", "projet", "type_operation", "date_operation",
                            "temps_operation", "tarif_operation", "tarif_euro", "mnt_operation",
                            "Mnt_Euro", "texte_operation", "lettrage"},
                           {nul(), m_societeDuDonneur.value(m_donneurDuProjet.value(projet)),
                            projet, type, date(m_moisPrecedent.addDays(jour - 1)), 0.0, 0.0, 0.0,
                            valeur(f), valeur(euros(f)), texte, nul()});
    }

    bool operationsDiverses()
    {
        // Amounts are in centimes: 5000 and 300 francs. Day 28 exists in every month, so the date
        // cannot slip into the next one.
        return operationDiverse("TECAUD", "PROV", 8, 500000,
                                QStringLiteral("Provision sur honoraires")) &&
               operationDiverse("DUPCONS", "AJUP", 28, 30000,
                                QStringLiteral("Ajustement de temps"));
    }

    bool echeance(const QString &projet, const QDate &jour, qint64 centimes, const QString &texte)
    {
        const Argent f = francs(centimes);
        return m_e.inserer(QStringLiteral("echeances"),
                           {"projet", "date_echeance", "Montant", "Mnt_Euro", "ligne4"},
                           {projet, date(jour), valeur(f), valeur(euros(f)), texte});
    }

    bool echeances()
    {
        // Counting from the first of the month gives the 15th of last, this and next month for
        // MAIRAUD, and the 28th of this month and of the one two months later for TECAUD, whatever
        // today's day is.
        const QDate m = premierDuMois(m_aujourdhui);
        return echeance("MAIRAUD", m.addMonths(-1).addDays(14), 1000000,
                        QString::fromUtf8("Echéance n°1 sur 3")) &&
               echeance("MAIRAUD", m.addDays(14), 1000000,
                        QString::fromUtf8("Echéance n°2 sur 3")) &&
               echeance("MAIRAUD", m.addMonths(1).addDays(14), 1000000,
                        QString::fromUtf8("Echéance n°3 sur 3")) &&
               echeance("TECAUD", m.addDays(27), 2100000, QString::fromUtf8("Acompte n°1")) &&
               echeance("TECAUD", m.addMonths(2).addDays(27), 2100000,
                        QString::fromUtf8("Acompte n°2"));
    }

    // --- pieces -------------------------------------------------------------------------------

    // Fee lines of a project's matched time, one per individual, at that individual's rate.
    QList<LignePiece> lignesDuTemps(const QString &projet)
    {
        // Only time marked by ajouterTemps() is taken, so temps() must have run. The amounts are
        // sums of the time lines' own amounts, which keeps the invoice equal to the work it
        // covers.
        QList<LignePiece> lignes;
        for (const Individu &ind : std::as_const(m_individus)) {
            LignePiece l;
            for (const LigneTemps &t : std::as_const(m_temps)) {
                if (t.projet != projet || t.individu != ind.code || t.lettrage.isEmpty())
                    continue;
                l.centiemes += t.centiemes;
                l.montant += t.montant();
                l.euros += t.euros();
                // Taking the last rate is enough: tarif() depends only on the person and the
                // project, so all lines summed here share one rate.
                l.tarif = t.tarif;
            }
            // A person without matched time on the project gets no line.
            if (l.centiemes == 0)
                continue;
            l.projet = projet;
            l.type = QStringLiteral("FHON");
            l.texte = (QStringLiteral("Honoraires ") + ind.prenom + u' ' + ind.nom).left(30);
            l.lettrage = QStringLiteral("A");
            lignes << l;
        }
        return lignes;
    }

    static LignePiece ligneMontant(const QString &projet, const QString &type, qint64 centimes,
                                   const QString &texte, qint64 centiemes = 0,
                                   qint64 tarifCentimes = 0)
    {
        LignePiece l;
        l.projet = projet;
        l.type = type;
        l.texte = texte;
        l.centiemes = centiemes;
        l.tarif = Tarif{francs(tarifCentimes), euros(francs(tarifCentimes))};
        l.montant = francs(centimes);
        // With a time, the euro amount is time x euro rate, as for LigneTemps: 10 units at 450
        // francs have a euro rate of 68.60 and give 686.00, while converting 4500 francs would
        // give 686.02. Without a time there is only the amount to convert. The caller must pass a
        // franc amount equal to time x rate; nothing checks it here.
        l.euros = centiemes ? heures(centiemes) * l.tarif.euros : euros(l.montant);
        return l;
    }

    bool pieces()
    {
        const QDate m = m_moisPrecedent;
        // Names the first month of the period, the one whose time is matched and invoiced, and not
        // the month in which the invoice is dated.
        const QString periode = nomMois(m_debutTemps) + u' ' + QString::number(m_debutTemps.year());
        const QString deplacement = QString::fromUtf8("Frais de déplacement");

        Piece d1;
        d1.numero = numeroPieceDemo(u'D', 1, m_aujourdhui);
        d1.type = QStringLiteral("Facture");
        d1.societe = QStringLiteral("DURAND");
        d1.donneur = QStringLiteral("DUPONTSA");
        d1.jour = m.addDays(4);
        d1.lignesTexte[0] = QStringLiteral("Commissariat aux comptes");
        d1.lignesTexte[1] = QStringLiteral("Travaux de ") + periode;
        d1.exportee = true;
        // Fee lines come from the matched time; the expense line after them is a flat 850 francs.
        d1.lignes = lignesDuTemps("DUPCAC");
        d1.lignes << ligneMontant("DUPCAC", "FDEB", 85000, deplacement);

        Piece d2;
        d2.numero = numeroPieceDemo(u'D', 2, m_aujourdhui);
        d2.type = QStringLiteral("Facture");
        d2.societe = QStringLiteral("DURAND");
        d2.donneur = QStringLiteral("LUMIERE");
        d2.jour = m.addDays(9);
        d2.lignesTexte[0] = QString::fromUtf8("Diagnostic des procédures");
        d2.lignesTexte[1] = QStringLiteral("Facture finale");
        // This piece ends project LUMORG. cloturerProjetFacture() works out the same number and
        // date again, so rank 2 and the nine days must be changed in both places.
        d2.derniere = true;
        d2.lignes << ligneMontant("LUMORG", "FHON", 450000,
                                  QString::fromUtf8("Diagnostic des procédures"), 1000, 45000);

        Piece d3;
        d3.numero = numeroPieceDemo(u'D', 3, m_aujourdhui);
        d3.type = QStringLiteral("Facture");
        d3.societe = QStringLiteral("DURAND");
        d3.donneur = QStringLiteral("LUMIERE");
        d3.jour = m;
        d3.lignesTexte[0] = QStringLiteral("Tenue comptable mensuelle");
        d3.lignesTexte[1] = QString::fromUtf8("Déclarations de TVA");
        // Index 2 is left empty, so ligne3 becomes NULL and this text goes into ligne4.
        d3.lignesTexte[3] = QString::fromUtf8("Abonnement à échoir");
        d3.lignes << ligneMontant("LUMCPT", "ABO", 250000,
                                  QStringLiteral("Tenue comptable mensuelle"));

        Piece d4;
        d4.numero = numeroPieceDemo(u'D', 4, m_aujourdhui);
        d4.type = QStringLiteral("Avoir");
        d4.societe = QStringLiteral("DURAND");
        d4.donneur = QStringLiteral("DUPONTSA");
        d4.jour = m.addDays(19);
        d4.lignesTexte[0] = QStringLiteral("Avoir sur conseil organisation");
        // The amount of a credit note is entered as positive; the piece type "Avoir" and the line
        // type tell it apart from an invoice.
        d4.lignes << ligneMontant("DUPCONS", "AVO", 150000, QStringLiteral("Avoir sur honoraires"));

        Piece m1;
        m1.numero = numeroPieceDemo(u'M', 1, m_aujourdhui);
        m1.type = QStringLiteral("Facture");
        m1.societe = QStringLiteral("MERCIER");
        m1.donneur = QStringLiteral("GARNIER");
        m1.jour = m.addDays(4);
        m1.lignesTexte[0] = QStringLiteral("Bilan annuel");
        m1.lignesTexte[1] = QStringLiteral("Travaux de ") + periode;
        m1.lignes = lignesDuTemps("GARBIL");
        m1.lignes << ligneMontant("GARBIL", "FDEB", 32000, deplacement);

        Piece m2;
        m2.numero = numeroPieceDemo(u'M', 2, m_aujourdhui);
        m2.type = QStringLiteral("Facture");
        m2.societe = QStringLiteral("MERCIER");
        m2.donneur = QStringLiteral("BOISDOR");
        m2.jour = m.addDays(24);
        m2.lignesTexte[0] = QStringLiteral("Tenue comptable trimestrielle");
        m2.lignesTexte[3] = QString::fromUtf8("Abonnement échu");
        // Without VAT the piece is written with a zero rate and a zero tax, so its total with tax
        // equals its total before tax.
        m2.soumis = false;
        m2.lignes << ligneMontant("BOISCPT", "ABO", 600000,
                                  QStringLiteral("Tenue comptable trimestrielle"));

        for (const Piece &p : {d1, d2, d3, d4, m1, m2})
            if (!ecrirePiece(p))
                return false;
        // Done after the pieces are written, since it marks the project with the number of one of
        // them.
        return cloturerProjetFacture();
    }

    bool ecrirePiece(const Piece &p)
    {
        // The client's name, address and terms are copied into the piece. The values are then used
        // by position, c[0] to c[7], so a change in this column list must be followed in the
        // insert below: c[6] becomes ligne5 and c[7] is the number of days to the due date.
        const auto client =
            m_e.lire(QStringLiteral("SELECT raison_sociale, adresse_1, adresse_2, code_postal, "
                                    "ville, cpt_client, clause_paiement, "
                                    "jours_paiement FROM donneurs WHERE donneur = ?"),
                     {p.donneur});
        // The list is also empty when the read itself failed; refuser() then leaves the first
        // message in place.
        if (client.isEmpty())
            return m_e.refuser(QStringLiteral("client %1 inconnu").arg(p.donneur));
        const QVariantList &c = client.first();
        Argent hono, debours, honoEuro, deboursEuro;
        for (const LignePiece &l : p.lignes) {
            // A line type that is not in typop, or has another nature, is counted with the
            // expenses.
            const bool fee = m_nature.value(l.type) == kNatureHonoraires;
            (fee ? hono : debours) += l.montant;
            (fee ? honoEuro : deboursEuro) += l.euros;
        }
        // The tax is taken once on the total and not line by line: 4500 francs at 20.6 % give 927
        // and a total of 5427. The euro tax is computed from the euro sums on its own, not
        // converted from the franc tax.
        const Argent t = p.soumis ? facturation::tva(hono + debours, kTauxTva) : Argent();
        const Argent tEuro =
            p.soumis ? facturation::tva(honoEuro + deboursEuro, kTauxTva) : Argent();
        const QVariant texte[4] = {p.lignesTexte[0].isEmpty() ? nul() : QVariant(p.lignesTexte[0]),
                                   p.lignesTexte[1].isEmpty() ? nul() : QVariant(p.lignesTexte[1]),
                                   p.lignesTexte[2].isEmpty() ? nul() : QVariant(p.lignesTexte[2]),
                                   p.lignesTexte[3].isEmpty() ? nul() : QVariant(p.lignesTexte[3])};
        if (!m_e.inserer(QStringLiteral("factures"), {"no_piece",
                                                      "type_piece",
                                                      "societe",
                                                      "donneur",
                                                      "date_piece",
                                                      "date_echeance",
                                                      "raison_sociale",
                                                      "adresse_1",
                                                      "adresse_2",
                                                      "code_postal",
                                                      "ville",
                                                      "cpt_client",
                                                      "ligne1",
                                                      "ligne2",
                                                      "ligne3",
                                                      "ligne4",
                                                      "ligne5",
                                                      "soumis",
                                                      "taux_tva",
                                                      "HT_honoraires",
                                                      "HT_debours",
                                                      "TVA",
                                                      "TTC",
                                                      "HT_Euro_Hono",
                                                      "HT_Euro_Debours",
                                                      "TVA_Euro",
                                                      "TTC_Euro",
                                                      "acompte",
                                                      "acompte_Euro",
                                                      "interface",
                                                      "derniere"},
                         {p.numero, p.type, p.societe, p.donneur, date(p.jour),
                          date(p.jour.addDays(c[7].toInt())), c[0], c[1], c[2], c[3], c[4], c[5],
                          texte[0], texte[1], texte[2], texte[3], c[6], p.soumis ? -1 : 0,
                          p.soumis ? valeur(kTauxTva) : QVariant(0.0), valeur(hono),
                          valeur(debours), valeur(t), valeur(hono + debours + t), valeur(honoEuro),
                          valeur(deboursEuro), valeur(tEuro),
                          valeur(honoEuro + deboursEuro + tEuro), 0.0, 0.0,
                          // the accounting export marks a piece with 1
                          p.exportee ? 1 : 0, p.derniere ? -1 : 0}))
            return false;
        // Each line becomes an operation with the number, company and date of its piece. The
        // column list is the same as in operationDiverse(), so both use one prepared query.
        for (const LignePiece &l : p.lignes) {
            if (!m_e.inserer(QStringLiteral("operations"),
                             {"no_piece", "societe", "projet", "type_operation", "date_operation",
                              "temps_operation", "tarif_operation", "tarif_euro", "mnt_operation",
                              "Mnt_Euro", "texte_operation", "lettrage"},
                             {p.numero, p.societe, l.projet, l.type, date(p.jour),
                              l.centiemes / 100.0, valeur(l.tarif.francs), valeur(l.tarif.euros),
                              valeur(l.montant), valeur(l.euros), l.texte,
                              l.lettrage.isEmpty() ? nul() : QVariant(l.lettrage)}))
                return false;
        }
        return true;
    }

    // The final invoice of LUMORG closed it (both databases hold the project).
    bool cloturerProjetFacture()
    {
        // An update that finds no such project is not an error in SQL, so this succeeds even if
        // the row is absent.
        return m_e.executer(
            QStringLiteral("UPDATE projets SET statut = 'Clos', derniere_piece = ?, cloture = ? "
                           "WHERE projet = 'LUMORG'"),
            {numeroPieceDemo(u'D', 2, m_aujourdhui), date(m_moisPrecedent.addDays(9))});
    }

    // --- timesheet database ---------------------------------------------------------------------

    bool feuilles()
    {
        // Monthly sheets of PMARTIN, JDURAND and MLEROY, this month up to yesterday.
        const QDate mois = premierDuMois(m_aujourdhui);
        for (const char *individu : {"PMARTIN", "JDURAND", "MLEROY"}) {
            const QString code = QString::fromLatin1(individu);
            const QStringList projets = projetsOuverts(code);
            for (int p = 0; p < projets.size(); ++p) {
                QStringList colonnes{"individu", "mois_rapport", "projet"};
                QVariantList valeurs{code, date(mois), projets.at(p)};
                // All 31 day columns are written for each month, with 0 for days that do not
                // exist, so one prepared insert serves any month.
                for (int j = 1; j <= 31; ++j) {
                    double v = 0;
                    const QDate d(mois.year(), mois.month(), j);
                    // The test on the month's length comes first because d is an invalid date for
                    // a day such as 31 in a month of 30.
                    if (j <= mois.daysInMonth() && d < m_aujourdhui && ouvre(d)) {
                        // Each day goes to two neighbouring projects, 4 units and 3.5. With three
                        // projects, day 5 gives 5 % 3 = 2, so the third gets 4, and 6 % 3 = 0, so
                        // the first gets 3.5. With a single project only the first branch applies
                        // and the day holds 4.
                        if (j % projets.size() == p)
                            v = 4.0;
                        else if ((j + 1) % projets.size() == p)
                            v = 3.5;
                    }
                    colonnes << QStringLiteral("jour%1").arg(j);
                    valeurs << v;
                }
                if (!m_e.inserer(QStringLiteral("rapports"), colonnes, valeurs))
                    return false;
            }
        }
        // Weekly sheets of CPETIT, the two weeks before this one, with two comments.
        const QDate lundi = m_aujourdhui.addDays(1 - m_aujourdhui.dayOfWeek() - 7);
        struct Ligne
        {
            const char *projet, *tache;
            double heures[5];
        };
        // Hours run from Monday to Friday. Read down the three lines, a day adds up to 7.5 units,
        // except the middle column with 6.5.
        static const Ligne lignes[] = {{"GARCONS", "REUN", {2.5, 3.0, 2.0, 3.5, 2.0}},
                                       {"GARBIL", "BILAN", {4.0, 3.5, 4.5, 3.0, 4.0}},
                                       {"BOISCPT", "DIVERS", {1.0, 1.0, 0.0, 1.0, 1.5}}};
        static const char *const jours[] = {"lundi",    "mardi",  "mercredi", "jeudi",
                                            "vendredi", "samedi", "dimanche"};
        for (const QDate &semaine : {lundi.addDays(-7), lundi}) {
            for (const Ligne &l : lignes) {
                QStringList colonnes{"individu", "projet", "semaine", "tache"};
                QVariantList valeurs{QStringLiteral("CPETIT"), QString::fromLatin1(l.projet),
                                     date(semaine), QString::fromLatin1(l.tache)};
                for (int j = 0; j < 7; ++j) {
                    colonnes << QString::fromLatin1(jours[j]);
                    // The older week reads the hours two places further on, so the two weeks
                    // differ: GARCONS has 2.0 on its Monday instead of 2.5. Weekends and holidays
                    // stay at 0.
                    valeurs << (j < 5 && ouvre(semaine.addDays(j))
                                    ? l.heures[(j + (semaine == lundi ? 0 : 2)) % 5]
                                    : 0.0);
                }
                if (!m_e.inserer(QStringLiteral("hebdos"), colonnes, valeurs))
                    return false;
            }
        }
        return m_e.inserer(QStringLiteral("comments"),
                           {"individu", "semaine", "projet", "jour", "commentaire"},
                           {QStringLiteral("CPETIT"), date(lundi), QStringLiteral("GARBIL"), 0,
                            QStringLiteral("Inventaire chez le client")}) &&
               m_e.inserer(QStringLiteral("comments"),
                           {"individu", "semaine", "projet", "jour", "commentaire"},
                           {QStringLiteral("CPETIT"), date(lundi), QStringLiteral("GARCONS"), 3,
                            QString::fromUtf8("Réunion avec le notaire")});
    }

    // Declared first, so it is destroyed last among the members. Its prepared queries end with the
    // Demo object inside chargerDemo(), before the caller commits and closes the connection.
    Ecrivain m_e;
    QDate m_aujourdhui, m_moisPrecedent, m_debutTemps;
    QList<Individu> m_individus;
    QHash<QString, QString> m_donneurDuProjet, m_societeDuDonneur, m_nature;
    // The key is the person's code, a bar and the project, built the same way in
    // chargerReferentiel() and tarif().
    QHash<QString, Tarif> m_affecter;
    // Filled by temps() and read by lignesDuTemps(); it stays empty for the timesheet database.
    QList<LigneTemps> m_temps;
};

} // namespace

// Builds a piece number from a letter, the year and month before the given day, and a rank of
// three digits: letter D, rank 2 and a day in March 2024 give "D2402002". The same arguments give
// the same number, which lets the timesheet database name a piece that is written only in the main
// one.
QString numeroPieceDemo(QChar lettre, int rang, const QDate &aujourdhui)
{
    const QDate m = premierDuMois(aujourdhui).addMonths(-1);
    return lettre + m.toString(QStringLiteral("yyMM")) +
           QStringLiteral("%1").arg(rang, 3, 10, QChar(u'0'));
}

bool chargerDemo(QSqlDatabase &db, Type type, const QDate &aujourdhui, QString *erreur)
{
    // The analysis database has no demo rows, so asking for them succeeds without doing anything.
    if (type == Type::Analyse)
        return true;
    // Values for the year tokens handed to the scripts, so that their rows move with the reference
    // day as the computed ones do.
    const QHash<QString, QString> annees{
        {QStringLiteral("AN"), QString::number(aujourdhui.year())},
        {QStringLiteral("AN-1"), QString::number(aujourdhui.year() - 1)},
        {QStringLiteral("AN+1"), QString::number(aujourdhui.year() + 1)}};
    Demo demo(db, aujourdhui, erreur);
    // The scripts must run before the Demo object is used, because it reads people, projects and
    // clients back from the tables they fill. A failing script stops the chain.
    if (type == Type::Principale)
        return executerScript(db, QStringLiteral(":/schema/demo_main.sql"), annees, erreur) &&
               executerScript(db, QStringLiteral(":/schema/demo_commun.sql"), annees, erreur) &&
               demo.principale();
    return executerScript(db, QStringLiteral(":/schema/demo_commun.sql"), annees, erreur) &&
           executerScript(db, QStringLiteral(":/schema/demo_rapport.sql"), annees, erreur) &&
           demo.rapport();
}

} // namespace schema

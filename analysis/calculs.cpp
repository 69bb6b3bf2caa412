/*
 * Computes four analysis tables from the main database and stores them in the analysis database.
 * An evaluer function loads the small tables into memory, then goes through the time lines once
 * (and, for the work in progress, the operations), adding each line to a row held in memory. The
 * matching remplacer function rewrites one company's period, and a Calcule function runs the two
 * in that order, so a failed read leaves the stored rows untouched. Nothing is kept between calls
 * but constant SQL text. tempsParMois and the calendar functions stand alone and write nothing.
 */
#include "analysis/calculs.h"
#include "platform/values/dates.h"
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

using plat::Currency;

namespace analyse {
namespace {

// Codes compare as the database compares them: without regard to case.
QString cle(const QString &code)
{
    // Hash keys and the values looked up in them both take this form, so " ab1" in a time line
    // finds the project stored as "AB1".
    return code.trimmed().toUpper();
}

QString iso(const QDate &d)
{
    return plat::dateIso(d);
}

// Stored dates are 'YYYY-MM-DD' (the schema checks it); a Null date reads as "".
QString texteDate(const QSqlQuery &q, int i)
{
    // Ten characters drop a time part if there is one. In this form the order of texts is the
    // order of dates, which lets evaluerWip compare them as strings, and the month sits at offset
    // 5.
    return q.value(i).toString().left(10);
}

void signaler(const Progression &p, int pourcent)
{
    // Calling an empty std::function throws, so this test is what lets a caller leave the progress
    // out.
    if (p)
        p(pourcent);
}

// Reports a share of `total` items reached, only when the percentage moves.
class Avancement
{
public:
    // The callback is held by reference, so the Progression must outlive this object. `debut` and
    // `fin` are the percentages at no item and at `total` items.
    Avancement(const Progression &p, int debut, int fin, qsizetype total)
        : m_p(p), m_debut(debut), m_fin(fin), m_total(total)
    {
    }
    void atteint(qsizetype n)
    {
        if (!m_p || m_total <= 0)
            return;
        // Multiplied before dividing, or the integer division would give 0 until the end; n is
        // capped so that the value can't pass m_fin. From 50 to 100 over 8 items, the third gives
        // 50 + 50 * 3 / 8 = 68.
        const int v = m_debut + int((m_fin - m_debut) * qMin<qsizetype>(n, m_total) / m_total);
        if (v != m_dernier) {
            m_dernier = v;
            m_p(v);
        }
    }

private:
    const Progression &m_p;
    int m_debut, m_fin;
    qsizetype m_total;
    // Differs from any percentage reported, so the first report goes through even when it is 0.
    int m_dernier = -1;
};

// Rows ordered by a code in their first column: `ligne(i)` for each row of a code of `rang`
// (i its rank), progress at each new code.
template <typename F>
void parCode(QSqlQuery &q, const QHash<QString, qsizetype> &rang, Avancement &a, F &&ligne)
{
    QString courant;
    qsizetype vus = 0, i = -1;
    while (q.next()) {
        const QString code = cle(q.value(0).toString());
        // The first row opens a group even if its code is empty and so equal to the initial
        // `courant`. A code missing from `rang` gets -1: it moves the progress on, but its rows
        // are skipped.
        if (code != courant || vus == 0) {
            courant = code;
            i = rang.value(code, -1);
            a.atteint(++vus);
        }
        // The callback gets only the rank and reads the columns from `q`, which stands on the
        // current row; it must not move `q` itself.
        if (i >= 0)
            ligne(i);
    }
}

// Individuals whose type exists: code -> subcontractor.
QHash<QString, bool> typesIndividus(const plat::Base &b)
{
    // The inner join leaves out an individual whose type has no row. evaluerWip then falls back on
    // false and counts that time in `temps`, not in `sousTrait`.
    QHash<QString, bool> r;
    QSqlQuery q = b.executer(QStringLiteral("SELECT i.individu, y.sous_traitant FROM individus i "
                                            "JOIN typind y ON y.type_individu = i.type_individu"));
    while (q.next())
        r.insert(cle(q.value(0).toString()), q.value(1).isNull() ? false : q.value(1).toInt() != 0);
    return r;
}

QVariantList parametres(const QStringList &l)
{
    QVariantList v;
    v.reserve(l.size());
    for (const QString &s : l)
        v << s;
    return v;
}

QString marques(qsizetype n)
{
    QStringList m;
    m.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// A Null status needs its own test: in SQL, NULL <> 'Clos' is not true, so such a project would
// otherwise be left out. The text holds one mark, for the company.
const QString ProjetsOuverts =
    QStringLiteral("SELECT p.projet FROM projets p JOIN donneurs d ON d.donneur = p.donneur "
                   "WHERE d.societe = ? AND (p.statut IS NULL OR p.statut <> 'Clos')");

// The rows of an analysis table for one company and a span of its date column.
void remplacer(const plat::Base &analyse, const QString &table, const QString &colonnePeriode,
               const QVariantList &cleSupprimee, const QString &colonnes,
               const std::vector<QVariantList> &lignes)
{
    // Table and period condition are put into the SQL text, since a mark can only stand for a
    // value. `cleSupprimee` gives the company first, then one value for each mark of
    // `colonnePeriode`. With no `lignes` the deletion still takes place and the period ends up
    // empty.
    plat::Transaction t(analyse);
    analyse.executerModif(
        QStringLiteral("DELETE FROM %1 WHERE societe = ? AND %2").arg(table, colonnePeriode),
        cleSupprimee);
    // The marks are counted from the commas: the WIP list has 12 commas, so 13 marks. Each row
    // must therefore hold its values in the order of `colonnes`, one for each name.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, colonnes, marques(colonnes.count(QLatin1Char(',')) + 1));
    for (const QVariantList &l : lignes)
        analyse.executerModif(sql, l);
    t.valider();
}

bool existe(const plat::Base &analyse, const QString &table, const QString &periode,
            const QVariantList &params)
{
    // One row is enough to answer. A period that was computed but gave no row reads the same as
    // one never computed.
    return analyse
        .valeur(
            QStringLiteral("SELECT 1 FROM %1 WHERE societe = ? AND %2 LIMIT 1").arg(table, periode),
            params)
        .isValid();
}

QString colonnesDouze(const QString &prefixe)
{
    QStringList c;
    for (int i = 1; i <= 12; ++i)
        c << prefixe + QString::number(i);
    return c.join(QLatin1Char(','));
}

void ajouterDouze(QVariantList &l, const Douze &d)
{
    for (const Currency &c : d)
        l << c.toVariant();
}

bool toutZero(const Douze &d)
{
    for (const Currency &c : d)
        if (!c.isZero())
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------- work in progress

Currency lireEcart(const QString &valeur)
{
    return Currency::fromText(valeur).value_or(Currency());
}

std::vector<LigneWip> evaluerWip(const plat::Base &principale, const DemandeWip &d,
                                 const Progression &p)
{
    signaler(p, 0);
    const QString premier = iso(d.premier), dernier = iso(d.dernier);

    // The open projects of the company's clients, read at each computation.
    std::vector<LigneWip> projets;
    QHash<QString, qsizetype> rang;
    {
        // The condition on company and status must stay the same as in ProjetsOuverts. A project
        // selected there but absent here would have no rank, and parCode would skip its lines
        // without a word.
        QSqlQuery q = principale.executer(
            QStringLiteral(
                "SELECT p.projet, p.donneur, p.responsable, d.code_regroup FROM donneurs d "
                "JOIN projets p ON p.donneur = d.donneur WHERE d.societe = ? AND (p.statut IS NULL "
                "OR p.statut <> 'Clos')"),
            {d.societe});
        while (q.next()) {
            LigneWip l;
            l.projet = q.value(0).toString().trimmed();
            l.donneur = q.value(1).toString();
            l.individu = q.value(2).toString();
            l.codeRegroup = q.value(3).toString();
            rang.insert(cle(l.projet), qsizetype(projets.size()));
            projets.push_back(l);
        }
    }
    struct Autres
    {
        Currency moins1, temps, sousTrait, factures, ajustement;
    };
    // Shares its indexes with `projets`. It holds the sums in the currency that is not written,
    // which serve only to decide at the end whether a row is kept.
    std::vector<Autres> autres(projets.size());
    const QHash<QString, bool> types = typesIndividus(principale);

    // The lines of `select` on the open projects dated up to the last day, in the order of the
    // projects so that progress follows them, from `de` to `jusque` percent.
    auto parProjet = [&](int de, int jusque, const QString &select, auto &&ligne) {
        Avancement a(p, de, jusque, qsizetype(projets.size()));
        // The company's mark lies inside the subquery, ahead of the one for the date, so the
        // values are bound in that order.
        QSqlQuery q = principale.executer(select.arg(ProjetsOuverts), {d.societe, dernier});
        parCode(q, rang, a, [&](qsizetype i) { ligne(q, i); });
    };

    // Time lines.
    parProjet(
        0, 50,
        QStringLiteral(
            "SELECT projet, date_travail, individu, montant_travail, Mnt_Euro FROM travailler "
            "WHERE projet IN (%1) AND date_travail <= ? ORDER BY projet"),
        [&](QSqlQuery &q, qsizetype i) {
            const QString date = texteDate(q, 1);
            // An empty text sorts before any date and would be added to `moins1`.
            if (date.isEmpty())
                return;
            const Currency f = Currency::fromVariant(q.value(3)),
                           e = Currency::fromVariant(q.value(4));
            const Currency m = d.francs ? f : e, autre = d.francs ? e : f;
            LigneWip &l = projets[i];
            Autres &o = autres[i];
            // What precedes the month goes to `moins1`, subcontracted or not; the split by type of
            // individual applies only within the month. With a first day of 2024-03-01, a line of
            // 2024-02-29 goes to `moins1` and a subcontractor's line of 2024-03-05 to `sousTrait`.
            if (date < premier) {
                l.moins1 += m;
                o.moins1 += autre;
            } else if (types.value(cle(q.value(2).toString()), false)) {
                l.sousTrait += m;
                o.sousTrait += autre;
            } else {
                l.temps += m;
                o.temps += autre;
            }
        });

    // Operations: their type read once; a type without a row counts nowhere.
    struct Type
    {
        int nature;
        bool ajoute;
    };
    QHash<QString, Type> typesOp;
    {
        QSqlQuery q =
            principale.executer(QStringLiteral("SELECT type_operation, nature, ajoute FROM typop"));
        while (q.next()) {
            // Both sides are padded or cut to ten characters, so trailing blanks don't matter and
            // texts that differ only after the tenth character are equal. The first match wins; a
            // nature that matches none keeps rank 4.
            const QString nature = q.value(1).toString().leftJustified(10, QLatin1Char(' '), true);
            int n = 4;
            for (int k = 0; k < 5; ++k)
                if (QString::compare(nature, d.natures[k].leftJustified(10, QLatin1Char(' '), true),
                                     Qt::CaseInsensitive) == 0) {
                    n = k;
                    break;
                }
            typesOp.insert(cle(q.value(0).toString()), Type{n, q.value(2).toInt() != 0});
        }
    }
    parProjet(
        50, 100,
        QStringLiteral("SELECT projet, date_operation, type_operation, mnt_operation, Mnt_Euro "
                       "FROM operations "
                       "WHERE projet IN (%1) AND date_operation <= ? ORDER BY projet"),
        [&](QSqlQuery &q, qsizetype i) {
            const QString date = texteDate(q, 1);
            const auto t = typesOp.constFind(cle(q.value(2).toString()));
            if (date.isEmpty() || t == typesOp.constEnd())
                return;
            Currency f = Currency::fromVariant(q.value(3)), e = Currency::fromVariant(q.value(4));
            // The sign comes from the type, not from the amount, and a Null `ajoute` reads as 0,
            // so it subtracts. With 1000 of time and an invoice of 400 whose type subtracts,
            // `factures` is -400 and `encours` 600.
            if (!t->ajoute) {
                f = -f;
                e = -e;
            }
            const Currency m = d.francs ? f : e, autre = d.francs ? e : f;
            const bool avant = date < premier;
            LigneWip &l = projets[i];
            Autres &o = autres[i];
            // Ranks 0 and 3 are split at the first day of the month. Provisions, rank 2, are
            // summed up to the last day without that split, and have no sum in the other currency
            // because they stay out of `encours`. Ranks 1 and 4 add nothing.
            switch (t->nature) {
            case 0:
                (avant ? l.moins1 : l.factures) += m;
                (avant ? o.moins1 : o.factures) += autre;
                break;
            case 2:
                l.provisions += m;
                break;
            case 3:
                (avant ? l.moins1 : l.ajustement) += m;
                (avant ? o.moins1 : o.ajustement) += autre;
                break;
            default:
                break;
            }
        });

    std::vector<LigneWip> r;
    for (size_t i = 0; i < projets.size(); ++i) {
        LigneWip &l = projets[i];
        const Autres &o = autres[i];
        l.encours = l.moins1 + l.temps + l.factures + l.ajustement + l.sousTrait;
        // Tests the parts and not their sum: 100 of time against -100 of invoices gives an
        // `encours` of 0, yet the project had activity and goes on to the next test.
        const bool rien = l.moins1.isZero() && l.temps.isZero() && l.factures.isZero() &&
                          l.ajustement.isZero() && l.sousTrait.isZero();
        if (rien && l.provisions.isZero())
            continue;
        // With `ecart` at 0.05 and no provision, an `encours` of -0.03 is dropped if the other
        // currency sums to zero, but kept if that sum is 0.01. An `encours` of exactly 0.05 stays.
        // With `ecart` at 0 this test drops nothing, since no absolute value is below 0.
        const Currency autreEncours = o.moins1 + o.temps + o.factures + o.ajustement + o.sousTrait;
        const Currency absolu = l.encours.estNegatif() ? -l.encours : l.encours;
        // A provision always gives its row: it is owed whatever the time.
        if (absolu < d.ecart && autreEncours.isZero() && l.provisions.isZero())
            continue;
        r.push_back(l);
    }
    signaler(p, 100);
    return r;
}

bool wipExiste(const plat::Base &analyse, const QString &societe, const QDate &premier)
{
    return existe(analyse, QStringLiteral("WIP"), QStringLiteral("date_wip = ?"),
                  {societe, iso(premier)});
}

void remplacerWip(const plat::Base &analyse, const QString &societe, const QDate &premier,
                  const std::vector<LigneWip> &lignes)
{
    std::vector<QVariantList> v;
    v.reserve(lignes.size());
    for (const LigneWip &l : lignes)
        v.push_back({societe, iso(premier), l.projet, l.donneur, l.individu, l.codeRegroup,
                     l.moins1.toVariant(), l.temps.toVariant(), l.sousTrait.toVariant(),
                     l.factures.toVariant(), l.ajustement.toVariant(), l.encours.toVariant(),
                     l.provisions.toVariant()});
    remplacer(analyse, QStringLiteral("WIP"), QStringLiteral("date_wip = ?"),
              {societe, iso(premier)},
              QStringLiteral(
                  "societe,date_wip,projet,donneur,individu,code_regroup,moins_1,temps,sous_trait,"
                  "factures,ajustement,encours,provisions"),
              v);
}

int CalculeWip(const plat::Base &principale, const plat::Base &analyse, const DemandeWip &d,
               const Progression &p)
{
    const std::vector<LigneWip> l = evaluerWip(principale, d, p);
    // The callback has already received 100 by now: the progress covers the reading and summing,
    // not the writing.
    remplacerWip(analyse, d.societe, d.premier, l);
    return int(l.size());
}

// ---------------------------------------------------------------- time per individual

std::vector<LigneTps> evaluerTps(const plat::Base &principale, const QString &societe, int annee,
                                 const Progression &p)
{
    signaler(p, 0);
    std::vector<LigneTps> individus;
    QHash<QString, qsizetype> rang;
    {
        QSqlQuery q = principale.executer(
            QStringLiteral("SELECT individu FROM individus WHERE societe = ?"), {societe});
        while (q.next()) {
            LigneTps l;
            l.individu = q.value(0).toString().trimmed();
            rang.insert(cle(l.individu), qsizetype(individus.size()));
            individus.push_back(l);
        }
    }
    Avancement a(p, 0, 100, qsizetype(individus.size()));
    // The subquery picks the same individuals as `rang`, and the sort keeps each one's lines
    // together as parCode needs. BETWEEN includes both January 1 and December 31.
    QSqlQuery q = principale.executer(
        QStringLiteral("SELECT individu, date_travail, temps_travail FROM travailler "
                       "WHERE individu IN (SELECT individu FROM individus WHERE societe = ?) "
                       "AND date_travail BETWEEN ? AND ? ORDER BY individu"),
        {societe, iso(QDate(annee, 1, 1)), iso(QDate(annee, 12, 31))});
    parCode(q, rang, a, [&](qsizetype i) {
        const QString date = texteDate(q, 1);
        // In "2024-03-15" the two characters at offset 5 are "03", so the time goes to index 2. A
        // text of another length or without a number there gives 0, and the line is ignored.
        const int mois = date.size() == 10 ? QStringView(date).mid(5, 2).toInt() : 0;
        if (mois >= 1 && mois <= 12)
            individus[i].tps[mois - 1] += Currency::fromVariant(q.value(2));
    });
    std::vector<LigneTps> r;
    // Each month is tested, not the total: 5 in January and -5 in February still give a row. The
    // order is that in which the individuals were read.
    for (LigneTps &l : individus)
        if (!toutZero(l.tps))
            r.push_back(l);
    signaler(p, 100);
    return r;
}

bool tpsExiste(const plat::Base &analyse, const QString &societe, const QString &annee)
{
    return existe(analyse, QStringLiteral("tps"), QStringLiteral("annee = ?"), {societe, annee});
}

void remplacerTps(const plat::Base &analyse, const QString &societe, const QString &annee,
                  const std::vector<LigneTps> &lignes)
{
    std::vector<QVariantList> v;
    v.reserve(lignes.size());
    for (const LigneTps &l : lignes) {
        // The values follow the column list given to remplacer below: three keys, then tps1 to
        // tps12.
        QVariantList r{societe, l.individu, annee};
        ajouterDouze(r, l.tps);
        v.push_back(r);
    }
    remplacer(analyse, QStringLiteral("tps"), QStringLiteral("annee = ?"), {societe, annee},
              QStringLiteral("societe,individu,annee,") + colonnesDouze(QStringLiteral("tps")), v);
}

int CalculeTps(const plat::Base &principale, const plat::Base &analyse, const QString &societe,
               const QString &annee, const Progression &p)
{
    // The year is used as a number to bound the time lines, but as the text received to key the
    // stored rows; tpsExiste has to be given the same text to find them.
    const std::vector<LigneTps> l = evaluerTps(principale, societe, annee.toInt(), p);
    remplacerTps(analyse, societe, annee, l);
    return int(l.size());
}

Douze tempsParMois(const plat::Base &principale, const QString &individu, const QString &annee)
{
    Douze r{};
    const QString a = annee.trimmed();
    // Only four digits can form the text bounds used below. For "24" or an empty year the twelve
    // zeros are returned without a query.
    bool chiffres = a.size() == 4;
    for (QChar c : a)
        chiffres = chiffres && c.isDigit();
    if (!chiffres)
        return r;
    // No sort is needed here, as each line goes straight to the slot of its month.
    QSqlQuery q =
        principale.executer(QStringLiteral("SELECT date_travail, temps_travail FROM travailler "
                                           "WHERE individu = ? AND date_travail BETWEEN ? AND ?"),
                            {individu, a + QStringLiteral("-01-01"), a + QStringLiteral("-12-31")});
    while (q.next()) {
        const QString date = texteDate(q, 0);
        const int mois = date.size() == 10 ? QStringView(date).mid(5, 2).toInt() : 0;
        if (mois >= 1 && mois <= 12)
            r[mois - 1] += Currency::fromVariant(q.value(1));
    }
    return r;
}

// ---------------------------------------------------------------- project categories

bool Categorie::vide() const
{
    // The genre is compared exactly, so "p" or " P" makes the category empty just as a blank code
    // does.
    return code.trimmed().isEmpty() || (genre != QLatin1String("P") && genre != QLatin1String("T"));
}

Categorie lireCategorie(const QString &valeur)
{
    // Splits at the first comma only. "ab1,t" gives AB1 and T; "ab1,t,x" gives the genre "T,X",
    // which `vide` then treats as holding nothing.
    const qsizetype v = valeur.indexOf(QLatin1Char(','));
    if (v < 0)
        return {valeur, QStringLiteral("P")};
    return {valeur.left(v).toUpper(), valeur.mid(v + 1).toUpper()};
}

namespace {

// Project code -> the categories holding it (a project may be in several).
QHash<QString, QList<int>> projetsDesCategories(const plat::Base &principale, const Categories &c)
{
    // With category 0 naming project A1, category 3 naming type ETU and A1 being of that type, the
    // entry for A1 is {0, 3}. A category of genre P enters its code directly, without checking
    // that the project exists.
    QHash<QString, QList<int>> r;
    QHash<QString, QList<int>> parType;
    for (int k = 0; k < 12; ++k) {
        if (c[k].vide())
            continue;
        if (c[k].genre == QLatin1String("P"))
            r[cle(c[k].code)] << k;
        else
            parType[cle(c[k].code)] << k;
    }
    // The projects table is read only when some category names a type, since that is the only case
    // that needs it.
    if (!parType.isEmpty()) {
        QSqlQuery q =
            principale.executer(QStringLiteral("SELECT projet, type_de_projet FROM projets"));
        while (q.next()) {
            const QString projet = cle(q.value(0).toString());
            const auto t = parType.constFind(cle(q.value(1).toString()));
            if (!projet.isEmpty() && t != parType.constEnd())
                r[projet] << *t;
        }
    }
    return r;
}

// The company's staff: individuals of the company whose type exists and is not subcontracting.
QSet<QString> personnel(const plat::Base &principale, const QString &societe)
{
    QSet<QString> r;
    // The flag is compared in SQL, so an individual whose type has a Null `sous_traitant` is not
    // returned.
    QSqlQuery q = principale.executer(
        QStringLiteral(
            "SELECT i.individu FROM individus i JOIN typind y ON y.type_individu = i.type_individu "
            "WHERE i.societe = ? AND y.sous_traitant = 0"),
        {societe});
    while (q.next())
        r.insert(cle(q.value(0).toString()));
    return r;
}

// One pass over the time lines of the categories' projects in [premier, dernier]; `ligne` gives
// the row a counted line goes to.
template <typename Cle>
void cumuler(const plat::Base &principale, const QString &societe, const QDate &premier,
             const QDate &dernier, const Categories &c, const Progression &p, const Cle &ligne)
{
    signaler(p, 0);
    const QHash<QString, QList<int>> projets = projetsDesCategories(principale, c);
    const QSet<QString> staff = personnel(principale, societe);
    // Without a project or staff no line can count, and an empty list would produce IN (), which
    // standard SQL does not accept. The callback still gets its 100.
    if (projets.isEmpty() || staff.isEmpty()) {
        signaler(p, 100);
        return;
    }
    QStringList codes = projets.keys();
    // A QHash gives its keys in no set order; sorting makes the query's parameters the same from
    // one run to the next.
    codes.sort();
    Avancement a(p, 0, 100, codes.size());
    // Parameters go by position: all the project codes first, then the two dates, as the marks
    // stand in the query.
    QVariantList params = parametres(codes);
    params << iso(premier) << iso(dernier);
    QSqlQuery q = principale.executer(
        QStringLiteral("SELECT projet, individu, date_travail, temps_travail FROM travailler "
                       "WHERE projet IN (%1) AND date_travail BETWEEN ? AND ? ORDER BY projet")
            .arg(marques(codes.size())),
        params);
    QString courant;
    // Points into `projets`, which is const and so can't move its entries during the loop. Being
    // null at the start, it also forces a lookup on the first row.
    const QList<int> *cats = nullptr;
    qsizetype vus = 0;
    while (q.next()) {
        const QString code = cle(q.value(0).toString());
        if (code != courant || !cats) {
            courant = code;
            const auto it = projets.constFind(code);
            cats = it == projets.constEnd() ? nullptr : &*it;
            a.atteint(++vus);
        }
        const QString individu = q.value(1).toString().trimmed();
        const QString date = texteDate(q, 2);
        // Tested before `ligne` is called, because that call may create a row: an individual or a
        // month with no counted line must not get one.
        if (!cats || date.size() != 10 || !staff.contains(individu.toUpper()))
            continue;
        const Currency t = Currency::fromVariant(q.value(3));
        // The reference is good only until the next call of `ligne`, which may enlarge the vector
        // that holds the row.
        Douze &d = ligne(individu, date);
        // The whole time goes to each category holding the project: 7.5 on a project of categories
        // 0 and 3 adds 7.5 to both, so the twelve sums together can exceed the time worked.
        for (int k : *cats)
            d[k] += t;
    }
    signaler(p, 100);
}

} // namespace

std::vector<LigneCumul> evaluerCumproj(const plat::Base &principale, const QString &societe,
                                       const QDate &premier, const QDate &dernier,
                                       const Categories &c, const Progression &p)
{
    std::vector<LigneCumul> r;
    // Holds positions rather than pointers, since `r` may move its rows as it grows.
    QHash<QString, size_t> rang;
    cumuler(principale, societe, premier, dernier, c, p,
            [&](const QString &individu, const QString &) -> Douze & {
                const QString k = individu.toUpper();
                auto it = rang.constFind(k);
                if (it == rang.constEnd()) {
                    // The size before the push is the index of the new row. The row keeps the code
                    // as spelled in the first line met, and later spellings in another case join
                    // it.
                    it = rang.insert(k, r.size());
                    r.push_back({individu, premier, {}});
                }
                return r[*it].cumul;
            });
    return r;
}

std::vector<LigneCumul> evaluerAnnproj(const plat::Base &principale, const QString &societe,
                                       int annee, const Categories &c, const Progression &p)
{
    // One slot a month, filled at its first counted line. Months without one stay empty and give
    // no row, and the result comes out in calendar order whatever the order of the projects.
    std::array<std::optional<LigneCumul>, 12> mois;
    cumuler(principale, societe, QDate(annee, 1, 1), QDate(annee, 12, 31), c, p,
            [&](const QString &, const QString &date) -> Douze & {
                const int m = QStringView(date).mid(5, 2).toInt();
                // The bound keeps the index within 0 to 11 even if the two characters are not a
                // month.
                auto &l = mois[qBound(1, m, 12) - 1];
                if (!l)
                    l = LigneCumul{QString(), QDate(annee, qBound(1, m, 12), 1), {}};
                return l->cumul;
            });
    std::vector<LigneCumul> r;
    for (auto &l : mois)
        if (l)
            r.push_back(*l);
    return r;
}

bool cumprojExiste(const plat::Base &analyse, const QString &societe, const QDate &premier)
{
    return existe(analyse, QStringLiteral("cumproj"), QStringLiteral("annee_mois = ?"),
                  {societe, iso(premier)});
}

bool annprojExiste(const plat::Base &analyse, const QString &societe, int annee)
{
    // A row for any one month of the year is enough, as the twelve months are deleted and
    // rewritten together.
    return existe(analyse, QStringLiteral("annproj"), QStringLiteral("annee_mois BETWEEN ? AND ?"),
                  {societe, iso(QDate(annee, 1, 1)), iso(QDate(annee, 12, 31))});
}

void remplacerCumproj(const plat::Base &analyse, const QString &societe, const QDate &premier,
                      const std::vector<LigneCumul> &lignes)
{
    std::vector<QVariantList> v;
    for (const LigneCumul &l : lignes) {
        QVariantList r{societe, iso(premier), l.individu};
        ajouterDouze(r, l.cumul);
        v.push_back(r);
    }
    remplacer(
        analyse, QStringLiteral("cumproj"), QStringLiteral("annee_mois = ?"),
        {societe, iso(premier)},
        QStringLiteral("societe,annee_mois,individu,") + colonnesDouze(QStringLiteral("cumul")), v);
}

void remplacerAnnproj(const plat::Base &analyse, const QString &societe, int annee,
                      const std::vector<LigneCumul> &lignes)
{
    std::vector<QVariantList> v;
    for (const LigneCumul &l : lignes) {
        // The month comes from the row itself here, while remplacerCumproj writes the same first
        // day on all its rows. The individual is not stored.
        QVariantList r{societe, iso(l.mois)};
        ajouterDouze(r, l.cumul);
        v.push_back(r);
    }
    remplacer(analyse, QStringLiteral("annproj"), QStringLiteral("annee_mois BETWEEN ? AND ?"),
              {societe, iso(QDate(annee, 1, 1)), iso(QDate(annee, 12, 31))},
              QStringLiteral("societe,annee_mois,") + colonnesDouze(QStringLiteral("cumul")), v);
}

int CalculeCumproj(const plat::Base &principale, const plat::Base &analyse, const QString &societe,
                   const QDate &premier, const QDate &dernier, const Categories &c,
                   const Progression &p)
{
    const std::vector<LigneCumul> l = evaluerCumproj(principale, societe, premier, dernier, c, p);
    // Only the first day identifies the stored rows; the last day just limits the time lines that
    // are summed.
    remplacerCumproj(analyse, societe, premier, l);
    return int(l.size());
}

int CalculeAnnproj(const plat::Base &principale, const plat::Base &analyse, const QString &societe,
                   int annee, const Categories &c, const Progression &p)
{
    const std::vector<LigneCumul> l = evaluerAnnproj(principale, societe, annee, c, p);
    remplacerAnnproj(analyse, societe, annee, l);
    return int(l.size());
}

// ---------------------------------------------------------------- calendar

std::optional<double> capaciteMois(const plat::Base &principale, const QString &annee, int mois)
{
    // The month becomes part of a column name, which can't be bound as a value, so it must be
    // within range before the query is built.
    if (mois < 1 || mois > 12)
        return std::nullopt;
    QSqlQuery q = principale.executer(
        QStringLiteral("SELECT capacite%1 FROM calendrier WHERE annee = ?").arg(mois),
        {annee.trimmed()});
    if (!q.next())
        return std::nullopt;
    return q.value(0).isNull() ? 0.0 : q.value(0).toDouble();
}

QString formuleCapacite(double capacite)
{
    // QString::number ignores the user's locale, hence the point. Fifteen significant digits hide
    // binary rounding: 0.1 is written "0.1", where seventeen would give 0.10000000000000001.
    return QStringLiteral("Cal = ") + QString::number(capacite == 0 ? 1.0 : capacite, 'g', 15);
}

} // namespace analyse

// The analyses on a firm's years of data, each against one SQL aggregation pass (one GROUP BY
// per table) over the same rows:
//   bench_analyses [folder]            fills a firm (500 000 time lines, 200 staff of whom 20
//                                      subcontractors, 3 000 projects, two companies, 5 years,
//                                      100 000 operations), then runs each case in its own process
//   bench_analyses <case> <folder>     one case: wip | tps | annuel
// Run with QT_QPA_PLATFORM=offscreen.
#include "analysis/calculs.h"
#include "platform/db/base.h"
#include "schema/creation.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include "bench/basebench.h"
#include "bench/memoire.h"

namespace {

// The sizes interlock: 3000 projects over 600 clients give each client five projects, and 500000
// lines give each project 166 or 167. The first 20 staff numbers are the subcontractors.
constexpr int kLignes = 500000;
constexpr int kOperations = 100000;
constexpr int kIndividus = 200;
constexpr int kSousTraitants = 20;
constexpr int kProjets = 3000;
constexpr int kDonneurs = 600;

QString code(const char *prefixe, int n)
{
    return codeBench(prefixe, n);
}
// Two thirds of the clients and staff belong to the larger company.
QString societe(int n)
{
    // Numbers 2, 5, 8 and so on go to PETITE, so 134 of the 200 staff and 400 of the 600 clients
    // are in GRANDE.
    return n % 3 == 2 ? QStringLiteral("PETITE") : QStringLiteral("GRANDE");
}
QString typeProjet(int p)
{
    // Cycles through twelve codes, TA to TL, so project 0 gets TA, project 11 gets TL and project
    // 12 gets TA again. The twelve categories of the annual case rely on this same cycle.
    return QStringLiteral("T") + QChar(u'A' + p % 12);
}

// Fills the main database from formulas on the row number, with no random source, so two runs hold
// the same rows. Everything goes into one transaction, which avoids a commit per row over some
// 600000 inserts.
void remplir(const plat::Base &b)
{
    plat::Transaction t(b);
    b.executerModif(QStringLiteral("INSERT INTO societes (societe) VALUES ('GRANDE'), ('PETITE')"));
    b.executerModif(QStringLiteral(
        "INSERT INTO typind (type_individu, sous_traitant) VALUES ('AS', 0), ('ST', -1)"));
    b.executerModif(QStringLiteral(
        "INSERT INTO typop (type_operation, nature, ajoute) VALUES ('FHON', 'Honoraires', 0),"
        " ('AJUP', 'Ajustement', -1), ('PROV', 'Provisions', 0), ('FDEB', 'Débours', -1)"));
    // One query object serves each table in turn. The values are bound by position, so the
    // addBindValue calls must follow the column order, and exec() makes the next call start again
    // at the first placeholder.
    QSqlQuery q(b.sql());
    q.prepare("INSERT INTO individus (individu, societe, type_individu) VALUES (?, ?, ?)");
    for (int i = 0; i < kIndividus; ++i) {
        q.addBindValue(code("I", i));
        q.addBindValue(societe(i));
        q.addBindValue(i < kSousTraitants ? QStringLiteral("ST") : QStringLiteral("AS"));
        q.exec();
    }
    q.prepare("INSERT INTO donneurs (donneur, societe, code_regroup) VALUES (?, ?, 'GRP')");
    for (int d = 0; d < kDonneurs; ++d) {
        q.addBindValue(code("D", d));
        q.addBindValue(societe(d));
        q.exec();
    }
    q.prepare("INSERT INTO projets (projet, donneur, responsable, statut, type_de_projet) VALUES "
              "(?, ?, 'RESP', ?, ?)");
    for (int p = 0; p < kProjets; ++p) {
        q.addBindValue(code("P", p));
        q.addBindValue(code("D", p % kDonneurs));
        // One project in ten is closed; the others get a NULL status, not an empty text, which the
        // open-project filter in unCas has to allow for.
        q.addBindValue(p % 10 == 9 ? QVariant(QStringLiteral("Clos")) : QVariant());
        q.addBindValue(typeProjet(p));
        q.exec();
    }
    // Dates advance evenly with n: the offset n * 1826 / kLignes runs from 0 to 1825, so lines go
    // from 2020-01-01 to 2024-12-30, about 273 a day. The cases that query 2024 depend on this
    // span.
    const QDate debut(2020, 1, 1);
    q.prepare("INSERT INTO travailler (individu, date_travail, projet, donneur, temps_travail, "
              "montant_travail, Mnt_Euro) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int n = 0; n < kLignes; ++n) {
        const int p = (n * 7) % kProjets;
        q.addBindValue(code("I", n % kIndividus));
        q.addBindValue(debut.addDays(n * 1826LL / kLignes).toString(Qt::ISODate));
        q.addBindValue(code("P", p));
        q.addBindValue(code("D", p % kDonneurs));
        // Durations run from a quarter of an hour to 7.5 hours. Both amounts use the same factor,
        // which keeps the rates at 450 and 68.6 an hour: n = 29 gives 7.5, 3375 and 514.5.
        q.addBindValue(0.25 * (1 + n % 30));
        q.addBindValue(112.5 * (1 + n % 30));
        q.addBindValue(17.15 * (1 + n % 30));
        q.exec();
    }
    const char *const types[] = {"FHON", "AJUP", "PROV", "FDEB"};
    q.prepare("INSERT INTO operations (projet, societe, date_operation, type_operation, "
              "mnt_operation, Mnt_Euro) "
              "VALUES (?, ?, ?, ?, ?, ?)");
    for (int n = 0; n < kOperations; ++n) {
        const int p = (n * 11) % kProjets;
        q.addBindValue(code("P", p));
        // The operation carries the company of the project's client, computed from the same client
        // number as in the projects table, so the two agree.
        q.addBindValue(societe(p % kDonneurs));
        q.addBindValue(debut.addDays(n * 1826LL / kOperations).toString(Qt::ISODate));
        q.addBindValue(QString::fromLatin1(types[n % 4]));
        q.addBindValue(1000.0 + n % 500);
        q.addBindValue(152.45 + n % 500);
        q.exec();
    }
    t.valider();
}

// Reads and restarts the timer, so that consecutive calls measure adjacent stretches: the first
// call in a case gives the SQL pass, the second the calculation alone.
double ms(QElapsedTimer &t)
{
    const double r = t.nsecsElapsed() / 1e6;
    t.restart();
    return r;
}

// Reads every row of an aggregation, as the computation reads its own.
void lireTout(QSqlQuery q)
{
    // The rows have to be fetched for the pass to be timed in full, since SQLite can produce them
    // as next() is called. The last column is the one read because each query here puts its SUM
    // there.
    double s = 0;
    while (q.next())
        s += q.value(q.record().count() - 1).toDouble();
    Q_UNUSED(s);
}

// Runs one case on databases that must already exist in the folder under these two names, as main
// creates them. The SQL pass comes first, then the calculation, which receives both databases.
int unCas(const QString &cas, const QString &dossier)
{
    const plat::Base principale =
        plat::Base::ouvrir(dossier + QStringLiteral("/principale.db"), QString());
    const plat::Base analyse =
        plat::Base::ouvrir(dossier + QStringLiteral("/analyse.db"), QString());
    // The callback holds a reference to this list, so the list must outlive the calculation. Its
    // first and last values are printed at the end, or -1 when nothing was reported.
    QList<int> avance;
    const analyse::Progression p = [&](int v) { avance << v; };
    // The NULL test is needed because NULL <> 'Clos' is not true in SQL, and without it the open
    // projects would all drop out. With this data the filter keeps 1800 projects: 2000 belong to
    // GRANDE, less 200 closed.
    const QString ouverts =
        QStringLiteral("SELECT p.projet FROM projets p JOIN donneurs d ON d.donneur = p.donneur "
                       "WHERE d.societe = 'GRANDE' AND (p.statut IS NULL OR p.statut <> 'Clos')");
    QElapsedTimer t;
    double sql = 0, calcul = 0;
    int lignes = 0;
    t.start();
    if (cas == QLatin1String("wip")) {
        // The comparison used as a column splits each project's sum into before December and
        // December itself. Dates are ISO text, so comparing them as strings follows the calendar.
        lireTout(principale.executer(
            QStringLiteral("SELECT projet, date_travail < '2024-12-01', SUM(montant_travail) "
                           "FROM travailler WHERE projet IN (%1) AND date_travail <= '2024-12-31' "
                           "GROUP BY 1, 2")
                .arg(ouverts)));
        lireTout(principale.executer(
            QStringLiteral("SELECT projet, type_operation, date_operation < '2024-12-01', "
                           "SUM(mnt_operation) FROM operations WHERE projet IN (%1) AND "
                           "date_operation <= '2024-12-31' GROUP BY 1, 2, 3")
                .arg(ouverts)));
        sql = ms(t);
        // The period is the same December as in the two queries above. The five labels are each
        // padded with spaces to ten characters.
        analyse::DemandeWip d{QStringLiteral("GRANDE"),
                              QDate(2024, 12, 1),
                              QDate(2024, 12, 31),
                              true,
                              {},
                              {QStringLiteral("Honoraires"), QStringLiteral("Débours   "),
                               QStringLiteral("Provisions"), QStringLiteral("Ajustement"),
                               QStringLiteral("Autres    ")}};
        lignes = analyse::CalculeWip(principale, analyse, d, p);
        calcul = ms(t);
    } else if (cas == QLatin1String("tps")) {
        // Characters 6 and 7 of an ISO date are the month, '03' in '2024-03-15'. The result has
        // one row per person and month, 134 times 12 here, or 1608.
        lireTout(principale.executer(
            QStringLiteral("SELECT individu, substr(date_travail, 6, 2), SUM(temps_travail) FROM "
                           "travailler WHERE individu IN "
                           "(SELECT individu FROM individus WHERE societe = 'GRANDE') AND "
                           "date_travail BETWEEN '2024-01-01' AND "
                           "'2024-12-31' GROUP BY 1, 2")));
        sql = ms(t);
        lignes = analyse::CalculeTps(principale, analyse, QStringLiteral("GRANDE"),
                                     QStringLiteral("2024"), p);
        calcul = ms(t);
    } else if (cas == QLatin1String("annuel")) {
        lireTout(principale.executer(
            QStringLiteral("SELECT t.projet, substr(t.date_travail, 6, 2), SUM(t.temps_travail) "
                           "FROM travailler t WHERE t.projet IN "
                           "(SELECT projet FROM projets WHERE type_de_projet IS NOT NULL) AND "
                           "t.date_travail BETWEEN '2024-01-01' AND "
                           "'2024-12-31' GROUP BY 1, 2")));
        sql = ms(t);
        // One category per project type code, built from texts running from "TA,T" to "TL,T".
        // Preparing them falls after the SQL time is taken, so it counts in the calculation's
        // time.
        analyse::Categories c;
        for (int k = 0; k < 12; ++k)
            c[k] = analyse::lireCategorie(typeProjet(k) + QStringLiteral(",T"));
        lignes = analyse::CalculeAnnproj(principale, analyse, QStringLiteral("GRANDE"), 2024, c, p);
        calcul = ms(t);
    } else {
        // An unknown name leaves before the report, so the ratio is never computed with an SQL
        // time still at zero.
        QTextStream(stderr) << "cas inconnu : " << cas << '\n';
        return 2;
    }
    // The peak memory is that of the whole process, SQL pass included, which is why main gives
    // each case its own process.
    QTextStream(stdout) << cas << ": " << lignes << " rows written in " << calcul
                        << " ms; SQL aggregation pass " << sql << " ms; ratio " << calcul / sql
                        << "x; peak memory " << picMemoireKo() / 1024 << " MB; progress "
                        << (avance.isEmpty() ? -1 : avance.first()) << " to "
                        << (avance.isEmpty() ? -1 : avance.last()) << " %\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Two arguments mean a single case on an existing folder; one or none means the full run,
    // where the only argument is the folder.
    if (args.size() > 2)
        return unCas(args.at(1), args.at(2));
    const DossierBench lieu(argc, argv, 1);
    const QString &dossier = lieu.chemin();
    QTextStream erreurs(stderr);
    const QString principale = nouvelleBase(dossier, QStringLiteral("principale.db"), erreurs);
    if (principale.isEmpty() ||
        nouvelleBase(dossier, QStringLiteral("analyse.db"), erreurs, schema::Type::Analyse)
            .isEmpty())
        return 1;
    remplir(plat::Base::ouvrir(principale, QString()));
    QTextStream out(stdout);
    out << "firm: " << kLignes << " time lines, " << kOperations << " operations, " << kIndividus
        << " staff (" << kSousTraitants << " subcontractors), " << kProjets
        << " projects, two companies, 5 years\n";
    // The children write to the same standard output, so the heading must leave this process's
    // buffer before they start, or it could appear after their results.
    out.flush();
    // The cases run one after another, each wait having no time limit, so they do not compete for
    // the processor or for the two databases they share.
    for (const char *cas : {"wip", "tps", "annuel"}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(app.applicationFilePath(), {QString::fromLatin1(cas), dossier});
        p.waitForFinished(-1);
    }
    return 0;
}

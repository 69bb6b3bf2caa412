// Time sheets on a year of a firm: 200 individuals x 12 months x 10 projects in `rapports`,
// 200 individuals x 52 weeks x 10 project-tasks in `hebdos`. A month and a week loaded and saved,
// each against one SQL pass over all the rows of its table (ratios; no timing is asserted).
//   bench_feuilles [folder]   (a temporary folder by default)
#include "timesheet/stockagefeuilles.h"
#include "bench/basebench.h"
#include "bench/feuillesbench.h"
#include "platform/db/base.h"
#include "platform/values/dates.h"
#include "schema/creation.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

namespace {

// These give 200 × 12 × 10 = 24 000 rows in rapports and 200 × 52 × 10 = 104 000 in hebdos.
constexpr int kIndividus = 200, kMois = 12, kProjets = 10, kSemaines = 52;

QString code(const char *prefixe, int n)
{
    return codeBench(prefixe, n);
}

// Mean time of one run in nanoseconds, over all the runs and with no warm-up set aside. Being per
// run, a mean of 3 passes can be divided by a mean of 20 loads, and the unit cancels out in the
// ratios. fois must be at least 1.
double mesurer(int fois, const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < fois; ++i)
        f();
    return double(t.nsecsElapsed()) / fois;
}

void remplir(const plat::Base &b)
{
    // remplirRapports opens no transaction of its own, so this one must be open before it is
    // called.
    plat::Transaction t(b);
    remplirRapports(b, kIndividus, kMois, kProjets);
    QSqlQuery q(b.sql());
    q.prepare(QStringLiteral(
        "INSERT INTO hebdos (individu, projet, semaine, tache, lundi, mardi, mercredi, jeudi, "
        "vendredi, samedi, dimanche) VALUES (?, ?, ?, ?, 2, 2, 2, 2, 2, 0, 0)"));
    for (int i = 0; i < kIndividus; ++i)
        for (int s = 0; s < kSemaines; ++s)
            for (int p = 0; p < kProjets; ++p) {
                q.addBindValue(code("I", i));
                q.addBindValue(code("P", p * 3));
                // 1 January 2024 is a Monday, so each step of 7 days gives the Monday of a week,
                // up to 23 December.
                q.addBindValue(plat::dateIso(QDate(2024, 1, 1).addDays(7 * s)));
                q.addBindValue(QStringLiteral("T%1").arg(p % 3));
                q.exec();
            }
    t.valider();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const DossierBench lieu(argc, argv, 1);
    const QString &dossier = lieu.chemin();
    const QString fichier =
        nouvelleBase(dossier, QStringLiteral("bench_rapport.db"), out, schema::Type::Rapport);
    if (fichier.isEmpty())
        return 1;
    const plat::Base b = plat::Base::ouvrir(fichier, QString());
    remplir(b);

    auto passe = [&](const char *table) {
        return mesurer(3, [&] {
            // A table name cannot be bound as a parameter, hence the text substitution; only the
            // two literals below are passed.
            QSqlQuery q = b.executer(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
            double s = 0;
            while (q.next())
                s += q.value(4).toDouble();
            Q_UNUSED(s);
        });
    };
    const double passeMois = passe("rapports"), passeSemaine = passe("hebdos");
    const QString ind = code("I", 100);
    // Both dates must match stored keys: months are stored under their first day, and 4 March is
    // the Monday 9 weeks after 1 January.
    const QDate mars(2024, 3, 1), lundi(2024, 3, 4);
    QVector<feuille::LigneMois> mois;
    // The month loaded here is what the next line saves; in the other order an empty month would
    // be saved.
    const double chargeMois = mesurer(20, [&] { mois = feuille::chargerMois(b, ind, mars); });
    const double ecritMois = mesurer(20, [&] { feuille::enregistrerMois(b, ind, mars, mois); });
    feuille::Semaine semaine;
    const double semaineLueEcrite = mesurer(20, [&] {
        semaine = feuille::chargerSemaine(b, ind, lundi);
        feuille::enregistrerSemaine(b, ind, lundi, semaine);
    });
    out << "rapports : " << kIndividus * kMois * kProjets << " lignes, un mois : " << mois.size()
        << " lignes\n";
    out << "hebdos : " << kIndividus * kSemaines * kProjets
        << " lignes, une semaine : " << semaine.lignes.size() << " lignes\n";
    // The expected bounds are only printed: the program returns 0 even when a ratio exceeds them.
    // A load of 0.2 ms against a pass of 10 ms prints 0.0200.
    out << QStringLiteral("mois chargé / passe : %1 (attendu <= 0.1)\n")
               .arg(chargeMois / passeMois, 0, 'f', 4);
    out << QStringLiteral("mois enregistré / passe : %1 (attendu <= 0.5)\n")
               .arg(ecritMois / passeMois, 0, 'f', 4);
    out << QStringLiteral("semaine chargée et enregistrée / passe : %1 (attendu <= 0.5)\n")
               .arg(semaineLueEcrite / passeSemaine, 0, 'f', 4);
    return 0;
}

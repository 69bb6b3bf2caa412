// The timesheet program's files: a month of 200 individuals exported to a time file each,
// against one SQL pass over their rows plus writing the same bytes; their time lines exported
// into the main database, against adding the same rows as they are read, each individual in a
// transaction of his own; 3 000 projects imported into an empty copy, then again over it,
// against inserting them in one transaction (ratios; no timing is asserted).
//   bench_echangestemps [folder]   (a temporary folder by default)
#include "timesheet/exporttemps.h"
#include "timesheet/importechanges.h"
#include "commun/echanges.h"
#include "platform/db/base.h"
#include "platform/files/fichiers.h"
#include "platform/values/dates.h"
#include "schema/creation.h"
#include "bench/basebench.h"
#include "bench/feuillesbench.h"
#include "bench/mesure.h"
#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Fills a timesheet database and a main one, then times the export and import functions against
// plain loops that move the same rows. Each timed pair starts from the same data and only their
// ratio is printed, so the machine's speed largely cancels out. The steps depend on each other:
// both databases are filled before any timing, the project file is written from the main one
// before it is imported, and the second import works on the copy left by the first.
constexpr int kIndividus = 200, kMois = 12, kProjets = 10, kProjetsImport = 3000;

// Four digits, so code("I", 7) gives "I0007". Rows are written and looked up with this one
// function, which keeps the codes equal on both sides.
QString code(const char *prefixe, int n)
{
    return codeBench(prefixe, n);
}

// One transaction around the whole fill, so the rows are not committed one by one.
void remplirFeuilles(const plat::Base &b)
{
    plat::Transaction t(b);
    remplirRapports(b, kIndividus, kMois, kProjets);
    t.valider();
}

// Individuals and projects use the codes of code(), from "I0000" to "I0199" and from "P0000" to
// "P2999". Only the code and the title differ from one project to the next.
void remplirPrincipale(const plat::Base &b)
{
    plat::Transaction t(b);
    for (int i = 0; i < kIndividus; ++i)
        b.executerModif(QStringLiteral("INSERT INTO individus (individu, nom, tarif_usuel, "
                                       "tarif_Euro) VALUES (?, ?, 450, 68.6)"),
                        {code("I", i), QStringLiteral("Nom %1").arg(i)});
    for (int p = 0; p < kProjetsImport; ++p)
        b.executerModif(
            QStringLiteral(
                "INSERT INTO projets (projet, donneur, type_de_projet, intitule, descriptif_1, "
                "responsable, individu, date_creation, date_debut, date_fin, temps_prevu, budget, "
                "budget_Euro, cpt_debours, analytique, cloture) VALUES (?, 'CLIENT', 'AU', ?, "
                "'Mission annuelle', 'I0001', 'I0002', '2024-01-15', '2024-02-01', '2025-12-31', "
                "120.5, 15000, 2286.74, '467000', 'AN01', '2999-12-31')"),
            {code("P", p), QStringLiteral("Projet numéro %1").arg(p)});
    // Every third individual (0, 3, ... 198, so 67 of them) gets a row on "P0007" at 600 instead
    // of the usual 450.
    for (int i = 0; i < kIndividus; i += 3)
        b.executerModif(QStringLiteral("INSERT INTO affecter (individu, projet, tarif, tarif_euro) "
                                       "VALUES (?, ?, 600, 91.47)"),
                        {code("I", i), code("P", 7)});
    t.valider();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt's SQL drivers need an application object, so it comes before the first database is made.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // `dossier` refers to a string held by `lieu`, and a temporary folder goes when `lieu` does.
    // The databases are declared after it and so are destroyed before it.
    const DossierBench lieu(argc, argv, 1);
    const QString &dossier = lieu.chemin();
    const QString fichierLocal =
        nouvelleBase(dossier, QStringLiteral("bench_rapport.db"), out, schema::Type::Rapport);
    // Only the name is fixed here; copieVide makes the file itself.
    const QString fichierCopie = dossier + QStringLiteral("/bench_copie.db");
    QString erreur;
    if (fichierLocal.isEmpty())
        return 1;
    const QString fichierPrincipal =
        nouvelleBase(dossier, QStringLiteral("bench_principale.db"), out);
    if (fichierPrincipal.isEmpty())
        return 1;
    const plat::Base locale = plat::Base::ouvrir(fichierLocal, QString());
    const plat::Base principale = plat::Base::ouvrir(fichierPrincipal, QString());
    remplirFeuilles(locale);
    remplirPrincipale(principale);
    // Two of its dates are used below: `debut` selects the month's rows in rapports, and `date` is
    // the day written in travailler.
    const exporttemps::Periode mars = exporttemps::periodeMois(QDate(2024, 3, 1));

    // --- export to time files: one per individual
    const QString fichiers = dossier + QStringLiteral("/tps");
    // The files go into a subfolder, which must exist before the first one is opened. mkpath also
    // succeeds when it is already there.
    QDir().mkpath(fichiers);
    // One query and one file per individual, 200 of each per run. The code added at the end of the
    // name keeps the files apart.
    const double exportFichiers = mesurer(5, [&] {
        for (int i = 0; i < kIndividus; ++i) {
            const QString ind = code("I", i);
            const auto lignes = exporttemps::lignesPeriode(locale, ind, mars);
            exporttemps::ecrireFichierTemps(fichiers + QLatin1Char('/') +
                                                exporttemps::nomFichierTemps(ind, mars) + ind,
                                            ind, mars, lignes, {}, &erreur);
        }
    });
    // The same bytes, made once, then one pass and the files written.
    QList<QByteArray> octets;
    {
        // Encoding is done here, outside the timing, so that the pass below pays for writing only.
        // The list is in order of individuals: octets.at(i) belongs to code("I", i).
        for (int i = 0; i < kIndividus; ++i) {
            QByteArray o;
            const QString ind = code("I", i);
            for (const auto &l : exporttemps::lignesPeriode(locale, ind, mars))
                o += plat::encoderWindows1252(
                         ecrireLigneTemps(exporttemps::ligneTemps(ind, mars, l))) +
                     "\r\n";
            octets << o;
        }
    }
    // A single query for the month replaces the 200 of the export. Adding up columns 3 to 33 makes
    // the pass read those 31 values of each row.
    const double passeFichiers = mesurer(5, [&] {
        QSqlQuery q =
            locale.executer(QStringLiteral("SELECT * FROM rapports WHERE mois_rapport = ?"),
                            {plat::dateIso(mars.debut)});
        double s = 0;
        while (q.next())
            for (int c = 3; c < 34; ++c)
                s += q.value(c).toDouble();
        Q_UNUSED(s);
        for (int i = 0; i < kIndividus; ++i)
            plat::ecrireOctets(fichiers + QStringLiteral("/brut%1.tps").arg(i), octets.at(i));
    });

    // --- export into the main database: the lines of each individual in its transaction
    auto viderTemps = [&] { principale.executerModif(QStringLiteral("DELETE FROM travailler")); };
    // Both timings into the main database are given viderTemps, which empties travailler, so that
    // rows of one run are not still there for the next.
    const double exportBase = mesurer(
        5,
        [&] {
            for (int i = 0; i < kIndividus; ++i) {
                const QString ind = code("I", i);
                // The lines come from the timesheet database and the times are worked out with the
                // main one at hand; ecrireTempsTravail then writes them there.
                const auto temps = exporttemps::tempsTravail(
                    principale, ind, mars, exporttemps::lignesPeriode(locale, ind, mars));
                exporttemps::ecrireTempsTravail(principale, ind, mars.date, temps);
            }
        },
        viderTemps);
    // Each individual's rows read and added as they are, in a transaction of his own as the export
    // does.
    const double passeBase = mesurer(
        5,
        [&] {
            for (int i = 0; i < kIndividus; ++i) {
                QSqlQuery q = locale.executer(
                    QStringLiteral(
                        "SELECT projet FROM rapports WHERE individu = ? AND mois_rapport = ?"),
                    {code("I", i), plat::dateIso(mars.debut)});
                // The query reads one database while the transaction is on the other. It is opened
                // inside the loop to give one commit per individual, 200 per run; a single one
                // around the loop would make the reference cheaper than the export it is compared
                // with.
                plat::Transaction t(principale);
                while (q.next())
                    principale.executerModif(QStringLiteral("INSERT INTO travailler (individu, "
                                                            "projet, date_travail, temps_travail) "
                                                            "VALUES (?, ?, ?, 46.5)"),
                                             {code("I", i), q.value(0), plat::dateIso(mars.date)});
                t.valider();
            }
        },
        viderTemps);

    // --- import of 3 000 projects
    const QString prj = dossier + QStringLiteral("/projets.prj");
    // Both import timings read this file, so without it nothing further can be measured.
    if (!ecrireFichierEchange(principale, QStringLiteral("projets"), prj, {}, &erreur)) {
        out << erreur << Qt::endl;
        return 1;
    }
    // The old file is deleted first, so the copy starts with no project. The timed code opens the
    // copy inside its own lambda and keeps no connection to it between runs.
    auto copieVide = [&] {
        QFile::remove(fichierCopie);
        schema::creerBase(schema::Type::Rapport, fichierCopie, false, &erreur);
    };
    // Declared outside the lambda so that the counts of the last run can be printed at the end.
    BilanImport bilan;
    const double import = mesurer(
        5,
        [&] {
            bilan = importerFichierEchange(plat::Base::ouvrir(fichierCopie, QString()),
                                           FichierEchange::Projets, prj);
        },
        copieVide);
    // No copieVide here: the projects are already in the copy, so this run meets existing rows
    // where the first import met none.
    const double reimport = mesurer(5, [&] {
        importerFichierEchange(plat::Base::ouvrir(fichierCopie, QString()), FichierEchange::Projets,
                               prj);
    });
    // The rows are loaded into memory beforehand, so the insertion timing contains no reading of
    // the main database.
    QList<QVariantList> rangees;
    {
        QSqlQuery q = principale.executer(QStringLiteral("SELECT * FROM projets"));
        while (q.next()) {
            QVariantList v;
            for (int c = 0; c < 22; ++c)
                v << q.value(c);
            rangees << v;
        }
    }
    QStringList marques;
    for (int c = 0; c < 22; ++c)
        marques << QStringLiteral("?");
    // The statement names no columns, so values go in by position: 22 must be the column count of
    // projets in the copy, and the order must be the same in both databases. A column added to the
    // table means changing both loops.
    const QString ajout = QStringLiteral("INSERT INTO projets VALUES (") +
                          marques.join(QStringLiteral(", ")) + QLatin1Char(')');
    const double insertion = mesurer(
        5,
        [&] {
            // Opening the copy is inside the timing, as it is for the import, so that both sides
            // carry that cost.
            const plat::Base c = plat::Base::ouvrir(fichierCopie, QString());
            plat::Transaction t(c);
            plat::Instruction i(c, ajout);
            for (const QVariantList &v : std::as_const(rangees))
                i.executer(v);
            t.valider();
        },
        copieVide);

    out << "rapports : " << kIndividus * kMois * kProjets << " lignes, un mois de " << kIndividus
        << " individus : " << kIndividus * kProjets << " lignes\n";
    // The bounds in the text are for the reader only; the program returns 0 whatever the ratios.
    // With 30 ms against 20 ms this prints 1.500.
    out << QStringLiteral("export en fichiers / passe et écriture : %1 (attendu <= 2)\n")
               .arg(exportFichiers / passeFichiers, 0, 'f', 3);
    out << QStringLiteral("export dans la base / lecture et insertion par individu : %1\n")
               .arg(exportBase / passeBase, 0, 'f', 3);
    out << "projets importés : " << bilan.ajoutees << " (refusés : " << bilan.refus.nombre()
        << ")\n";
    out << QStringLiteral("import / insertion : %1 (attendu <= 3)\n")
               .arg(import / insertion, 0, 'f', 3);
    out << QStringLiteral("import de nouveau (mises à jour) / insertion : %1\n")
               .arg(reimport / insertion, 0, 'f', 3);
    return 0;
}

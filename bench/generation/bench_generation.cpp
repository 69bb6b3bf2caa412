// The monthly run at the scale of a year: one company of 3 000 projects, 100 000 time rows and
// their invoice lines, 1 000 subscriptions and 2 000 schedule lines in the month. Each source
// listed is set beside one aggregating pass over the same time and operation rows; the
// invoices made (999: a company numbers at most 999 pieces a month) beside inserting 2 000 rows
// in one transaction.
//   bench_generation [projects] [time rows] [folder]
#include "invoicing/facturesgenerees.h"
#include "platform/db/base.h"
#include "bench/basebench.h"
#include "bench/mesure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

void remplir(const plat::Base &b, int projets, int temps)
{
    // The whole fill is one transaction, kept by the valider() at its end.
    plat::Transaction t(b);
    b.executerModif(QStringLiteral(
        "INSERT INTO societes (societe, lettre_chrono) VALUES ('ALPHA', 'P'), ('BETA', 'B')"));
    // The codes ECH, ABO and SOL and the nature Honoraires are the ones main puts in the
    // parameters of the run; change them in both places.
    b.executerModif(QStringLiteral(
        "INSERT INTO typop (type_operation, libelle_typop, type_piece, nature) VALUES "
        "('HON', 'Honoraires', 'Facture', 'Honoraires'), ('ECH', 'Echéance', 'Facture', "
        "'Honoraires'), "
        "('ABO', 'Abonnement', 'Facture', 'Honoraires'), ('SOL', 'Solde', 'Facture', "
        "'Honoraires')"));
    QSqlQuery c(b.sql());
    c.prepare(QStringLiteral("INSERT INTO donneurs (donneur, societe, raison_sociale, "
                             "jours_paiement) VALUES (?, ?, ?, '30')"));
    // One client for ten projects, 300 by default. Every twentieth (C00019, C00039...) belongs to
    // BETA, which leaves 285 to ALPHA.
    for (int i = 0; i < projets / 10; ++i) {
        c.addBindValue(QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')));
        c.addBindValue(i % 20 == 19 ? QStringLiteral("BETA") : QStringLiteral("ALPHA"));
        c.addBindValue(QStringLiteral("Client %1").arg(i));
        c.exec();
    }
    QSqlQuery p(b.sql());
    p.prepare(QStringLiteral("INSERT INTO projets (projet, donneur, intitule) VALUES (?, ?, ?)"));
    for (int i = 0; i < projets; ++i) {
        p.addBindValue(QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')));
        // Ten projects in a row share a client: P00000 to P00009 go to C00000, and P00190 to
        // P00199 to C00019, a client of BETA.
        p.addBindValue(QStringLiteral("C%1").arg(i / 10, 5, 10, QLatin1Char('0')));
        p.addBindValue(QStringLiteral("Mission %1").arg(i));
        p.exec();
    }
    QSqlQuery tr(b.sql());
    tr.prepare(QStringLiteral("INSERT INTO travailler (individu, projet, date_travail, "
                              "temps_travail, montant_travail, Mnt_Euro) "
                              "VALUES ('I1', ?, ?, 1, ?, ?)"));
    // Rows go round the projects and the 365 days of 1999 at once, so each project has time spread
    // over the year, about 33 rows by default. The amounts vary from 500 to 506.
    for (int i = 0; i < temps; ++i) {
        tr.addBindValue(QStringLiteral("P%1").arg(i % projets, 5, 10, QLatin1Char('0')));
        tr.addBindValue(QDate(1999, 1, 1).addDays(i % 365).toString(Qt::ISODate));
        tr.addBindValue(500.0 + i % 7);
        tr.addBindValue(76.22);
        tr.exec();
    }
    // A monthly invoice line on each project, at two thirds of its time.
    QSqlQuery o(b.sql());
    o.prepare(QStringLiteral("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                             "date_operation, mnt_operation, "
                             "Mnt_Euro) VALUES (?, 'ALPHA', ?, 'HON', ?, ?, 0)"));
    // The leading 500.0 keeps the whole calculation in floating point; with integers each division
    // would cut the result. By default 500 × 100 000 / 3 000 = 16 666.67 of time per project, 1
    // 388.89 a month, and two thirds of it is 925.93.
    const double parMois = 500.0 * temps / projets / 12 * 2 / 3;
    for (int i = 0; i < projets; ++i)
        for (int m = 1; m <= 12; ++m) {
            // i * 12 + m gives each line its own number: X0000001 to X0000012 for the first
            // project, X0000013 onwards for the second.
            o.addBindValue(QStringLiteral("X%1").arg(i * 12 + m, 7, 10, QLatin1Char('0')));
            o.addBindValue(QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')));
            // The 28th exists in every month, February included.
            o.addBindValue(QDate(1999, m, 28).toString(Qt::ISODate));
            o.addBindValue(parMois);
            o.exec();
        }
    QSqlQuery a(b.sql());
    a.prepare(QStringLiteral("INSERT INTO abonnement (projet, periodicite, terme, montant, "
                             "mnt_Euro, ligne1) VALUES (?, ?, ?, 1000, 152.45, 'Abonnement')"));
    for (int i = 0; i < 1000; ++i) {
        // With 3 000 projects the subscriptions fall on every third one, P00000 to P02997, one
        // each. With fewer projects the remainder wraps round and some projects carry several.
        a.addBindValue(QStringLiteral("P%1").arg(i * 3 % projets, 5, 10, QLatin1Char('0')));
        a.addBindValue(QStringLiteral("M"));
        // The two values of terme alternate, so each has 500 subscriptions.
        a.addBindValue(i % 2 ? -1 : 0);
        a.exec();
    }
    QSqlQuery e(b.sql());
    e.prepare(QStringLiteral("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro) "
                             "VALUES (?, ?, 2000, 304.90)"));
    for (int i = 0; i < 2000; ++i) {
        e.addBindValue(QStringLiteral("P%1").arg(i % projets, 5, 10, QLatin1Char('0')));
        // 2000 / 30 + 1 is 67 lines a day, so the last line falls on day 1 + 1999 / 67 = 30.
        // Without the + 1 it would be 66 a day and 1 + 1999 / 66 = 31, which is not a date in
        // April.
        e.addBindValue(QDate(1999, 4, 1 + i / (2000 / 30 + 1)).toString(Qt::ISODate));
        e.exec();
    }
    t.valider();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int projets = argumentEntier(argc, argv, 1, 3000);
    const int temps = argumentEntier(argc, argv, 2, 100000);
    const DossierBench lieu(argc, argv, 3);
    const QString &dossier = lieu.chemin();
    const QString fichier = nouvelleBase(dossier, QStringLiteral("bench-generation.db"), out);
    if (fichier.isEmpty())
        return 1;
    try {
        const plat::Base b = plat::Base::ouvrir(fichier, QString());
        remplir(b, projets, temps);
        out << QStringLiteral("%1 projets, %2 temps, %3 opérations")
                   .arg(projets)
                   .arg(temps)
                   .arg(b.valeur(QStringLiteral("SELECT count(*) FROM operations")).toInt())
            << Qt::endl;

        // Both sums are read to the last row, since SQLite hands out rows as they are asked for.
        // This time is the divisor of the ratio printed for each source.
        const double passe = mesurer(5, [&] {
            QSqlQuery t = b.executer(QStringLiteral(
                "SELECT projet, sum(montant_travail) FROM travailler GROUP BY projet"));
            while (t.next())
                t.value(1);
            QSqlQuery o = b.executer(QStringLiteral(
                "SELECT projet, sum(mnt_operation) FROM operations GROUP BY projet"));
            while (o.next())
                o.value(1);
        });
        out << QStringLiteral("passe d'agrégation : %1 ms").arg(passe, 0, 'f', 1) << Qt::endl;

        // April 1999 is the month of all the schedule lines filled above; another month would
        // leave that source without its 2 000 lines. The rates are texts with a decimal comma.
        facturation::ParametresMois p;
        p.societe = QStringLiteral("ALPHA");
        p.annee = 1999;
        p.mois = 4;
        p.typeAbonnement = QStringLiteral("ABO");
        p.typeEcheance = QStringLiteral("ECH");
        p.typeSolde = QStringLiteral("SOL");
        p.natureHonoraires = QStringLiteral("Honoraires");
        p.tauxEuro = QStringLiteral("6,55957");
        p.tauxTVA = QStringLiteral("20,6");
        const struct
        {
            const char *nom;
            facturation::Source s;
        } sources[] = {{"abonnements", facturation::Source::Abonnements},
                       {"échéances", facturation::Source::Echeances},
                       {"soldes", facturation::Source::Soldes}};
        // Kept from the loop for the invoicing run at the end, which works on the schedule
        // candidates alone.
        QList<facturation::Candidat> echeances;
        for (const auto &s : sources) {
            // One source at a time, so that each time and each count belongs to that source only.
            p.sources = int(s.s);
            QList<facturation::Candidat> c;
            const double ms = mesurer(5, [&] { c = facturation::candidatsMois(b, p); });
            if (s.s == facturation::Source::Echeances)
                echeances = c;
            out << QStringLiteral("%1 : %2 candidats en %3 ms (%4×)")
                       .arg(QString::fromUtf8(s.nom))
                       .arg(c.size())
                       .arg(ms, 0, 'f', 1)
                       .arg(ms / passe, 0, 'f', 2)
                << Qt::endl;
        }

        // The plain pass: the same 2 000 rows in one transaction, then removed.
        const double insertion = mesurer(3, [&] {
            {
                // The inner block ends this transaction before the one that deletes is opened on
                // the same database.
                plat::Transaction t(b);
                QSqlQuery f(b.sql());
                f.prepare(QStringLiteral("INSERT INTO factures (no_piece, societe, donneur, "
                                         "date_piece, HT_honoraires, TVA, TTC, "
                                         "type_piece) VALUES (?, 'ALPHA', 'C00000', '1999-04-15', "
                                         "2000, 412, 2412, 'Facture')"));
                QSqlQuery o(b.sql());
                o.prepare(QStringLiteral("INSERT INTO operations (no_piece, societe, projet, "
                                         "type_operation, date_operation, "
                                         "mnt_operation, Mnt_Euro, lettrage) VALUES (?, 'ALPHA', "
                                         "'P00000', 'ECH', '1999-04-15', 2000, 304.90, '')"));
                // 1 000 pieces of one line make the 2 000 rows. The amounts follow the rate of the
                // parameters: 20.6 % of 2 000 is 412, for a total of 2 412.
                for (int i = 0; i < 1000; ++i) {
                    const QString n = QStringLiteral("Z%1").arg(i, 7, 10, QLatin1Char('0'));
                    f.addBindValue(n);
                    f.exec();
                    o.addBindValue(n);
                    o.exec();
                }
                t.valider();
            }
            // Taking the rows out lets the next run insert the same numbers and leaves the tables
            // as they were for the invoicing run. The deletes and their commit are inside the
            // measured time. The Z prefix spares the X lines of the fill.
            plat::Transaction t(b);
            b.executerModif(QStringLiteral("DELETE FROM operations WHERE no_piece LIKE 'Z%'"));
            b.executerModif(QStringLiteral("DELETE FROM factures WHERE no_piece LIKE 'Z%'"));
            t.valider();
        });
        // The loop left the parameters on the last source, so they are set back to the one the
        // candidates came from.
        p.sources = int(facturation::Source::Echeances);
        // Timed by hand and run once: the invoices made stay in the database, so a second run
        // would not start from the same state. Nanoseconds are divided by 1e6 to give
        // milliseconds, the unit of the insertion time.
        QElapsedTimer c;
        c.start();
        // mid() takes at most 999 candidates, and simply fewer when the list is shorter.
        const facturation::BilanRun r = facturation::facturerCandidats(b, p, echeances.mid(0, 999));
        const double run = c.nsecsElapsed() / 1e6;
        out << QStringLiteral("2 000 lignes insérées en une transaction : %1 ms")
                   .arg(insertion, 0, 'f', 1)
            << Qt::endl;
        // Read the ratio together with the two counts: candidates that failed are in the time but
        // not among the invoices made.
        out << QStringLiteral("%1 factures faites (%2 échecs) : %3 ms (%4×)")
                   .arg(r.numeros.size())
                   .arg(r.echecs.size())
                   .arg(run, 0, 'f', 1)
                   .arg(run / insertion, 0, 'f', 2)
            << Qt::endl;
    } catch (const plat::ErreurBase &e) {
        // A database error stops the benchmark with exit code 1; the lines already printed remain
        // valid for what they measured.
        out << e.texte() << Qt::endl;
        return 1;
    }
    return 0;
}

// Years of time lines: a main database holding several years of `travailler` rows, and the
// operations the day sheets, query windows and analyses do on it.
//   bench_temps [lines] [folder]   (default 500000 lines, a temporary folder)
// The whole-table walk and a year's read-only join run in processes of their own, each beside
// one SQL aggregation pass over the same rows, so the peak memory printed is theirs alone; the
// two run in turn five times and the medians are printed.
//   bench_temps --phase <parcours|agregat|jointure|agregat-jointure> <file>
#include "platform/db/base.h"
#include "platform/db/condition.h"
#include "platform/db/recordset.h"
#include "bench/basebench.h"
#include "bench/mesure.h"
#include "bench/memoire.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// 40 individuals with 6 lines each make 240 lines per working day.
constexpr int kIndividus = 40;
constexpr int kProjets = 60;
constexpr int kLignesParJour = 6;

QString code(const char *prefixe, int n)
{
    return codeFirme(prefixe, n);
}

// Working days from 2020-01-01 on, as many as the lines asked for need.
QList<QDate> joursOuvres(int lignes)
{
    QList<QDate> jours;
    // Rounds up, so that a last, partly filled day is included: 500000 lines give (500000 + 239) /
    // 240 = 2084 days, from 2020-01-01 to 2027-12-27.
    const int voulus = (lignes + kIndividus * kLignesParJour - 1) / (kIndividus * kLignesParJour);
    // Qt numbers the days from Monday = 1 to Sunday = 7, so weekends are passed over without
    // counting towards the total.
    for (QDate d(2020, 1, 1); jours.size() < voulus; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            jours << d;
    return jours;
}

// Writes the lines day by day, then individual by individual, and stops at exactly `lignes`.
// `jours` must be long enough for them, as joursOuvres makes it. With 500000 lines the last day
// holds only 80: thirteen individuals have their six lines and the fourteenth has two.
void remplir(const plat::Base &b, int lignes, const QList<QDate> &jours)
{
    plat::Transaction t(b);
    QSqlQuery q(b.sql());
    insererIndividusProjets(q, kIndividus, kProjets, "400", "60.98");
    // The amounts agree with the prices: 1.25 x 400 = 500 and 1.25 x 60.98 = 76.225. The five
    // values bound below follow the order of the question marks.
    q.prepare(QStringLiteral(
        "INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, temps_travail, "
        "tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage) "
        "VALUES (?, ?, ?, ?, 'DIVERS', 1.25, 400, 60.98, 500, 76.225, ?)"));
    int n = 0;
    for (const QDate &d : jours)
        for (int i = 0; i < kIndividus && n < lignes; ++i)
            for (int k = 0; k < kLignesParJour && n < lignes; ++k, ++n) {
                // k adds 0 to 5, so an individual's six lines of a day fall on six different
                // projects. For individual 17 on 2023-12-29, day 363 of the year, 119 + 0 + 363 =
                // 482 gives project 2, and the other lines give 3 to 7.
                const int p = (i * 7 + k + d.dayOfYear()) % kProjets;
                q.addBindValue(code("I", i));
                q.addBindValue(d.toString(Qt::ISODate));
                q.addBindValue(code("P", p));
                // Derived from the project alone, so a project keeps the same donneur on all its
                // lines; each donneur has four of the sixty projects.
                q.addBindValue(code("D", p % 15));
                // Lines of 2020 and 2021 are already matched and later ones are not, which gives
                // the query on unmatched lines something to leave out.
                q.addBindValue(d.year() < 2022 ? QVariant(QStringLiteral("A")) : QVariant());
                q.exec();
            }
    t.valider();
}

// Dates are stored as ISO text, whose alphabetical order is also the order of time, so BETWEEN on
// strings selects the whole year, both ends included.
const char *const kJointure = "SELECT t.*, i.nom, p.intitule FROM travailler t INNER JOIN "
                              "individus i ON i.individu = t.individu "
                              "INNER JOIN projets p ON p.projet = t.projet WHERE t.date_travail "
                              "BETWEEN '2022-01-01' AND '2022-12-31'";
// The aggregation passes the analyses run: time and amounts by individual and project.
const char *const kAgregat = "SELECT individu, projet, count(*), total(temps_travail), "
                             "total(montant_travail) FROM travailler "
                             "GROUP BY individu, projet";
// Same joins and same year as kJointure, so that the two read the same rows. Both aggregations
// keep count(*) as third column and the total time as fourth, because phase() reads them by
// position.
const char *const kAgregatJointure =
    "SELECT i.nom, p.intitule, count(*), total(t.temps_travail), total(t.montant_travail) FROM "
    "travailler t "
    "INNER JOIN individus i ON i.individu = t.individu INNER JOIN projets p ON p.projet = t.projet "
    "WHERE t.date_travail BETWEEN '2022-01-01' AND '2022-12-31' GROUP BY i.nom, p.intitule";

// One measure in this process: prints "<ms> <peak KB> <rows>".
int phase(const QString &quoi, const QString &fichier)
{
    const plat::Base b = plat::Base::ouvrir(fichier, QString());
    // Started once the base is open, so that connecting is not counted.
    QElapsedTimer c;
    c.start();
    qint64 n = 0;
    double somme = 0;
    if (quoi == QLatin1String("parcours") || quoi == QLatin1String("jointure")) {
        // The recordset is given either a table name or a whole SELECT.
        plat::Recordset rs(b, quoi == QLatin1String("parcours") ? QStringLiteral("travailler")
                                                                : QString::fromLatin1(kJointure));
        const bool jointure = quoi == QLatin1String("jointure");
        for (; !rs.eof(); rs.moveNext(), ++n) {
            // The fields are read and added up so that the walk includes the cost of fetching
            // values, not only of moving from row to row. The sum has no meaning as a figure.
            somme += rs.monnaie(QStringLiteral("temps_travail")).toDouble();
            somme += rs.texte(QStringLiteral("projet")).size();
            if (jointure)
                somme += rs.texte(QStringLiteral("nom")).size() +
                         rs.texte(QStringLiteral("intitule")).size();
        }
    } else {
        QSqlQuery q = b.executer(
            QString::fromLatin1(quoi == QLatin1String("agregat") ? kAgregat : kAgregatJointure));
        while (q.next()) {
            // Adds the sizes of the groups rather than counting the groups, so that n is the
            // number of table rows covered and can be compared with the walk's n. The whole table
            // has at most 40 x 60 = 2400 groups, whatever its number of lines.
            n += q.value(2).toLongLong();
            somme += q.value(3).toDouble();
        }
    }
    const double ms = c.nsecsElapsed() / 1e6;
    // enProcessus() accepts exactly three words on standard output and otherwise returns zeros, so
    // a phase must print nothing else there.
    std::printf("%.1f %ld %lld\n", ms, picMemoireKo(), qlonglong(n));
    // Uses the sum, so that the reads above have a visible result; the lines written by remplir()
    // never make it negative.
    return somme < 0 ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Tested before anything else, because a child started by enProcessus() runs this same main
    // and must neither create nor fill a base. The four arguments are the program, --phase, the
    // phase name and the file.
    if (app.arguments().value(1) == QLatin1String("--phase") && app.arguments().size() == 4) {
        try {
            return phase(app.arguments().at(2), app.arguments().at(3));
        } catch (const plat::ErreurBase &e) {
            // Goes to standard error, which the parent forwards to its own, leaving standard
            // output to the figures.
            std::fprintf(stderr, "Erreur N°%d %s\n", e.numero(), qPrintable(e.texte()));
            return 1;
        }
    }
    QTextStream out(stdout);
    const int lignes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    // Removed with its contents when main returns, after the base opened inside the try block has
    // been destroyed.
    QTemporaryDir tmp;
    const QString dossier = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    const QString fichier = nouvelleBase(dossier, QStringLiteral("bench-temps.db"), out);
    if (fichier.isEmpty())
        return 1;
    try {
        const plat::Base b = plat::Base::ouvrir(fichier, QString());
        const QList<QDate> jours = joursOuvres(lignes);
        QElapsedTimer c;
        c.start();
        remplir(b, lignes, jours);
        out << QStringLiteral("%1 lignes de temps (%2 → %3) écrites en %4 ms")
                   .arg(b.valeur(QStringLiteral("SELECT count(*) FROM travailler")).toInt())
                   .arg(jours.first().toString(Qt::ISODate), jours.last().toString(Qt::ISODate))
                   .arg(c.elapsed())
            << Qt::endl;

        const QString individu = code("I", 17);
        // The middle day is a full one, unlike the last, which may lack individual 17. With 500000
        // lines it is 2023-12-29.
        const QString jour = jours.at(jours.size() / 2).toString(Qt::ISODate);
        // Shared by the measures below: each run sets it afresh, and the line printed afterwards
        // shows the count of the last run.
        int n = 0;

        const double journee = mesurer(21, [&] {
            plat::Recordset rs(
                b,
                QStringLiteral("SELECT * FROM travailler WHERE individu = ? AND date_travail = ?"),
                {individu, jour});
            for (n = 0; !rs.eof(); rs.moveNext(), ++n)
                rs.monnaie(QStringLiteral("temps_travail"));
        });
        out << QStringLiteral("journée d'un individu (%1 lignes) ouverte et lue : %2 ms")
                   .arg(n)
                   .arg(journee)
            << Qt::endl;

        const double ouverture = mesurer(5, [&] {
            plat::Recordset rs(b, QStringLiteral("travailler"));
            n = rs.recordCount();
        });
        out << QStringLiteral("table entière ouverte (%1 lignes) : %2 ms").arg(n).arg(ouverture)
            << Qt::endl;

        // The same opening as the previous measure plus at most 10000 moves, so the difference
        // between the two medians is about the cost of moving and reading one field.
        const double parcours = mesurer(5, [&] {
            plat::Recordset rs(b, QStringLiteral("travailler"));
            for (n = 0; n < 10000 && !rs.eof(); rs.moveNext(), ++n)
                rs.texte(QStringLiteral("projet"));
        });
        out << QStringLiteral("table entière ouverte, %1 lignes parcourues : %2 ms")
                   .arg(n)
                   .arg(parcours)
            << Qt::endl;

        // A condition in Access style, with month/day/year dates between # signs and * as
        // wildcard. The brackets keep the OR inside the individual's own lines. All lines last
        // more than one hour-unit of 1, so the final test removes none.
        const QString condition =
            QStringLiteral("individu = '%1' AND (date_travail Between #01/01/2023# And #12/31/2023#"
                           " OR projet Like 'P00*') AND temps_travail > 1")
                .arg(individu);
        const double selection = mesurer(11, [&] {
            // Translated again on every run, so the time covers building the SQL as well as
            // running it.
            const plat::ConditionSql r =
                plat::requeteSelection(b, QStringLiteral("travailler"), condition);
            plat::Recordset rs(b, r.sql, r.params);
            n = rs.recordCount();
        });
        out << QStringLiteral("sélection traduite (%1 lignes) : %2 ms").arg(n).arg(selection)
            << Qt::endl;

        // With the default size, 2022 has 260 working days of 240 lines, so 62400 rows are
        // expected.
        const double annee = mesurer(5, [&] {
            const plat::ConditionSql r = plat::requeteSelection(
                b, QStringLiteral("travailler"),
                QStringLiteral("date_travail Between #01/01/2022# And #12/31/2022#"));
            plat::Recordset rs(b, r.sql, r.params);
            n = rs.recordCount();
        });
        out << QStringLiteral("sélection d'une année (%1 lignes) : %2 ms").arg(n).arg(annee)
            << Qt::endl;

        // Counts the lines of project 5 up to the middle day whose lettrage is NULL or blank.
        // Those of 2020 and 2021 carry a letter, so only lines from 2022 on are counted.
        const double projet = mesurer(11, [&] {
            n = b.valeur(
                     QStringLiteral(
                         "SELECT count(*) FROM travailler WHERE projet = ? AND date_travail <= ? "
                         "AND (lettrage IS NULL OR trim(lettrage) = '')"),
                     {code("P", 5), jour})
                    .toInt();
        });
        out << QStringLiteral("lignes non lettrées d'un projet (%1) : %2 ms").arg(n).arg(projet)
            << Qt::endl;

        // The day sheet's save: the day's rows deleted, then its lines added one by one.
        const double remplacement = mesurer(21, [&] {
            // Each run deletes six lines and adds six for the same individual and day, so the
            // table keeps its size through all 21 runs and the phases below still walk every line.
            plat::Transaction t(b);
            b.executerModif(
                QStringLiteral("DELETE FROM travailler WHERE individu = ? AND date_travail = ?"),
                {individu, jour});
            // Opened after the DELETE, so it starts with no rows and serves only to add the new
            // ones.
            plat::Recordset rs(
                b,
                QStringLiteral("SELECT * FROM travailler WHERE individu = ? AND date_travail = ?"),
                {individu, jour});
            for (int k = 0; k < kLignesParJour; ++k) {
                rs.addNew();
                rs.setValeur(QStringLiteral("individu"), individu);
                rs.setValeur(QStringLiteral("date_travail"), jour);
                rs.setValeur(QStringLiteral("projet"), code("P", k));
                rs.setValeur(QStringLiteral("donneur"), code("D", k));
                rs.setValeur(QStringLiteral("TACHE"), QStringLiteral("DIVERS"));
                // The figures agree with one another: 1.5 x 400 = 600 and 1.5 x 60.98 = 91.47.
                rs.setValeur(QStringLiteral("temps_travail"), 1.5);
                rs.setValeur(QStringLiteral("tarif_travail"), 400);
                rs.setValeur(QStringLiteral("tarif_euro"), 60.98);
                rs.setValeur(QStringLiteral("montant_travail"), 600);
                rs.setValeur(QStringLiteral("Mnt_Euro"), 91.47);
                rs.setValeur(QStringLiteral("lettrage"), QString());
                rs.update();
            }
            // Inside the timed function, so the cost of the commit is part of the result.
            t.valider();
        });
        out << QStringLiteral("journée remplacée dans une transaction (%1 lignes) : %2 ms")
                   .arg(kLignesParJour)
                   .arg(remplacement)
            << Qt::endl;

        // Walks beside one aggregation pass over the same rows, each in a process of its own,
        // the two in turn five times: one run of either swings with the machine's load.
        out.flush();
        // Runs a walk and its aggregation alternately, then prints the walk's median time, its
        // ratio to the aggregation's, and both memory peaks. Each child has ended before the next
        // starts, so the two never compete. The children open the file by its path, so the lines
        // must be committed by now.
        auto comparer = [&](const char *titre, const char *marche, const char *agregat) {
            QList<Mesure> ms, as;
            for (int i = 0; i < 5; ++i) {
                ms << enProcessus(
                    {QStringLiteral("--phase"), QString::fromLatin1(marche), fichier});
                as << enProcessus(
                    {QStringLiteral("--phase"), QString::fromLatin1(agregat), fichier});
            }
            const Mesure m = mediane(ms), a = mediane(as);
            // The divisor is at least 0.1 ms, because a very short phase prints as 0.0 and a child
            // that gave no figures counts as 0. Times of 300 and 100 ms print a ratio of 3.00.
            out << QStringLiteral(
                       "%1 (%2 lignes) : %3 ms, %4 x l'agrégation SQL (%5 ms) ; pic mémoire %6 Mo "
                       "(agrégation : %7 Mo)")
                       .arg(QString::fromUtf8(titre))
                       .arg(m.lignes)
                       .arg(m.ms, 0, 'f', 0)
                       .arg(m.ms / qMax(0.1, a.ms), 0, 'f', 2)
                       .arg(a.ms, 0, 'f', 0)
                       .arg(m.ko / 1024.0, 0, 'f', 1)
                       .arg(a.ko / 1024.0, 0, 'f', 1)
                << Qt::endl;
        };
        // The two phase names must cover the same rows for the ratio to mean anything: the whole
        // table here, the joined year of 2022 below.
        comparer("table entière parcourue", "parcours", "agregat");
        comparer("jointure d'une année parcourue", "jointure", "agregat-jointure");
    } catch (const plat::ErreurBase &e) {
        out << QStringLiteral("Erreur N°%1 %2").arg(e.numero()).arg(e.texte()) << Qt::endl;
        return 1;
    }
    return 0;
}

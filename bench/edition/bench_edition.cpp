// Prints years of time rows, and compares each way out with reading the same rows once.
//   bench_edition [rows...]          (default 10000 50000 200000)
// Each size runs in processes of its own: one fills the database, then one per measure, so the
// peak memory printed is that measure's alone. Ratios are to the engine's own SELECT read
// through platform/db (every column of every row fetched), on the same database.
//   bench_edition --remplir <file> <rows>
//   bench_edition --mesure <select|pages|pdf|apercu> <file> <template> <folder>
// "mise en page" is the first pass alone: the page breaks and the page count known, the way a
// preview or a print starts.
#include "platform/db/base.h"
#include "platform/report/composition.h"
#include "platform/report/edition.h"
#include "platform/report/modele.h"
#include "schema/creation.h"
#include "bench/memoire.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

using namespace plat;

namespace {

// Without an option, the program writes this template to a temporary folder and starts its own
// executable again for each step of each size. The children share data through files: the first
// fills the database, and the next four open it with the template. Each measuring child answers
// with three numbers on its standard output, which lancer reads into a Resultat, and a non-zero
// exit code stops the whole run. The fill must come first, and the database is deleted once its
// line is printed.
const char *const kModele =
    "[Modele]\n"
    "Titre=Temps passés\n"
    "[Source]\n"
    "Table=travailler\n"
    "JointureExterne=individus: individus.individu = travailler.individu\n"
    "[Tri]\n"
    "Champ=travailler.date_travail\n"
    "[Groupe1]\n"
    "Champ=travailler.individu\n"
    "[Groupe2]\n"
    "Champ=travailler.projet\n"
    "[Formules]\n"
    "Periode=\n"
    "[EnTete]\n"
    "{titre} {@Periode} : {compte()} ligne(s), {somme(travailler.montant_travail):16}\n"
    "[EnTetePage]\n"
    "{titre:60}Page {page:>4}/{pages}\n"
    "[EnTeteGroupe1]\n"
    "Individu {travailler.individu} {individus.nom}\n"
    "[EnTeteGroupe2]\n"
    "  Projet {travailler.projet}\n"
    "[Detail]\n"
    "    {travailler.date_travail} {travailler.TACHE:8} {travailler.temps_travail:10} "
    "{travailler.tarif_travail:12} {travailler.montant_travail:14} {travailler.Mnt_Euro:12}\n"
    "[PiedGroupe2]\n"
    "  {compte():>6} ligne(s) {somme(travailler.temps_travail):10} "
    "{somme(travailler.montant_travail):27}\n"
    "[PiedGroupe1]\n"
    "Total {travailler.individu} {somme(travailler.montant_travail):40}\n"
    "[Pied]\n"
    "Total général {somme(travailler.montant_travail):40} {somme(travailler.Mnt_Euro):12}\n";

// The statement the engine runs for the template above.
const char *const kSelect =
    "SELECT \"travailler\".\"individu\" AS c0, \"travailler\".\"projet\" AS c1, "
    "\"travailler\".\"date_travail\" AS c2, \"individus\".\"individu\" AS c3, "
    "\"travailler\".\"montant_travail\" AS c4, \"travailler\".\"TACHE\" AS c5, "
    "\"travailler\".\"temps_travail\" AS c6, \"travailler\".\"tarif_travail\" AS c7, "
    "\"travailler\".\"Mnt_Euro\" AS c8, \"individus\".\"nom\" AS c9 "
    "FROM \"travailler\" LEFT JOIN \"individus\" ON \"individus\".\"individu\" = "
    "\"travailler\".\"individu\" "
    "ORDER BY \"travailler\".\"individu\", \"travailler\".\"projet\", "
    "\"travailler\".\"date_travail\"";
// Must match the columns c0 to c9 of kSelect. A smaller number would leave values unread and make
// the reference look faster than it is.
const int kColonnes = 10;

// Runs in a child process, so its result is the exit code: 0 when filled, 1 after the reason on
// stderr. An earlier file of that name is dropped first.
int remplir(const QString &fichier, int lignes)
{
    QFile::remove(fichier);
    QString erreur;
    if (!schema::creerBase(schema::Type::Principale, fichier, false, &erreur)) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    const Base b = Base::ouvrir(fichier, QString());
    Transaction t(b);
    // Codes "I00" to "I19", the same that i % 20 produces below, so every time row finds its
    // individual in the join.
    for (int i = 0; i < 20; ++i)
        b.executerModif(
            QStringLiteral("INSERT INTO individus (individu, societe, nom) VALUES (?, 'S1', ?)"),
            {QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')),
             QStringLiteral("Nom %1").arg(i)});
    const QDate debut(2015, 1, 1);
    // Twenty rows a day, one per individual: 10 000 rows run from 2015-01-01 to 2016-05-14. As 20
    // and 37 have no common factor, every individual meets all 37 projects from 740 rows on, which
    // gives 740 inner groups whatever the larger size.
    for (int i = 0; i < lignes; ++i) {
        // Times go from 0.25 to 4 and rates from 300 to 450. For i = 10: 2.75 at 375 makes
        // 1031.25, and the divided values, rounded to two decimals, are 57.17 and 157.21.
        const double temps = 0.25 * (1 + i % 16);
        const double tarif = 300 + (i % 7) * 25;
        b.executerModif(
            QStringLiteral(
                "INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
                "temps_travail, tarif_travail, tarif_euro, montant_travail, Mnt_Euro) "
                "VALUES (?, ?, ?, 'C1', 'T1', ?, ?, ?, ?, ?)"),
            {QStringLiteral("I%1").arg(i % 20, 2, 10, QLatin1Char('0')),
             debut.addDays(i / 20).toString(Qt::ISODate),
             QStringLiteral("P%1").arg(i % 37, 3, 10, QLatin1Char('0')), temps, tarif,
             qRound64(tarif / 6.55957 * 100) / 100.0, temps * tarif,
             qRound64(temps * tarif / 6.55957 * 100) / 100.0});
    }
    t.valider();
    return 0;
}

// One measure; prints "<ms> <peak KB> <pages>" on stdout.
int mesure(const QString &quoi, const QString &base, const QString &modele, const QString &dossier)
{
    // Started separately in each branch, because what counts differs: the select leaves out
    // opening the database, the page count includes it along with reading the template, and the
    // other two start just before the request is run.
    QElapsedTimer chrono;
    qint64 pages = 0;
    if (quoi == QLatin1String("select")) {
        const Base b = Base::ouvrir(base, QString());
        chrono.start();
        // The values are thrown away; calling value() on each is what makes this a full read.
        QSqlQuery q = b.executer(QString::fromLatin1(kSelect));
        while (q.next())
            for (int i = 0; i < kColonnes; ++i)
                q.value(i);
    } else if (quoi == QLatin1String("pages")) {
        chrono.start();
        const Modele m = lireModele(modele);
        const Base b = Base::ouvrir(base, QString());
        const Composition c(m, b, QString(),
                            {{QStringLiteral("periode"), QStringLiteral("2015 - 2030")}},
                            QStringLiteral("Temps passés"));
        // Asked for before the clock is read, so its work is in the time. This is the one measure
        // that reports a real page count; the others print 0.
        pages = c.nombrePages();
        std::printf("%lld %ld %lld\n", qlonglong(chrono.elapsed()), picMemoireKo(),
                    qlonglong(pages));
        return 0;
    } else {
        // Every word other than "select" and "pages" comes here. "pdf" writes temps.pdf in the
        // given folder, and the rest goes to the screen.
        DemandeEdition d(QStringLiteral("Temps passés"));
        d.setFichierEdition(modele);
        d.setFichierDonnees(0, base);
        d.setFormule(0, QStringLiteral("Periode = '2015 - 2030'"));
        if (quoi == QLatin1String("pdf")) {
            d.setDestination(DemandeEdition::VersFichierPdf);
            d.setFichierSortie(dossier + QStringLiteral("/temps.pdf"));
        } else
            d.preparerBouton(DemandeEdition::VersEcran);
        chrono.start();
        const ResultatEdition r = d.lancer();
        // Errors go to stderr, since the parent reads stdout as figures. The exit code 1 makes
        // lancer return false.
        if (!r.ok()) {
            std::fprintf(stderr, "Erreur N°%d %s\n", r.numero, qPrintable(r.texte));
            return 1;
        }
        if (quoi == QLatin1String("apercu")) {
            // Shown: the first page drawn on the screen.
            QWidget *w = d.dernierApercu();
            if (!w)
                return 1;
            // Pending events are handled first, then grab() makes the widget paint itself into a
            // pixmap. Both come before the clock is read, so the drawing is part of the preview's
            // time.
            QCoreApplication::processEvents();
            w->grab();
        }
        const qint64 ms = chrono.elapsed();
        std::printf("%lld %ld %lld\n", qlonglong(ms), picMemoireKo(), qlonglong(pages));
        return 0;
    }
    // Reached by the select alone; the other branches have returned.
    std::printf("%lld %ld 0\n", qlonglong(chrono.elapsed()), picMemoireKo());
    return 0;
}

// One child's answer. The memory is in KB, which main divides by 1024 for its table.
struct Resultat
{
    double ms = 0;
    long ko = 0;
    qint64 pages = 0;
};

// Runs this same executable and waits for it without a time limit. False when it does not start or
// returns a non-zero code. `r` stays null for the fill, which prints nothing to read.
bool lancer(const QStringList &arguments, Resultat *r = nullptr)
{
    QProcess p;
    // The child's error messages pass straight to this program's stderr, while its stdout is kept
    // for the figures.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), arguments);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return false;
    // simplified() removes the final newline, so "120 45000 310" splits into exactly three fields.
    // With another count, `r` keeps its former values.
    const QList<QByteArray> champs = p.readAllStandardOutput().simplified().split(' ');
    if (r && champs.size() == 3) {
        r->ms = champs.at(0).toDouble();
        r->ko = champs.at(1).toLong();
        r->pages = champs.at(2).toLongLong();
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this when the application object is built, so it must be set before. The widgets
    // can then be drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // value(0) gives an empty string when there are no arguments, where at(0) would be out of
    // range.
    if (args.value(0) == QLatin1String("--remplir") && args.size() == 3)
        return remplir(args.at(1), args.at(2).toInt());
    if (args.value(0) == QLatin1String("--mesure") && args.size() == 5) {
        try {
            return mesure(args.at(1), args.at(2), args.at(3), args.at(4));
        } catch (const ErreurBase &e) {
            std::fprintf(stderr, "Erreur N°%d %s\n", e.numero(), qPrintable(e.texte()));
            return 1;
        } catch (const ErreurEdition &e) {
            std::fprintf(stderr, "Erreur N°%d %s\n", e.numero(), qPrintable(e.texte()));
            return 1;
        }
    }
    QList<int> tailles;
    // A word that is not a number converts to 0 and is skipped, as is 1. If nothing is left, the
    // three default sizes are used.
    for (const QString &a : args)
        if (a.toInt() > 1)
            tailles << a.toInt();
    if (tailles.isEmpty())
        tailles = {10000, 50000, 200000};

    QTemporaryDir dossier;
    const QString modele = dossier.filePath(QStringLiteral("temps.rpt"));
    QFile f(modele);
    if (!f.open(QIODevice::WriteOnly) || f.write(kModele) < 0)
        return 1;
    // The children open this file by name, so its content must have left the buffer before the
    // first is started.
    f.close();
    std::printf("%8s %6s | %9s | %-22s | %-22s | %-22s | %s\n", "lignes", "pages", "SELECT",
                "mise en page", "PDF", "aperçu", "pic mémoire (Mo) select/mise en page/pdf/aperçu");
    for (const int n : tailles) {
        const QString base = dossier.filePath(QStringLiteral("temps-%1.db").arg(n));
        if (!lancer({QStringLiteral("--remplir"), base, QString::number(n)}))
            return 1;
        Resultat sel, texte, pdf, apercu;
        // Captures by reference the database of the current size, so it serves only inside this
        // turn of the loop.
        auto m = [&](const char *quoi, Resultat *r) {
            return lancer({QStringLiteral("--mesure"), QString::fromLatin1(quoi), base, modele,
                           dossier.path()},
                          r);
        };
        // The measures run one after another, never side by side, and the first failure ends the
        // program.
        if (!m("select", &sel) || !m("pages", &texte) || !m("pdf", &pdf) || !m("apercu", &apercu))
            return 1;
        // The clock counts whole milliseconds, so a small select can give 0. The floor of 1 keeps
        // the ratios finite.
        const double s = qMax(1.0, sel.ms);
        std::printf("%8d %6lld | %6.0f ms | %6.0f ms (%5.2f x)     | %6.0f ms (%5.2f x)     | "
                    "%6.0f ms (%5.2f x)     "
                    "| %.1f / %.1f / %.1f / %.1f\n",
                    n, qlonglong(texte.pages), sel.ms, texte.ms, texte.ms / s, pdf.ms, pdf.ms / s,
                    apercu.ms, apercu.ms / s, sel.ko / 1024.0, texte.ko / 1024.0, pdf.ko / 1024.0,
                    apercu.ko / 1024.0);
        // Shows each line as soon as its size is done, even when the output goes to a file or a
        // pipe.
        std::fflush(stdout);
        // Keeps one database at a time in the temporary folder.
        QFile::remove(base);
    }
    return 0;
}

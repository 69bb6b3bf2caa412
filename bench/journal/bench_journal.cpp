// The sales journal of a year: a company of N pieces of three lines (and another company's, not
// selected), the journal request over that year laid out and written as PDF, against one SQL
// pass over the same rows; the peak memory of each.
//   bench_journal            runs 20 000 and 40 000 pieces
//   bench_journal PIECES...  those sizes
// Each size is filled by a process of its own, then each measure runs in a process of its own,
// so the peak memory printed is that measure's alone; the four measures run in turn five
// times, and the medians are printed (a shared machine's load moves a single run by half):
//   bench_journal --remplir <file> <pieces>
//   bench_journal --mesure <select|lecture|texte|pdf> <file>
// "select" reads the journal's select through QSqlQuery (Base::executer), "lecture" through the
// engine's own interface (plat::Lecture), which the report engine reads with. "texte" is the
// layout alone (destination 3), which keeps every page for checks and tests; "pdf" writes the
// file and keeps nothing.
#include "bench/basebench.h"
#include "bench/memoire.h"
#include "bench/mesure.h"
#include "platform/db/base.h"
#include "platform/db/lecture.h"
#include "platform/report/edition.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace plat;

namespace {

int remplir(const QString &fichier, int pieces)
{
    QTextStream erreurs(stderr);
    const QFileInfo i(fichier);
    if (nouvelleBase(i.absolutePath(), i.fileName(), erreurs).isEmpty())
        return 1;
    const Base b = Base::ouvrir(fichier, QString());
    Transaction t(b);
    QSqlQuery f(b.sql());
    f.prepare(QStringLiteral(
        "INSERT INTO factures (no_piece, type_piece, societe, donneur, raison_sociale, "
        "date_piece, HT_honoraires, HT_debours, TVA, TTC, TTC_Euro) "
        "VALUES (?, ?, ?, ?, 'Client', ?, 1000, 100, 226.6, 1326.6, 202.24)"));
    QSqlQuery o(b.sql());
    o.prepare(QStringLiteral(
        "INSERT INTO operations (no_piece, societe, projet, type_operation, mnt_operation) "
        "VALUES (?, ?, 'P1', 'HON', 366.67)"));
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < pieces; ++i) {
            const QString numero =
                QStringLiteral("%1%2").arg(s ? 'M' : 'D').arg(i, 7, 10, QLatin1Char('0'));
            f.addBindValue(numero);
            f.addBindValue(i % 10 ? QStringLiteral("Facture") : QStringLiteral("Avoir"));
            f.addBindValue(s ? QStringLiteral("M") : QStringLiteral("D"));
            f.addBindValue(QStringLiteral("C%1").arg(i % 300));
            f.addBindValue(QDate(2001, 1, 1).addDays(i % 365).toString(Qt::ISODate));
            if (!f.exec())
                return 1;
            for (int k = 0; k < 3; ++k) {
                o.addBindValue(numero);
                o.addBindValue(s ? QStringLiteral("M") : QStringLiteral("D"));
                o.exec();
            }
        }
    t.valider();
    return 0;
}

// The journal's select: the company's pieces of the year, their columns, in its order.
const char *const kSelect =
    "SELECT type_piece, date_piece, no_piece, donneur, raison_sociale, HT_honoraires, HT_debours, "
    "TVA, TTC, TTC_Euro FROM factures WHERE societe = ? AND date_piece BETWEEN ? AND ? "
    "ORDER BY type_piece, date_piece, no_piece";

// One measure; prints "<ms> <peak KB> <rows>".
int mesure(const QString &quoi, const QString &fichier)
{
    const Base b = Base::ouvrir(fichier, QString());
    const QVariantList params{QStringLiteral("D"), QStringLiteral("2001-01-01"),
                              QStringLiteral("2001-12-31")};
    QElapsedTimer chrono;
    chrono.start();
    double somme = 0;
    qint64 lignes = 0;
    if (quoi == QLatin1String("select")) {
        QSqlQuery q = b.executer(QString::fromLatin1(kSelect), params);
        for (; q.next(); ++lignes)
            for (int c = 0; c < 10; ++c)
                somme += q.value(c).isNull() ? 0 : 1;
    } else if (quoi == QLatin1String("lecture")) {
        Lecture q(b, QString::fromLatin1(kSelect), params);
        for (; q.suivante(); ++lignes)
            for (int c = 0; c < 10; ++c)
                somme += q.valeur(c).isNull() ? 0 : 1;
    } else {
        QTemporaryDir dossier;
        DemandeEdition d(QStringLiteral("Edition journal des ventes"));
        d.setFichierEdition(QStringLiteral(QUILLON_SOURCE_DIR "/templates/journal.rpt"));
        d.setFichierDonnees(0, fichier);
        d.setFormuleSelection(
            QStringLiteral("{factures.societe} = 'D' and {factures.date_piece} in "
                           "Date (2001, 01, 01) to Date (2001, 12, 31)"));
        d.setFormule(0, QStringLiteral("DateMois = 'Année 2001'"));
        d.setFormule(1, QStringLiteral("Societe = 'D'"));
        if (quoi == QLatin1String("pdf")) {
            d.setDestination(DemandeEdition::VersFichierPdf);
            d.setFichierSortie(dossier.filePath(QStringLiteral("journal.pdf")));
        } else {
            d.setDestination(DemandeEdition::VersTexte);
        }
        chrono.restart();
        const ResultatEdition r = d.lancer();
        if (!r.ok()) {
            std::fprintf(stderr, "Erreur N°%d %s\n", r.numero, qPrintable(r.texte));
            return 1;
        }
        somme = 1;
    }
    std::printf("%.1f %ld %lld\n", chrono.nsecsElapsed() / 1e6, picMemoireKo(), qlonglong(lignes));
    return somme > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.value(0) == QLatin1String("--remplir") && args.size() == 3)
            return remplir(args.at(1), args.at(2).toInt());
        if (args.value(0) == QLatin1String("--mesure") && args.size() == 3)
            return mesure(args.at(1), args.at(2));
    } catch (const ErreurBase &e) {
        std::fprintf(stderr, "Erreur N°%d %s\n", e.numero(), qPrintable(e.texte()));
        return 1;
    }
    QList<int> tailles;
    for (const QString &a : args)
        if (a.toInt() > 0)
            tailles << a.toInt();
    if (tailles.isEmpty())
        tailles = {20000, 40000};
    QTemporaryDir dossier;
    Mesure texteAvant, pdfAvant;
    int piecesAvant = 0;
    for (const int pieces : tailles) {
        const QString fichier = dossier.filePath(QStringLiteral("journal-%1.db").arg(pieces));
        if (QProcess::execute(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--remplir"), fichier, QString::number(pieces)}) != 0)
            return 1;
        auto m = [&](const char *quoi) {
            return enProcessus({QStringLiteral("--mesure"), QString::fromLatin1(quoi), fichier});
        };
        QList<Mesure> sels, lecs, textes, pdfs;
        for (int fois = 0; fois < 5; ++fois) {
            sels << m("select");
            lecs << m("lecture");
            textes << m("texte");
            pdfs << m("pdf");
        }
        const Mesure sel = mediane(sels), lec = mediane(lecs), texte = mediane(textes),
                     pdf = mediane(pdfs);
        for (const QList<Mesure> *l : {&sels, &lecs, &textes, &pdfs})
            for (const Mesure &x : *l)
                if (x.ms <= 0)
                    return 1;
        QFile::remove(fichier);
        const double s = qMax(0.1, sel.ms), l = qMax(0.1, lec.ms);
        std::printf(
            "%6d pièces (médianes de 5) : passe SQL %6.1f ms (par plat::Lecture %6.1f ms) ; mise en page %7.1f ms "
            "(%.1fx ; %.1fx la passe par Lecture) ; PDF %7.1f ms (%.1fx ; %.1fx) ; "
            "mémoire maximale : mise en page %ld Ko, PDF %ld Ko\n",
            pieces, sel.ms, lec.ms, texte.ms, texte.ms / s, texte.ms / l, pdf.ms, pdf.ms / s,
            pdf.ms / l, texte.ko, pdf.ko);
        if (piecesAvant > 0 && pieces > piecesAvant)
            std::printf("  de %d à %d pièces : PDF %+.0f octets par pièce, mise en page %+.0f "
                        "octets par pièce\n",
                        piecesAvant, pieces,
                        (pdf.ko - pdfAvant.ko) * 1024.0 / (pieces - piecesAvant),
                        (texte.ko - texteAvant.ko) * 1024.0 / (pieces - piecesAvant));
        std::fflush(stdout);
        texteAvant = texte;
        pdfAvant = pdf;
        piecesAvant = pieces;
    }
    return 0;
}

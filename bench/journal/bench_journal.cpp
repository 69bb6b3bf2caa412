// The sales journal of a year: a company of N pieces of three lines (and another company's, not
// selected), the journal request over that year laid out and written as PDF, against one SQL
// pass over the same rows; the peak memory of the process.
//   bench_journal            runs 20 000 and 40 000 pieces, each in a process of its own
//   bench_journal PIECES     one size
#include "bench/memoire.h"
#include "platform/db/base.h"
#include "platform/report/edition.h"
#include "schema/creation.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace plat;

namespace {

bool remplir(const Base &b, int pieces)
{
    Transaction t(b);
    QSqlQuery f(b.sql());
    f.prepare(QStringLiteral("INSERT INTO factures (no_piece, type_piece, societe, donneur, raison_sociale, "
                             "date_piece, HT_honoraires, HT_debours, TVA, TTC, TTC_Euro) "
                             "VALUES (?, ?, ?, ?, 'Client', ?, 1000, 100, 226.6, 1326.6, 202.24)"));
    QSqlQuery o(b.sql());
    o.prepare(QStringLiteral("INSERT INTO operations (no_piece, societe, projet, type_operation, mnt_operation) "
                             "VALUES (?, ?, 'P1', 'HON', 366.67)"));
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < pieces; ++i) {
            const QString numero = QStringLiteral("%1%2").arg(s ? 'M' : 'D').arg(i, 7, 10, QLatin1Char('0'));
            f.addBindValue(numero);
            f.addBindValue(i % 10 ? QStringLiteral("Facture") : QStringLiteral("Avoir"));
            f.addBindValue(s ? QStringLiteral("M") : QStringLiteral("D"));
            f.addBindValue(QStringLiteral("C%1").arg(i % 300));
            f.addBindValue(QDate(2001, 1, 1).addDays(i % 365).toString(Qt::ISODate));
            if (!f.exec())
                return false;
            for (int k = 0; k < 3; ++k) {
                o.addBindValue(numero);
                o.addBindValue(s ? QStringLiteral("M") : QStringLiteral("D"));
                o.exec();
            }
        }
    t.valider();
    return true;
}

int mesurer(int pieces)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("journal.db"));
    QString erreur;
    if (!schema::creerBase(schema::Type::Principale, fichier, false, &erreur)) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    const Base b = Base::ouvrir(fichier, QString());
    if (!remplir(b, pieces))
        return 1;

    QElapsedTimer chrono;
    chrono.start();
    double somme = 0;
    {
        // The journal's select: the company's pieces of the year, their columns, in its order.
        QSqlQuery q = b.executer(QStringLiteral(
            "SELECT type_piece, date_piece, no_piece, donneur, raison_sociale, HT_honoraires, HT_debours, "
            "TVA, TTC, TTC_Euro FROM factures WHERE societe = ? AND date_piece BETWEEN ? AND ? "
            "ORDER BY type_piece, date_piece, no_piece"),
            {QStringLiteral("D"), QStringLiteral("2001-01-01"), QStringLiteral("2001-12-31")});
        while (q.next())
            for (int c = 0; c < 10; ++c)
                somme += q.value(c).isNull() ? 0 : 1;
    }
    const double passe = chrono.nsecsElapsed() / 1e6;

    DemandeEdition d(QStringLiteral("Edition journal des ventes"));
    d.setFichierEdition(QStringLiteral(QUILLON_SOURCE_DIR "/templates/journal.rpt"));
    d.setFichierDonnees(0, fichier);
    d.setFormuleSelection(QStringLiteral("{factures.societe} = 'D' and {factures.date_piece} in "
                                         "Date (2001, 01, 01) to Date (2001, 12, 31)"));
    d.setFormule(0, QStringLiteral("DateMois = 'Année 2001'"));
    d.setFormule(1, QStringLiteral("Societe = 'D'"));
    d.setDestination(DemandeEdition::VersTexte);
    chrono.restart();
    ResultatEdition r = d.lancer();
    const double mise = chrono.nsecsElapsed() / 1e6;
    if (!r.ok()) {
        std::fprintf(stderr, "Erreur N°%d %s\n", r.numero, qPrintable(r.texte));
        return 1;
    }
    d.setDestination(DemandeEdition::VersFichierPdf);
    d.setFichierSortie(dossier.filePath(QStringLiteral("journal.pdf")));
    chrono.restart();
    r = d.lancer();
    const double pdf = chrono.nsecsElapsed() / 1e6;
    if (!r.ok()) {
        std::fprintf(stderr, "Erreur N°%d %s\n", r.numero, qPrintable(r.texte));
        return 1;
    }
    std::printf("%6d pièces : passe SQL %7.1f ms ; mise en page %8.1f ms (%.1fx) ; PDF %8.1f ms (%.1fx) ; "
                "mémoire maximale %ld Ko\n",
                pieces, passe, mise, mise / passe, pdf, pdf / passe, picMemoireKo());
    return somme > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        return mesurer(QByteArray(argv[1]).toInt());
    for (const char *taille : {"20000", "40000"})
        if (QProcess::execute(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(taille)}) != 0)
            return 1;
    return 0;
}

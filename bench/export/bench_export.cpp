// A year of pieces exported again after a reset of their flag: the accounting export run
// against one SQL pass over the same rows.
//   bench_export [pieces] [folder]   (default 20000 pieces of 3 lines, a temporary folder)
#include "output/interfacecompta.h"
#include "platform/db/base.h"
#include "schema/creation.h"
#include "bench/basebench.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Fills one database with a made-up firm, times a single joined SELECT over its pieces, then times
// the accounting export of those pieces in three formats. Each export is shown as a multiple of
// the SELECT. The list of pieces is read once, while all their flags are 0, and the flags are set
// back to 0 before each format so that the three runs do the same work.
constexpr int kClients = 300;
constexpr int kProjets = 900;

// code("C", 7) gives "C0007" and code("4110", 7) gives "41100007". Clients, projects and pieces
// all take their references from it, so the joins find their rows.
QString code(const char *prefixe, int n)
{
    return codeBench(prefixe, n);
}

void remplir(const plat::Base &b, int pieces)
{
    plat::Transaction t(b);
    // Built on the connection of `b`, so its inserts belong to the transaction opened just above.
    QSqlQuery q(b.sql());
    q.exec("INSERT INTO societes (societe) VALUES ('D')");
    q.exec("INSERT INTO typop (type_operation, nature) VALUES ('HON', 'Honoraires'), ('DEB', "
           "'Débours')");
    q.exec("INSERT INTO typproj (type_de_projet, cpt_vente) VALUES ('P1', '706000')");
    q.prepare("INSERT INTO donneurs (donneur, societe, cpt_client, mode_paiement, jours_paiement, "
              "code_regroup) "
              "VALUES (?, 'D', ?, ?, 30, 'GR')");
    for (int c = 0; c < kClients; ++c) {
        q.addBindValue(code("C", c));
        q.addBindValue(code("4110", c));
        // Every third client, from number 0, pays by "Traite": 100 of the 300.
        q.addBindValue(c % 3 ? QStringLiteral("Chèque") : QStringLiteral("Traite"));
        q.exec();
    }
    q.prepare("INSERT INTO projets (projet, donneur, type_de_projet, analytique, produit) VALUES "
              "(?, ?, 'P1', ?, 'PR')");
    for (int p = 0; p < kProjets; ++p) {
        q.addBindValue(code("P", p));
        // 900 projects over 300 clients make three each: client "C0007" has "P0007", "P0307" and
        // "P0607". Even projects have a null analytique, so the readers meet both cases.
        q.addBindValue(code("C", p % kClients));
        q.addBindValue(p % 2 ? QVariant(QStringLiteral("AN")) : QVariant());
        q.exec();
    }
    // A second query object, because pieces and lines are inserted in turn: with a single one,
    // each statement would have to be prepared again for every piece.
    QSqlQuery f(b.sql());
    f.prepare(
        "INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece, date_echeance, "
        "raison_sociale, cpt_client, TVA, TTC, acompte, interface) "
        "VALUES (?, 'Facture', 'D', ?, ?, ?, 'Client', ?, 196, 1196, ?, 0)");
    q.prepare("INSERT INTO operations (no_piece, societe, projet, type_operation, mnt_operation, "
              "texte_operation) "
              "VALUES (?, 'D', ?, ?, ?, 'Ligne')");
    for (int i = 0; i < pieces; ++i) {
        // The fixed seven digits make the text order of ORDER BY no_piece the same as the order of
        // creation.
        const QString numero = QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0'));
        // 2001 has 365 days, so the dates stay within that year, and they start again from January
        // after 365 pieces.
        const QDate d = QDate(2001, 1, 1).addDays(i % 365);
        f.addBindValue(numero);
        f.addBindValue(code("C", i % kClients));
        f.addBindValue(d.toString(Qt::ISODate));
        f.addBindValue(d.addDays(30).toString(Qt::ISODate));
        f.addBindValue(code("4110", i % kClients));
        // Every fifth piece has 100 already paid; the others hold null, not 0.
        f.addBindValue(i % 5 ? QVariant() : QVariant(100));
        f.exec();
        // One line of 800 and two of 100 make 1000, which with the tax of 196 agrees with the
        // total of 1196 written on the piece. Changing an amount here means changing the piece
        // too.
        for (int k = 0; k < 3; ++k) {
            q.addBindValue(numero);
            q.addBindValue(code("P", (i + k) % kProjets));
            q.addBindValue(k ? QStringLiteral("DEB") : QStringLiteral("HON"));
            q.addBindValue(k ? 100 : 800);
            q.exec();
        }
    }
    t.valider();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int pieces = argumentEntier(argc, argv, 1, 20000);
    const DossierBench lieu(argc, argv, 2);
    // Errors have their own stream, which leaves stdout to the results.
    QTextStream erreurs(stderr);
    const QString fichier = nouvelleBase(lieu.chemin(), QStringLiteral("export.db"), erreurs);
    if (fichier.isEmpty())
        return 1;
    const plat::Base b = plat::Base::ouvrir(fichier, QString());
    remplir(b, pieces);
    QTextStream out(stdout);

    // One pass over the same rows: each piece with its lines, projects, clients and accounts.
    // (The export reads the codes of clients and projects once each; the pass joins them.)
    QElapsedTimer t;
    t.start();
    qint64 n = 0;
    {
        // The joins are inner ones, but the fill gives every line its match, so 20 000 pieces
        // return 60 000 rows. The braces end the query before the updates of the export loop
        // begin.
        QSqlQuery q = b.executer(QStringLiteral(
            "SELECT f.no_piece, f.type_piece, f.TTC, f.TVA, f.acompte, f.date_piece, "
            "f.date_echeance, "
            "f.cpt_client, f.donneur, f.raison_sociale, o.projet, o.type_operation, "
            "o.mnt_operation, "
            "o.texte_operation, d.mode_paiement, d.jours_paiement, d.code_regroup, p.analytique, "
            "p.produit, p.cpt_debours, y.nature, v.cpt_vente FROM factures f "
            "JOIN operations o ON o.no_piece = f.no_piece JOIN donneurs d ON d.donneur = f.donneur "
            "JOIN projets p ON p.projet = o.projet JOIN typop y ON y.type_operation = "
            "o.type_operation "
            "JOIN typproj v ON v.type_de_projet = p.type_de_projet WHERE f.societe = 'D' ORDER BY "
            "f.no_piece"));
        // Every value of the row is read, as the export reads them.
        const int colonnes = q.record().count();
        while (q.next()) {
            for (int c = 0; c < colonnes; ++c)
                n += q.value(c).isNull() ? 0 : 1;
        }
    }
    const double passe = t.nsecsElapsed() / 1e6;

    exportcompta::Demande d;
    d.contexte.jour = QDate(2002, 1, 15);
    d.societe = QStringLiteral("D");
    d.natureHonoraires = QStringLiteral("Honoraires");
    d.compteDebours = QStringLiteral("6250");
    // Read here, outside the timings, so finding the pieces is not part of the export's time.
    d.pieces = exportcompta::piecesNonInterfacees(b, QStringLiteral("D"));
    out << "pieces: " << pieces << " (" << pieces * 3 << " lines); one SQL pass: " << passe
        << " ms (" << n << ")\n";
    for (const char *compta : {"METEOR", "CIEL", "SAGE"}) {
        // Done before the clock is restarted, so the reset is not counted.
        b.executerModif(QStringLiteral("UPDATE factures SET interface = 0"));
        d.contexte.reglages.compta = QString::fromLatin1(compta);
        // Each format has its own file, so no run writes over another's.
        d.chemin = lieu.chemin() + QStringLiteral("/export-%1.txt").arg(QLatin1String(compta));
        t.restart();
        const exportcompta::Resultat r = exportcompta::interfacer(b, d);
        const double ms = t.nsecsElapsed() / 1e6;
        // A failed export is marked with its reason, and the loop goes on to the next format.
        out << compta << ": " << ms << " ms, " << ms / passe << "x the pass, " << r.ecrites.size()
            << " pieces" << (r.ok ? "" : " FAILED ") << r.erreur << '\n';
    }
    return 0;
}

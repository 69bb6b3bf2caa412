// Pieces at the scale of years: a company of many pieces and the proposal of its next number;
// a piece of many lines loaded and saved by the piece writer. Each figure is set beside the
// plain pass it must stay close to.
//   bench_facture [pieces] [lines] [folder] [time rows] [generated lines]
//   (default 50000 pieces, 200 lines, 500000 time rows, 500 lines)
#include "invoicing/ecriturepiece.h"
#include "invoicing/generation.h"
#include "invoicing/numeropiece.h"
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

// Pieces of ALPHA over the months from January 1996, 900 a month, a few typed by hand; a
// second company beside it.
void remplir(const plat::Base &b, int pieces)
{
    // Without valider() at the end the transaction is undone when it goes out of scope, so the
    // whole fill is kept or none of it. One transaction also spares a commit per row.
    plat::Transaction t(b);
    b.executerModif(QStringLiteral(
        "INSERT INTO societes (societe, lettre_chrono) VALUES ('ALPHA', 'P'), ('BETA', 'B')"));
    b.executerModif(
        QStringLiteral("INSERT INTO donneurs (donneur, societe) VALUES ('DUPONT', 'ALPHA')"));
    b.executerModif(
        QStringLiteral("INSERT INTO projets (projet, donneur) VALUES ('PA', 'DUPONT')"));
    QSqlQuery q(b.sql());
    q.prepare(QStringLiteral("INSERT INTO factures (no_piece, type_piece, societe, donneur, "
                             "date_piece) VALUES (?, 'Facture', ?, 'DUPONT', ?)"));
    // At 900 pieces a month the default 50 000 pieces run from January 1996 to August 2000 (49 999
    // / 900 = 55 months on). April 2001, the month asked for later, is reached only from 56 701
    // pieces.
    for (int i = 0; i < pieces; ++i) {
        const QDate d = QDate(1996, 1, 1).addMonths(i / 900);
        // Nine pieces in ten go to ALPHA, so 50 000 pieces give it 45 000. The last digit decides,
        // so both companies are mixed through every month.
        const bool main = i % 10 != 9;
        // Letter, year and month, then a rank that starts again each month: i = 0 gives P9601001,
        // i = 9 gives B9601010, i = 900 gives P9602001. The rank is shared by the two companies,
        // so ALPHA's numbers have gaps. One piece in 997 gets a number outside the pattern, such
        // as PROV5, in either company.
        const QString numero =
            i % 997 == 5 ? QStringLiteral("PROV%1").arg(i)
                         : (main ? QStringLiteral("P") : QStringLiteral("B")) +
                               d.toString(QStringLiteral("yyMM")) +
                               QStringLiteral("%1").arg(i % 900 + 1, 3, 10, QLatin1Char('0'));
        q.addBindValue(numero);
        q.addBindValue(main ? QStringLiteral("ALPHA") : QStringLiteral("BETA"));
        q.addBindValue(d.toString(Qt::ISODate));
        q.exec();
    }
    t.valider();
}

// The plain pass a piece's writing is compared with: `n` lines of piece Y0104001 by one
// prepared insert, their texts "Ligne <i>" when `numerotees`, else all "Ligne".
void ecrireLignes(const plat::Base &b, int n, bool numerotees)
{
    // Opens no transaction: the caller must hold one, and decides whether the lines are kept. The
    // amounts agree with each other (2 × 350 = 700 and 2 × 53.36 = 106.72) and are those of the
    // lines given to the piece writer, so both sides store the same values.
    QSqlQuery q(b.sql());
    q.prepare(QStringLiteral(
        "INSERT INTO operations (no_piece, societe, projet, type_operation, date_operation, "
        "temps_operation, tarif_operation, tarif_euro, mnt_operation, Mnt_Euro, "
        "texte_operation, lettrage) VALUES ('Y0104001', 'ALPHA', 'PA', 'HON', '2001-04-10', "
        "2, 350, 53.36, 700, 106.72, ?, '')"));
    for (int i = 0; i < n; ++i) {
        q.addBindValue(numerotees ? QStringLiteral("Ligne %1").arg(i) : QStringLiteral("Ligne"));
        q.exec();
    }
}

// A plain pass over the rows and the work measured beside it: "<pass> : <ms> ms", then
// "<work> : <ms> ms, soit <ratio> × le passage".
void comparer(QTextStream &out, const QString &passage, double msPassage, const QString &travail,
              double msTravail)
{
    // The ratio is work over pass: a pass of 4 ms and a work of 6 ms print 1.50. Both times must
    // be in the same unit.
    out << QStringLiteral("%1 : %2 ms").arg(passage).arg(msPassage) << Qt::endl;
    out << QStringLiteral("%1 : %2 ms, soit %3 × le passage")
               .arg(travail)
               .arg(msTravail)
               .arg(msTravail / msPassage, 0, 'f', 2)
        << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int pieces = argumentEntier(argc, argv, 1, 50000);
    const int nbLignes = argumentEntier(argc, argv, 2, 200);
    const DossierBench lieu(argc, argv, 3);
    const QString &dossier = lieu.chemin();
    const QString fichier = nouvelleBase(dossier, QStringLiteral("bench-facture.db"), out);
    // An empty path means that no database could be made; there is nothing to measure.
    if (fichier.isEmpty())
        return 1;
    try {
        const plat::Base b = plat::Base::ouvrir(fichier, QString());
        remplir(b, pieces);
        const int nSociete =
            b.valeur(QStringLiteral("SELECT count(*) FROM factures WHERE societe = 'ALPHA'"))
                .toInt();
        out << QStringLiteral("%1 pièces, dont %2 de la société").arg(pieces).arg(nSociete)
            << Qt::endl;

        // Set back to 0 at the start of each run, so it ends as the row count of one run and not
        // the sum of eleven. The pass over the time rows uses it again further down.
        int lus = 0;
        const double passe = mesurer(11, [&] {
            QSqlQuery q =
                b.executer(QStringLiteral("SELECT no_piece FROM factures WHERE societe = ?"),
                           {QStringLiteral("ALPHA")});
            for (lus = 0; q.next(); ++lus)
                q.value(0).toString();
        });
        QString numero;
        // The number is kept outside the lambda so that the last proposal is printed beside its
        // time; it is empty when no number is proposed.
        const double proposition = mesurer(11, [&] {
            numero = facturation::prochainNumero(b, QStringLiteral("ALPHA"), QDate(2001, 4, 10))
                         .value_or(QString());
        });
        comparer(out, QStringLiteral("un passage sur ses %1 pièces").arg(lus), passe,
                 QStringLiteral("proposition du numéro (%1)").arg(numero), proposition);

        // A piece of many lines: loaded, then saved whole (lines, totals, projects).
        b.executerModif(
            QStringLiteral("INSERT INTO factures (no_piece, societe, donneur, date_piece) VALUES "
                           "('Z0104001', 'ALPHA', 'DUPONT', '2001-04-10')"));
        // Each line carries the values that ecrireLignes inserts, down to the text "Ligne 0",
        // "Ligne 1" and so on, so the two measures differ in the way of writing and not in the
        // data.
        QList<facturation::LignePiece> lignes;
        for (int i = 0; i < nbLignes; ++i) {
            facturation::LignePiece l;
            l.projet = QStringLiteral("PA");
            l.typeOperation = QStringLiteral("HON");
            l.temps = plat::Currency::fromInt(2);
            l.tarif = plat::Currency::fromInt(350);
            l.tarifEuro = plat::Currency::fromText(QStringLiteral("53,36")).value();
            l.montant = plat::Currency::fromInt(700);
            l.montantEuro = plat::Currency::fromText(QStringLiteral("106,72")).value();
            l.texte = QStringLiteral("Ligne %1").arg(i);
            lignes << l;
        }
        const facturation::ClePiece piece{QStringLiteral("Z0104001"), QStringLiteral("ALPHA"),
                                          QStringLiteral("DUPONT"), QDate(2001, 4, 10)};
        facturation::EcriturePiece e(b);
        // A first save outside the measure: from the first measured run on, there are nbLignes
        // lines to load and to replace.
        e.enregistrerLignes(piece, lignes, {}, false);
        const double ecriture = mesurer(11, [&] {
            plat::Transaction t(b);
            // Each run first removes what the one before committed, so that Y0104001 always ends
            // with nbLignes lines instead of growing. The first run finds nothing to delete. The
            // time therefore covers the delete, the inserts and the commit.
            b.executerModif(QStringLiteral("DELETE FROM operations WHERE no_piece = 'Y0104001'"));
            ecrireLignes(b, nbLignes, true);
            t.valider();
        });
        int charges = 0;
        const double chargeEtSauve = mesurer(11, [&] {
            // What is saved is exactly what was just loaded, so the piece is the same after every
            // run. The number of lines loaded is printed, which shows whether a save lost or
            // doubled some.
            const QList<facturation::LignePiece> l = e.lignes(piece.noPiece, piece.societe);
            charges = int(l.size());
            e.enregistrerLignes(piece, l, {}, true);
        });
        comparer(out, QStringLiteral("un passage écrivant %1 lignes").arg(nbLignes), ecriture,
                 QStringLiteral("pièce de %1 lignes chargée et enregistrée").arg(charges),
                 chargeEtSauve);

        // The client's unmatched time and disbursements among years of time rows.
        const int nbTemps = argumentEntier(argc, argv, 4, 500000);
        {
            // The block closes the transaction and its query before the measures on this table
            // begin.
            plat::Transaction t(b);
            QSqlQuery q(b.sql());
            q.prepare(QStringLiteral("INSERT INTO projets (projet, donneur) VALUES (?, ?)"));
            // Projects Q000 to Q099. Those whose rank is a multiple of 20 (Q000, Q020, Q040, Q060,
            // Q080) belong to DUPONT, the others to C1 to C19: the client owns five projects in a
            // hundred.
            for (int p = 0; p < 100; ++p) {
                q.addBindValue(QStringLiteral("Q%1").arg(p, 3, 10, QLatin1Char('0')));
                q.addBindValue(p % 20 == 0 ? QStringLiteral("DUPONT")
                                           : QStringLiteral("C%1").arg(p % 20));
                q.exec();
            }
            q.prepare(QStringLiteral(
                "INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
                "temps_travail, "
                "tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage) "
                "VALUES ('JD', ?, ?, 'X', 'DIVERS', 1.5, 350, 53.36, 525, 80.04, ?)"));
            // Rows go round the hundred projects, 300 a day over 1 825 days from January 1997. The
            // default 500 000 rows stop in July 2001; the dates start over only beyond 547 500.
            // DUPONT gets 25 000 of the default rows, and as one block of 100 in five is left
            // unmatched (null instead of 'A'), 5 000 of them are unmatched.
            for (int i = 0; i < nbTemps; ++i) {
                const int p = i % 100;
                q.addBindValue(QDate(1997, 1, 1).addDays((i / 300) % 1825).toString(Qt::ISODate));
                q.addBindValue(QStringLiteral("Q%1").arg(p, 3, 10, QLatin1Char('0')));
                // A fifth of the client's rows stay unmatched.
                q.addBindValue(p % 20 == 0 && (i / 100) % 5 == 0 ? QVariant()
                                                                 : QVariant(QStringLiteral("A")));
                q.exec();
            }
            t.valider();
        }
        // No WHERE here: all the time rows are read, of every client and matched or not, with
        // their eight columns. This is the cost that the client's two lists are set against.
        const double passeTemps = mesurer(5, [&] {
            QSqlQuery q = b.executer(QStringLiteral(
                "SELECT projet, date_travail, temps_travail, tarif_travail, tarif_euro, "
                "montant_travail, Mnt_Euro, individu FROM travailler"));
            for (lus = 0; q.next(); ++lus)
                for (int c = 0; c < 8; ++c)
                    q.value(c);
        });
        int tires = 0;
        const double listes = mesurer(5, [&] {
            // Time and disbursements are counted together; the total is replaced on each run, not
            // added up.
            tires =
                int(facturation::tempsNonLettres(b, QStringLiteral("DUPONT"), QStringLiteral(","))
                        .size() +
                    facturation::deboursNonLettres(b, QStringLiteral("DUPONT"), QStringLiteral(","))
                        .size());
        });
        comparer(out, QStringLiteral("un passage sur les %1 lignes de temps").arg(lus), passeTemps,
                 QStringLiteral("listes du client (%1 lignes non lettrées)").arg(tires), listes);

        // A credit note of a piece of many lines.
        const int nbGeneres = argumentEntier(argc, argv, 5, 500);
        b.executerModif(
            QStringLiteral("INSERT INTO factures (no_piece, societe, donneur, date_piece) VALUES "
                           "('S0104001', 'ALPHA', 'DUPONT', '2001-04-10')"));
        // Every line is a copy of the first, so all the texts are alike, as they are in the plain
        // pass called with false. The piece has one line even when fewer are asked for.
        QList<facturation::LignePiece> source = lignes.mid(0, 1);
        while (source.size() < nbGeneres)
            source << lignes.first();
        e.enregistrerLignes({QStringLiteral("S0104001"), QStringLiteral("ALPHA"),
                             QStringLiteral("DUPONT"), QDate(2001, 4, 10)},
                            source, {}, false);
        // Header and lines go in together, as a whole piece. No valider(), so the header of
        // Y0104001 can be inserted afresh by each run, and the time holds no commit.
        const double ecriture500 = mesurer(11, [&] {
            plat::Transaction t(b);
            b.executerModif(QStringLiteral(
                "INSERT INTO factures (no_piece, societe) VALUES ('Y0104001', 'ALPHA')"));
            ecrireLignes(b, nbGeneres, false);
            // Measured, then undone: every run writes the same rows.
        });
        QString genere;
        const double generation = mesurer(11, [&] {
            // Left without valider() like the pass above: each run starts from the same pieces and
            // makes the credit note anew. The number printed is that of the last run, empty if
            // none was made.
            plat::Transaction t(b);
            genere = facturation::GenerePiece(
                         b, {QStringLiteral("S0104001"), QStringLiteral("ALPHA"), true,
                             QStringLiteral("DUPONT"), QDate(2001, 4, 10), QStringLiteral("AVOI"),
                             QStringLiteral("SOLD"), QString()})
                         .value_or(QString());
        });
        comparer(out, QStringLiteral("un passage écrivant une pièce de %1 lignes").arg(nbGeneres),
                 ecriture500,
                 QStringLiteral("avoir d'une pièce de %1 lignes (%2)").arg(nbGeneres).arg(genere),
                 generation);
    } catch (const plat::ErreurBase &e) {
        // A database error anywhere above ends the run here; figures already printed stand, and
        // the exit code tells a script that the rest is absent.
        out << QStringLiteral("Erreur N°%1 %2").arg(e.numero()).arg(e.texte()) << Qt::endl;
        return 1;
    }
    return 0;
}

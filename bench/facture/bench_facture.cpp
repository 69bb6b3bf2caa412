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
    for (int i = 0; i < pieces; ++i) {
        const QDate d = QDate(1996, 1, 1).addMonths(i / 900);
        const bool main = i % 10 != 9;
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int pieces = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const int nbLignes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    QTemporaryDir tmp;
    const QString dossier = argc > 3 ? QString::fromLocal8Bit(argv[3]) : tmp.path();
    const QString fichier = nouvelleBase(dossier, QStringLiteral("bench-facture.db"), out);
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

        int lus = 0;
        const double passe = mesurer(11, [&] {
            QSqlQuery q =
                b.executer(QStringLiteral("SELECT no_piece FROM factures WHERE societe = ?"),
                           {QStringLiteral("ALPHA")});
            for (lus = 0; q.next(); ++lus)
                q.value(0).toString();
        });
        QString numero;
        const double proposition = mesurer(11, [&] {
            numero = facturation::prochainNumero(b, QStringLiteral("ALPHA"), QDate(2001, 4, 10))
                         .value_or(QString());
        });
        out << QStringLiteral("un passage sur ses %1 pièces : %2 ms").arg(lus).arg(passe)
            << Qt::endl;
        out << QStringLiteral("proposition du numéro (%1) : %2 ms, soit %3 × le passage")
                   .arg(numero)
                   .arg(proposition)
                   .arg(proposition / passe, 0, 'f', 2)
            << Qt::endl;

        // A piece of many lines: loaded, then saved whole (lines, totals, projects).
        b.executerModif(
            QStringLiteral("INSERT INTO factures (no_piece, societe, donneur, date_piece) VALUES "
                           "('Z0104001', 'ALPHA', 'DUPONT', '2001-04-10')"));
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
        e.enregistrerLignes(piece, lignes, {}, false);
        const double ecriture = mesurer(11, [&] {
            plat::Transaction t(b);
            b.executerModif(QStringLiteral("DELETE FROM operations WHERE no_piece = 'Y0104001'"));
            QSqlQuery q(b.sql());
            q.prepare(QStringLiteral(
                "INSERT INTO operations (no_piece, societe, projet, type_operation, "
                "date_operation, "
                "temps_operation, tarif_operation, tarif_euro, mnt_operation, Mnt_Euro, "
                "texte_operation, lettrage) VALUES ('Y0104001', 'ALPHA', 'PA', 'HON', "
                "'2001-04-10', "
                "2, 350, 53.36, 700, 106.72, ?, '')"));
            for (int i = 0; i < nbLignes; ++i) {
                q.addBindValue(QStringLiteral("Ligne %1").arg(i));
                q.exec();
            }
            t.valider();
        });
        int charges = 0;
        const double chargeEtSauve = mesurer(11, [&] {
            const QList<facturation::LignePiece> l = e.lignes(piece.noPiece, piece.societe);
            charges = int(l.size());
            e.enregistrerLignes(piece, l, {}, true);
        });
        out << QStringLiteral("un passage écrivant %1 lignes : %2 ms").arg(nbLignes).arg(ecriture)
            << Qt::endl;
        out << QStringLiteral(
                   "pièce de %1 lignes chargée et enregistrée : %2 ms, soit %3 × le passage")
                   .arg(charges)
                   .arg(chargeEtSauve)
                   .arg(chargeEtSauve / ecriture, 0, 'f', 2)
            << Qt::endl;

        // The client's unmatched time and disbursements among years of time rows.
        const int nbTemps = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 500000;
        {
            plat::Transaction t(b);
            QSqlQuery q(b.sql());
            q.prepare(QStringLiteral("INSERT INTO projets (projet, donneur) VALUES (?, ?)"));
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
            tires =
                int(facturation::tempsNonLettres(b, QStringLiteral("DUPONT"), QStringLiteral(","))
                        .size() +
                    facturation::deboursNonLettres(b, QStringLiteral("DUPONT"), QStringLiteral(","))
                        .size());
        });
        out << QStringLiteral("un passage sur les %1 lignes de temps : %2 ms")
                   .arg(lus)
                   .arg(passeTemps)
            << Qt::endl;
        out << QStringLiteral(
                   "listes du client (%1 lignes non lettrées) : %2 ms, soit %3 × le passage")
                   .arg(tires)
                   .arg(listes)
                   .arg(listes / passeTemps, 0, 'f', 2)
            << Qt::endl;

        // A credit note of a piece of many lines.
        const int nbGeneres = argc > 5 ? QString::fromLocal8Bit(argv[5]).toInt() : 500;
        b.executerModif(
            QStringLiteral("INSERT INTO factures (no_piece, societe, donneur, date_piece) VALUES "
                           "('S0104001', 'ALPHA', 'DUPONT', '2001-04-10')"));
        QList<facturation::LignePiece> source = lignes.mid(0, 1);
        while (source.size() < nbGeneres)
            source << lignes.first();
        e.enregistrerLignes({QStringLiteral("S0104001"), QStringLiteral("ALPHA"),
                             QStringLiteral("DUPONT"), QDate(2001, 4, 10)},
                            source, {}, false);
        const double ecriture500 = mesurer(11, [&] {
            plat::Transaction t(b);
            b.executerModif(QStringLiteral(
                "INSERT INTO factures (no_piece, societe) VALUES ('Y0104001', 'ALPHA')"));
            QSqlQuery q(b.sql());
            q.prepare(QStringLiteral(
                "INSERT INTO operations (no_piece, societe, projet, type_operation, "
                "date_operation, "
                "temps_operation, tarif_operation, tarif_euro, mnt_operation, Mnt_Euro, "
                "texte_operation, lettrage) VALUES ('Y0104001', 'ALPHA', 'PA', 'HON', "
                "'2001-04-10', "
                "2, 350, 53.36, 700, 106.72, 'Ligne', '')"));
            for (int i = 0; i < nbGeneres; ++i)
                q.exec();
            // Measured, then undone: every run writes the same rows.
        });
        QString genere;
        const double generation = mesurer(11, [&] {
            plat::Transaction t(b);
            genere = facturation::GenerePiece(
                         b, {QStringLiteral("S0104001"), QStringLiteral("ALPHA"), true,
                             QStringLiteral("DUPONT"), QDate(2001, 4, 10), QStringLiteral("AVOI"),
                             QStringLiteral("SOLD"), QString()})
                         .value_or(QString());
        });
        out << QStringLiteral("un passage écrivant une pièce de %1 lignes : %2 ms")
                   .arg(nbGeneres)
                   .arg(ecriture500)
            << Qt::endl;
        out << QStringLiteral("avoir d'une pièce de %1 lignes (%2) : %3 ms, soit %4 × le passage")
                   .arg(nbGeneres)
                   .arg(genere)
                   .arg(generation)
                   .arg(generation / ecriture500, 0, 'f', 2)
            << Qt::endl;
    } catch (const plat::ErreurBase &e) {
        out << QStringLiteral("Erreur N°%1 %2").arg(e.numero()).arg(e.texte()) << Qt::endl;
        return 1;
    }
    return 0;
}

// Matching a large project: the window loads years of its time lines, every line is marked in
// one block with the invoice line that balances them, and the matching is saved.
//   bench_lettrage [lines] [folder]   (default 5000 time lines, a temporary folder)
// Runs on the offscreen platform unless another one is asked for.
#include "entry/flettrag.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "bench/basebench.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Fills one transaction with 2 x lignes time lines, alternating between P1 and P2, plus a single
// invoice on P1. Each time line is worth 100, so the invoice of 100 x lignes balances P1's lines
// exactly: with 5000 lines, 500000 on both sides. Changing the price in the prepared INSERT means
// changing the invoice amounts too.
void remplir(const plat::Base &b, int lignes)
{
    plat::Transaction t(b);
    b.executerModif(
        QStringLiteral("INSERT INTO societes (societe, raison_soc) VALUES ('ALPHA', 'Alpha')"));
    b.executerModif(
        QStringLiteral("INSERT INTO donneurs (donneur, societe) VALUES ('CLI', 'ALPHA')"));
    b.executerModif(QStringLiteral(
        "INSERT INTO projets (projet, donneur, intitule) VALUES ('P1', 'CLI', 'Grand projet'), "
        "('P2', 'CLI', 'Autre projet')"));
    b.executerModif(
        QStringLiteral("INSERT INTO typop (type_operation, libelle_typop, \"code_pièce\", ajoute) "
                       "VALUES ('FAC', 'Facture', -1, 0)"));
    QSqlQuery q(b.sql());
    q.prepare(QStringLiteral(
        "INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, temps_travail, "
        "tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage) "
        "VALUES ('DUP', ?, ?, 'CLI', 'DIVERS', 1, 100, 15.24, 100, 15.24, NULL)"));
    // The date moves on every four rows, so P1 gets two lines a day. With 5000 lines the 10000
    // rows cover 2500 days and end on 2026-11-04, before the invoice of 2026-12-01.
    const QDate debut(2020, 1, 1);
    // As many lines of another project around them, so the project's rows are found by index.
    for (int i = 0; i < 2 * lignes; ++i) {
        q.addBindValue(debut.addDays(i / 4).toString(Qt::ISODate));
        q.addBindValue(i % 2 == 0 ? QStringLiteral("P1") : QStringLiteral("P2"));
        q.exec();
    }
    b.executerModif(
        QStringLiteral(
            "INSERT INTO operations (no_piece, societe, projet, type_operation, date_operation, "
            "mnt_operation, Mnt_Euro, texte_operation) "
            "VALUES ('F001', 'ALPHA', 'P1', 'FAC', '2026-12-01', ?, ?, 'Facture')"),
        {100.0 * lignes, 15.24 * lignes});
    t.valider();
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, since Qt picks its platform plugin there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int lignes = argumentEntier(argc, argv, 1, 5000);
    const DossierBench lieu(argc, argv, 2);
    const QString &dossier = lieu.chemin();
    const QString fichier = nouvelleBase(dossier, QStringLiteral("bench-lettrage.db"), out);
    if (fichier.isEmpty())
        return 1;
    // Declared before the window so that it is there for every click; the texts it holds are
    // printed after the last timing.
    plat::EnregistreurMessages messages;
    try {
        const plat::Base b = plat::Base::ouvrir(fichier, QString());
        remplir(b, lignes);
        etat().BaseNom = fichier;
        etat().SepDate = QStringLiteral("/");
        etat().SepDecimal = QStringLiteral(",");
        etat().Monnaie = QStringLiteral("FRANC");

        flettrag f;
        // The window lives on the stack, so Qt must not delete it when it closes.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.charger();
        f.show();
        f.Box1->setCurrentIndex(f.Box1->findText(QStringLiteral("P1")));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit f.Box1->activated(f.Box1->currentIndex());
        // The count after the save looks for this same letter.
        f.Texte2->setText(QStringLiteral("A"));

        QElapsedTimer c;
        c.start();
        f.Cde_Val->click();
        const qint64 chargement = c.elapsed();
        out << QStringLiteral("%1 lignes de temps et 1 ligne de facture chargées : %2 ms")
                   .arg(f.nbLignes(lettrage::Sorte::Temps))
                   .arg(chargement)
            << Qt::endl;

        c.restart();
        // Selects column 0 from row 2 to the last row in one block, then the single invoice row of
        // Grid3. The selection signal is emitted by hand after each, and both are inside the
        // timing.
        f.Grid1->selectionner(2, 0, f.Grid1->Rows() - 1, 0);
        emit f.Grid1->selectionUtilisateur();
        f.Grid3->selectionner(2, 0, 2, 0);
        emit f.Grid3->selectionUtilisateur();
        out << QStringLiteral("toutes les lignes pointées en un bloc : %1 ms (solde %2)")
                   .arg(c.elapsed())
                   .arg(f.sld->text())
            << Qt::endl;

        c.restart();
        f.Cde_Maj->click();
        // Read before the count below, so that the query is not part of the save time.
        const qint64 sauvegarde = c.elapsed();
        // Every time line was inserted with a NULL lettrage, so this counts what the click saved:
        // 5000 for a full matching of the default size, P2's lines staying out.
        const int lettrees =
            b.valeur(QStringLiteral("SELECT count(*) FROM travailler WHERE lettrage = 'A'"))
                .toInt();
        out << QStringLiteral("lettrage enregistré (%1 lignes lettrées) : %2 ms")
                   .arg(lettrees)
                   .arg(sauvegarde)
            << Qt::endl;
        for (const QString &m : messages.textes())
            out << QStringLiteral("message : ") << m << Qt::endl;
    } catch (const plat::ErreurBase &e) {
        out << QStringLiteral("Erreur N°%1 %2").arg(e.numero()).arg(e.texte()) << Qt::endl;
        return 1;
    }
    return 0;
}

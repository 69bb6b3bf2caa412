/*
 * Parses a whole exchange file into good and refused lines, then writes the good ones in one
 * transaction. Each is an update or an insert, chosen from a set of the keys read from the table
 * just before. No transaction opens until the file has been parsed and has given at least one good
 * line. Counts, refusals and the reading error travel in a BilanImport, which texteBilan turns
 * into the user's text. importerEchange wraps this for the menu: it checks the configuration, asks
 * for the file, shows the progress and reports the outcome.
 */
#include "timesheet/importechanges.h"
#include "timesheet/parametresrapport.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/files/fichiers.h"
#include "platform/ui/dialoguefichier.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/progression.h"
#include "platform/values/texte.h"
#include <QSet>
#include <QSqlQuery>
#include <optional>

namespace {

struct LigneLue
{
    int numero;
    // One value per column, in the order of ColonnesEchange, so the indexes kept in Ordres can
    // pick from it.
    QVariantList valeurs;
};

// The statements of one table: update by key and add (a table made only of its key has nothing
// to update).
struct Ordres
{
    // Column positions, split between key and other columns. The update binds `autres` first, then
    // `cles`, matching the order of its marks.
    QList<int> cles, autres;
    QString miseAJour, ajout;
};

Ordres ordres(const QString &table, const ColonnesEchange &c)
{
    Ordres o;
    QStringList affectations, conditions, noms, marques;
    // With columns A (key), B and C, quoting aside, the update reads SET B = ?, C = ? WHERE A = ?,
    // and the insert takes A, B, C.
    for (int i = 0; i < c.noms.size(); ++i) {
        const QString n = plat::Base::citer(c.noms[i]);
        noms << n;
        marques << QStringLiteral("?");
        if (c.cles[i]) {
            o.cles << i;
            conditions << n + QStringLiteral(" = ?");
        } else {
            o.autres << i;
            affectations << n + QStringLiteral(" = ?");
        }
    }
    const QString t = plat::Base::citer(table);
    // At least one key column is required: without one the update would end on a bare WHERE.
    const QString ou = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!affectations.isEmpty())
        o.miseAJour = QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") +
                      affectations.join(QStringLiteral(", ")) + ou;
    o.ajout = QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") +
              noms.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
              marques.join(QStringLiteral(", ")) + QLatin1Char(')');
    return o;
}

} // namespace

BilanImport importerFichierEchange(const plat::Base &base, FichierEchange f, const QString &chemin,
                                   const SeparateursEchange &s,
                                   const std::function<void(qint64, qint64)> &progression)
{
    BilanImport b;
    const std::optional<QStringList> lignes = plat::lireLignes(chemin, &b.erreur);
    if (!lignes)
        return b;
    // Set before the parsing, so a readable file whose lines are all refused is reported through
    // its refusals and not as a reading failure.
    b.lu = true;
    const TableEchange t = tableEchange(f);
    const QString table = base.nomTable(t.table);
    const ColonnesEchange colonnes = colonnesEchange(base, t.table, t.cles);
    QList<LigneLue> bonnes;
    for (int i = 0; i < lignes->size(); ++i) {
        if (plat::Trim(lignes->at(i)).isEmpty())
            continue; // a blank line holds no row
        const LectureLigneEchange l = lireLigneEchange(lignes->at(i), colonnes, s);
        if (l.valeurs)
            bonnes.append({i + 1, *l.valeurs});
        else
            b.refus.ajouter(i + 1, l.raison);
    }
    if (bonnes.isEmpty())
        return b;

    const Ordres o = ordres(table, colonnes);
    // The keys already in the copy, as the database compares them (codes without regard to case).
    auto texteCle = [&o](const QVariantList &valeurs) {
        QStringList c;
        // The tab keeps the parts of a compound key apart: "AB" with "C" must not equal "A" with
        // "BC".
        for (int i : o.cles)
            c << valeurs[i].toString().toUpper();
        return c.join(QLatin1Char('\t'));
    };
    plat::Transaction tr(base);
    QSet<QString> presentes;
    {
        QStringList noms;
        for (int i : o.cles)
            noms << plat::Base::citer(colonnes.noms[i]);
        // The query lives only in this block, so it is finished before the writes begin.
        QSqlQuery q = base.executer(QStringLiteral("SELECT ") + noms.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM ") + plat::Base::citer(table));
        while (q.next()) {
            // The row is rebuilt at full width with only its key columns filled, because texteCle
            // looks values up by column position.
            QVariantList v(colonnes.noms.size());
            for (int k = 0; k < o.cles.size(); ++k)
                v[o.cles[k]] = q.value(k);
            presentes.insert(texteCle(v));
        }
    }
    // Left empty for a table made only of its key, so that no empty statement is prepared.
    std::optional<plat::Instruction> miseAJourPreparee;
    if (!o.miseAJour.isEmpty())
        miseAJourPreparee.emplace(base, o.miseAJour);
    plat::Instruction ajout(base, o.ajout);
    qint64 n = 0;
    for (const LigneLue &l : std::as_const(bonnes)) {
        const QString cle = texteCle(l.valeurs);
        // When the table has only key columns, a known key runs no statement and still counts as
        // an update.
        bool miseAJour = presentes.contains(cle);
        if (miseAJour && miseAJourPreparee) {
            QVariantList v;
            for (int i : o.autres)
                v << l.valeurs[i];
            for (int i : o.cles)
                v << l.valeurs[i];
            // The engine may tell two codes apart that differ by an accented letter's case.
            miseAJour = miseAJourPreparee->executer(v) > 0;
        }
        // An update that reached no row falls through to the insert. For instance "é" and "É" give
        // the same key in the set, but if the engine finds no match the line is added as a row of
        // its own.
        if (miseAJour) {
            ++b.misesAJour;
        } else {
            ajout.executer(l.valeurs);
            // A later line with the same key then updates the row just added: two such lines count
            // as one added and one updated, and the last one's values stay.
            presentes.insert(cle);
            ++b.ajoutees;
        }
        if (progression)
            progression(++n, bonnes.size());
    }
    // Reached only when every statement has run; an exception on the way skips it.
    tr.valider();
    return b;
}

QString texteBilan(const BilanImport &b)
{
    const int n = b.importees();
    // With 3 added and 1 updated this gives "4 lignes importées (3 ajoutées, 1 mise à jour)." Zero
    // takes the singular, as French requires.
    QString t =
        n == 0 ? QStringLiteral("Aucune ligne importée.")
               : QStringLiteral("%1 %2 (%3 %4, %5 %6).")
                     .arg(n)
                     .arg(n > 1 ? QStringLiteral("lignes importées")
                                : QStringLiteral("ligne importée"))
                     .arg(b.ajoutees)
                     .arg(b.ajoutees > 1 ? QStringLiteral("ajoutées") : QStringLiteral("ajoutée"))
                     .arg(b.misesAJour)
                     .arg(b.misesAJour > 1 ? QStringLiteral("mises à jour")
                                           : QStringLiteral("mise à jour"));
    // Added even when nothing was imported, so the reasons are still told.
    if (!b.refus.vide())
        t += QStringLiteral("\n%1 %2 :\n")
                 .arg(b.refus.nombre())
                 .arg(b.refus.nombre() > 1 ? QStringLiteral("lignes refusées")
                                           : QStringLiteral("ligne refusée")) +
             b.refus.texte();
    return t;
}

void importerEchange(QWidget *parent, FichierEchange f)
{
    const DescriptionEchange d = descriptionEchange(f, SensEchange::Import);
    if (basesDifferentes()) {
        plat::MsgBox(
            QStringLiteral(
                "Importation impossible : les données de base sont lues dans la base principale."),
            plat::vbExclamation, d.titre);
        return;
    }
    const QString chemin = plat::choisirFichier(parent, false, d.titre, d.filtre, d.extension);
    // A cancelled dialog ends the command silently, before the wait cursor is set.
    if (chemin.isEmpty())
        return;
    CurseurAttente();
    BilanImport b;
    try {
        const Etat &e = etat();
        const plat::Base base = plat::Base::ouvrir(e.BasePrincipale, e.ConnectPrincipale);
        // Created on the first progress call, since the number of good lines is known only after
        // the parsing; a file without any shows no progress window. It is destroyed with the try
        // block, before any message box opens.
        std::optional<plat::Progression> p;
        b = importerFichierEchange(base, f, chemin, separateursWindows(),
                                   [&](qint64 n, qint64 total) {
                                       if (!p)
                                           p.emplace(parent, d.titre, total);
                                       p->avancer(n);
                                   });
        plat::libererVerrous();
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Aucune ligne n'a été importée.\nErreur N°%1\n%2")
                         .arg(err.numero())
                         .arg(err.texte()),
                     plat::vbCritical, d.titre);
        return;
    }
    CurseurNormal();
    if (!b.lu) {
        plat::MsgBox(QStringLiteral("Le fichier n'a pas été lu.\n") + b.erreur, plat::vbCritical,
                     d.titre);
        return;
    }
    // A single refused line is enough for the warning icon, even if all the others were imported.
    plat::MsgBox(texteBilan(b), b.refus.vide() ? plat::vbInformation : plat::vbExclamation,
                 d.titre);
}

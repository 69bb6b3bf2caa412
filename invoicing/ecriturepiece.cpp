/*
 * Keeps the three tables of a piece in step: factures for the header, operations for the lines,
 * projets for the closings. Creation writes header then lines; a save replaces the lines, updates
 * the totals and then settles the projects; deletion removes lines, reopens projects and drops the
 * header last. These methods commit through valider() as their last database step, so an exception
 * or early return leaves before the commit. Some of them call one another, so transactions nest.
 */
#include "invoicing/ecriturepiece.h"
#include "invoicing/numeropiece.h"
#include "platform/values/dates.h"
#include "platform/values/texte.h"
#include <QSqlQuery>

namespace facturation {

using plat::Currency;

// An open project carries a real, far-off date instead of Null. ClotureProjets replaces it with
// the piece date and reouvrirProjets puts it back.
QDate dateProjetOuvert()
{
    return QDate(2999, 12, 31);
}

namespace {

QVariant monnaie(const Currency &c)
{
    return c.toVariant();
}

// Null is read as a null string, and ecrireLignes writes a null string as an empty one, so a Null
// lettrage does not survive a load and save.
QString lettrageLu(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QList<LignePiece> EcriturePiece::lignes(const QString &noPiece, const QString &societe) const
{
    QList<LignePiece> r;
    QSqlQuery q = m_base.executer(
        QStringLiteral(
            "SELECT projet, type_operation, temps_operation, tarif_operation, tarif_euro, "
            "mnt_operation, Mnt_Euro, texte_operation, lettrage FROM operations "
            "WHERE no_piece = ? AND societe = ?") +
            plat::Base::ordreEcriture(),
        {plat::RTrim(noPiece), plat::RTrim(societe)});
    // Values are read by position, 0 to 8, so a change to the SELECT list must be carried over
    // here.
    while (q.next()) {
        LignePiece l;
        l.projet = q.value(0).toString();
        l.typeOperation = q.value(1).toString();
        l.temps = Currency::fromVariant(q.value(2));
        l.tarif = Currency::fromVariant(q.value(3));
        l.tarifEuro = Currency::fromVariant(q.value(4));
        l.montant = Currency::fromVariant(q.value(5));
        l.montantEuro = Currency::fromVariant(q.value(6));
        l.texte = q.value(7).toString();
        l.lettrage = lettrageLu(q.value(8));
        r << l;
    }
    return r;
}

// Only adds rows and opens no transaction. Its callers hold one, which lets a failure in a later
// group undo the earlier groups. An empty list runs no statement.
void EcriturePiece::ecrireLignes(const ClePiece &piece, const QList<LignePiece> &lignes)
{
    // Rows go by groups of twenty in one statement each: a piece of hundreds of lines is not
    // hundreds of statements, and a group stays small enough to bind quickly.
    static const QString colonnes = QStringLiteral(
        "INSERT INTO operations (no_piece, societe, projet, type_operation, date_operation, "
        "temps_operation, "
        "tarif_operation, tarif_euro, mnt_operation, Mnt_Euro, texte_operation, lettrage) VALUES ");
    static const QString marques = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    constexpr int parGroupe = 20;
    const QString numero = plat::RTrim(piece.noPiece);
    const QString societe = plat::RTrim(piece.societe);
    const QString date = plat::dateIso(piece.date);
    // With 45 lines, debut takes 0, 20 and 40, and n is 20, 20 and 5; the last statement then has
    // 5 groups of marks and 60 values.
    for (qsizetype debut = 0; debut < lignes.size(); debut += parGroupe) {
        const qsizetype n = std::min<qsizetype>(parGroupe, lignes.size() - debut);
        QVariantList valeurs;
        valeurs.reserve(n * 12);
        for (qsizetype i = debut; i < debut + n; ++i) {
            const LignePiece &l = lignes.at(i);
            // These twelve values follow the column order of colonnes, and marques holds as many
            // marks; the three must change together, along with the 12 in reserve. The text is cut
            // to 30 characters.
            valeurs << numero << societe << plat::Trim(l.projet) << plat::Trim(l.typeOperation)
                    << date << l.temps.toDouble() << monnaie(l.tarif) << monnaie(l.tarifEuro)
                    << monnaie(l.montant) << monnaie(l.montantEuro) << plat::Left(l.texte, 30)
                    << (l.lettrage.isNull() ? QStringLiteral("") : l.lettrage);
        }
        m_base.executerModif(colonnes + QStringList(n, marques).join(QStringLiteral(", ")),
                             valeurs);
    }
}

void EcriturePiece::enregistrerLignes(const ClePiece &piece, const QList<LignePiece> &lignes,
                                      const Totaux &t, bool derniere)
{
    plat::Transaction tr(m_base);
    // The old lines go first, or the new ones would be added to them. The caller must therefore
    // pass the full list, as a line left out is lost.
    m_base.executerModif(
        QStringLiteral("DELETE FROM operations WHERE no_piece = ? AND societe = ?"),
        {plat::RTrim(piece.noPiece), plat::RTrim(piece.societe)});
    ecrireLignes(piece, lignes);
    QStringList projets;
    for (const LignePiece &l : lignes)
        projets << plat::Trim(l.projet);
    // The header is found by number alone, whereas the lines need number and company. The flag is
    // stored as -1 for yes and 0 for no.
    m_base.executerModif(
        QStringLiteral(
            "UPDATE factures SET HT_honoraires = ?, HT_debours = ?, TVA = ?, TTC = ?, "
            "HT_Euro_Hono = ?, HT_Euro_Debours = ?, TVA_Euro = ?, TTC_Euro = ?, derniere = ? "
            "WHERE no_piece = ?"),
        {monnaie(t.htHonoraires), monnaie(t.htDebours), monnaie(t.tva), monnaie(t.ttc),
         monnaie(t.htHonorairesEuro), monnaie(t.htDeboursEuro), monnaie(t.tvaEuro),
         monnaie(t.ttcEuro), derniere ? -1 : 0, plat::RTrim(piece.noPiece)});
    ClotureProjets(piece, projets, derniere);
    tr.valider();
}

// Touches operations only: the header's date_piece and the closing date of any project keep their
// values.
int EcriturePiece::reporterDate(const ClePiece &piece, const QDate &nouvelleDate)
{
    return m_base.executerModif(
        QStringLiteral(
            "UPDATE operations SET date_operation = ? WHERE no_piece = ? AND societe = ?"),
        {plat::dateIso(nouvelleDate), plat::RTrim(piece.noPiece), plat::RTrim(piece.societe)});
}

// Matches on client and closing piece together, so projects closed by another piece stay closed.
// The blank statut differs from 'Clos', which lets ClotureProjets close the project again.
void EcriturePiece::reouvrirProjets(const ClePiece &piece)
{
    m_base.executerModif(
        QStringLiteral("UPDATE projets SET statut = ' ', derniere_piece = ' ', cloture = ? "
                       "WHERE donneur = ? AND derniere_piece = ?"),
        {plat::dateIso(dateProjetOuvert()), plat::Trim(piece.donneur), plat::RTrim(piece.noPiece)});
}

void EcriturePiece::ClotureProjets(const ClePiece &piece, const QStringList &projets, bool derniere)
{
    plat::Transaction tr(m_base);
    // Reopening comes first so that a second save starts afresh. If the piece had closed A and B
    // and now holds only A, both reopen and A alone is closed again, with the current piece date.
    // Without this step A would still be 'Clos', and the update below would skip it.
    reouvrirProjets(piece);
    if (derniere) {
        QStringList tries = projets;
        // Lines without a project are dropped and repeats merged: "P2", "", "P1", "P2" gives one
        // update for P1 and one for P2.
        tries.removeAll(QString());
        tries.sort(Qt::CaseInsensitive);
        tries.removeDuplicates();
        for (const QString &p : tries) {
            // Open ("Clos" is the only closed value) and not a project any client may use.
            m_base.executerModif(
                QStringLiteral(
                    "UPDATE projets SET statut = 'Clos', derniere_piece = ?, cloture = ? "
                    "WHERE projet = ? AND (statut IS NULL OR statut <> 'Clos') "
                    "AND (donneur IS NULL OR trim(donneur) <> 'DIVERS')"),
                {plat::RTrim(piece.noPiece), plat::dateIso(piece.date), p});
        }
    }
    tr.valider();
}

// The query yields 1 as soon as one matched line exists, so a null result means there is none.
bool EcriturePiece::aLignesLettrees(const QString &noPiece, const QString &societe) const
{
    return !m_base
                .valeur(
                    QStringLiteral("SELECT 1 FROM operations WHERE no_piece = ? AND societe = ? "
                                   "AND lettrage IS NOT NULL AND trim(lettrage) <> '' LIMIT 1"),
                    {plat::RTrim(noPiece), plat::RTrim(societe)})
                .isNull();
}

// The key needs its client as well as number and company; with a wrong donneur the lines would go
// but the projects would stay closed.
void EcriturePiece::supprimerLignesEtProjets(const ClePiece &piece)
{
    plat::Transaction tr(m_base);
    m_base.executerModif(
        QStringLiteral("DELETE FROM operations WHERE no_piece = ? AND societe = ?"),
        {plat::RTrim(piece.noPiece), plat::RTrim(piece.societe)});
    reouvrirProjets(piece);
    tr.valider();
}

void EcriturePiece::supprimer(const ClePiece &piece)
{
    plat::Transaction tr(m_base);
    // This call opens its own transaction inside the present one; the header is deleted after it
    // and before the outer commit.
    supprimerLignesEtProjets(piece);
    m_base.executerModif(QStringLiteral("DELETE FROM factures WHERE no_piece = ?"),
                         {plat::RTrim(piece.noPiece)});
    tr.valider();
}

// The header map is taken by value, so a number added to it does not reach the caller's map. No
// project is closed here; that takes a call to ClotureProjets.
std::optional<QString> EcriturePiece::creer(QVariantMap entete, const QList<LignePiece> &lignes,
                                            const std::optional<QDate> &dateNumero)
{
    plat::Transaction tr(m_base);
    ClePiece piece;
    piece.societe = entete.value(QStringLiteral("societe")).toString();
    piece.donneur = entete.value(QStringLiteral("donneur")).toString();
    piece.date =
        plat::lireDateIso(entete.value(QStringLiteral("date_piece")).toString()).value_or(QDate());
    // A number found here replaces any no_piece already in the map. Returning without one skips
    // valider(), before anything has been inserted.
    if (dateNumero) {
        const auto n = prochainNumero(m_base, piece.societe, *dateNumero);
        if (!n)
            return std::nullopt;
        entete.insert(QStringLiteral("no_piece"), *n);
    }
    piece.noPiece = entete.value(QStringLiteral("no_piece")).toString();
    QStringList colonnes;
    QStringList marques;
    QVariantList valeurs;
    // The three lists grow together, which keeps each quoted column name, mark and value at the
    // same position. Every key of the map must be a column of factures.
    for (auto it = entete.cbegin(); it != entete.cend(); ++it) {
        colonnes << plat::Base::citer(it.key());
        marques << QStringLiteral("?");
        valeurs << it.value();
    }
    m_base.executerModif(QStringLiteral("INSERT INTO factures (") +
                             colonnes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                             marques.join(QStringLiteral(", ")) + QStringLiteral(")"),
                         valeurs);
    ecrireLignes(piece, lignes);
    tr.valider();
    return piece.noPiece;
}

} // namespace facturation

/*
 * Formats a client's unmatched time and disbursement rows for display, composes the text of a
 * line, and builds a credit note or a copy from an existing piece. The two listing functions share
 * one SQL ending that joins, filters and orders their rows. GenerePiece reads the source header
 * into a map, overrides the fields that differ for the new piece, retypes the lines and hands
 * everything to the piece writer. It only reads the database itself; the writing is left to that
 * last call.
 */
#include "invoicing/generation.h"
#include "invoicing/ecriturepiece.h"
#include "platform/values/currency.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

namespace facturation {

using plat::Currency;

// Without a name, the fixed width of 10 puts the individual's code at the twelfth character: Temps
// and DUP give Temps, six spaces, then DUP. The cut to 30 comes after the parts are joined, so a
// long name loses its end, and a code has 19 characters left.
QString texteLigneTiree(const QString &nature, const QString &prenom, const QString &nom,
                        const QString &individu)
{
    QString t;
    if (plat::Trim(nom).isEmpty())
        t = plat::texteFixe(nature, 10) + QStringLiteral(" ") + plat::Trim(individu);
    else if (plat::Trim(prenom).isEmpty())
        t = plat::Trim(nature) + QStringLiteral(" ") + plat::Trim(nom);
    else
        t = plat::Trim(nature) + QStringLiteral(" ") + plat::Trim(prenom) + QStringLiteral(" ") +
            plat::Trim(nom);
    return plat::Left(t, 30);
}

namespace {

QString cellule(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A date that cannot be read is shown as stored instead of being dropped.
QString dateTexte(const QVariant &v)
{
    if (v.isNull())
        return QString();
    const auto d = plat::lireDateIso(v.toString());
    return d ? plat::dateCourte(*d) : v.toString();
}

QString tarif(const QVariant &v, const QString &sep)
{
    return v.isNull() ? QString()
                      : plat::Format(Currency::fromVariant(v), QStringLiteral("#,##0.00"), sep);
}

QString montant(const QVariant &v, const QString &sep)
{
    return v.isNull() ? QString()
                      : plat::Trim(plat::Format(Currency::fromVariant(v), plat::MotifMontant, sep));
}

QString temps(const QVariant &v, const QString &sep)
{
    return v.isNull() ? QString() : plat::texteNombre(Currency::fromVariant(v), sep);
}

// The client's projects, in the database's order, joined to the rows of one table.
const QString ProjetsDuClient = QStringLiteral(
    " JOIN projets p ON p.projet = r.projet WHERE p.donneur = ? AND trim(p.donneur) <> 'DIVERS' "
    "AND (r.lettrage IS NULL OR trim(r.lettrage) = '') ORDER BY p.rowid, r.rowid");

// Called after each row is appended, so n starts at 1: 1200 rows report 500 and 1000, and the
// final count is not reported. An empty callback is accepted.
void signaler(const std::function<void(int)> &progression, int n)
{
    if (progression && n % 500 == 0)
        progression(n);
}

} // namespace

// The shared SQL ending refers to the table as r and holds one placeholder, the client, so the
// query must keep that alias and bind that single value. The cells follow the order of the
// selected columns; changing one means changing the other.
QList<QStringList> tempsNonLettres(const plat::Base &base, const QString &donneur,
                                   const QString &sep, const std::function<void(int)> &progression)
{
    QList<QStringList> r;
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT r.projet, r.date_travail, r.temps_travail, r.tarif_travail, r.tarif_euro, "
            "r.montant_travail, r.Mnt_Euro, r.individu FROM travailler r") +
            ProjetsDuClient,
        {plat::Trim(donneur)});
    while (q.next()) {
        r << QStringList{cellule(q.value(0)),      dateTexte(q.value(1)),
                         temps(q.value(2), sep),   tarif(q.value(3), sep),
                         tarif(q.value(4), sep),   montant(q.value(5), sep),
                         montant(q.value(6), sep), plat::Trim(cellule(q.value(7)))};
        signaler(progression, int(r.size()));
    }
    return r;
}

// The LEFT JOIN keeps a disbursement whose expense type has no entry in typfrais, with an empty
// label. It has to stand before the shared ending, which brings the WHERE and ORDER BY clauses.
QList<QStringList> deboursNonLettres(const plat::Base &base, const QString &donneur,
                                     const QString &sep,
                                     const std::function<void(int)> &progression)
{
    QList<QStringList> r;
    QSqlQuery q = base.executer(
        QStringLiteral(
            "SELECT r.projet, r.date_debours, r.type_de_frais, f.libelle_frais, r.montant_debours, "
            "r.debours_euro, r.no_document, r.sous_traitant, r.individu FROM debourser r "
            "LEFT JOIN typfrais f ON f.type_de_frais = r.type_de_frais") +
            ProjetsDuClient,
        {plat::Trim(donneur)});
    while (q.next()) {
        r << QStringList{
            cellule(q.value(0)), dateTexte(q.value(1)),    cellule(q.value(2)),
            cellule(q.value(3)), montant(q.value(4), sep), montant(q.value(5), sep),
            cellule(q.value(6)), cellule(q.value(7)),      plat::Trim(cellule(q.value(8)))};
        signaler(progression, int(r.size()));
    }
    return r;
}

std::optional<QString> GenerePiece(const plat::Base &base, const DemandeGeneration &d)
{
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT * FROM factures WHERE no_piece = ? AND societe = ?"),
                      {plat::RTrim(d.noPiece), plat::Trim(d.societe)});
    // The source must match on both number and company. Leaving here changes nothing, since only a
    // query has run.
    if (!q.next())
        return std::nullopt;
    const QSqlRecord source = q.record();
    QVariantMap entete;
    // Columns are copied by name, so the new header takes over whatever is not overridden below.
    // The number is left out because the new piece receives its own. This loop must run first: the
    // later inserts replace the copied values.
    for (int i = 0; i < source.count(); ++i)
        if (source.fieldName(i).compare(QLatin1String("no_piece"), Qt::CaseInsensitive) != 0)
            entete.insert(source.fieldName(i), source.value(i));
    const QString aujourdhui = plat::dateIso(d.aujourdhui);
    // A credit note keeps the client and address copied from the source, cites the source in
    // ligne5 and falls due the same day.
    if (d.avoir) {
        const auto date = plat::lireDateIso(source.value(QStringLiteral("date_piece")).toString());
        entete.insert(QStringLiteral("type_piece"), QStringLiteral("Avoir"));
        entete.insert(QStringLiteral("ligne5"),
                      QStringLiteral("Remboursement de la facture ") + plat::RTrim(d.noPiece) +
                          QStringLiteral(" du ") + (date ? plat::dateCourte(*date) : QString()));
        entete.insert(QStringLiteral("date_echeance"), aujourdhui);
    } else {
        const QString client = plat::Trim(d.donneur);
        QSqlQuery c =
            base.executer(QStringLiteral("SELECT * FROM donneurs WHERE donneur = ?"), {client});
        // Today stays the due date when the client is not found or its payment days cannot be
        // read. Otherwise calendar days are added: 15 January 2001 with 30 days gives 14 February
        // 2001.
        QDate echeance = d.aujourdhui;
        if (c.next()) {
            if (const auto jours =
                    plat::lireEntier32(c.value(QStringLiteral("jours_paiement")).toString()))
                echeance = echeance.addDays(*jours);
            // A copy for another client is addressed to that client.
            if (client.compare(plat::Trim(source.value(QStringLiteral("donneur")).toString()),
                               Qt::CaseInsensitive) != 0) {
                // For the same client this block is skipped, so the copy keeps the address and
                // ligne5 of the source piece, even if the client's record has changed since.
                for (const char *col : {"raison_sociale", "adresse_1", "adresse_2", "code_postal",
                                        "ville", "cpt_client"})
                    entete.insert(QString::fromLatin1(col), c.value(QString::fromLatin1(col)));
                // Only a Null clause falls back to the one in the request; an empty text in the
                // client's record is kept.
                const QVariant clause = c.value(QStringLiteral("clause_paiement"));
                entete.insert(QStringLiteral("ligne5"),
                              clause.isNull() ? QVariant(d.clauseReglement) : clause);
            }
        }
        // Set whatever the source was, so a copy made from a credit note becomes an invoice.
        entete.insert(QStringLiteral("type_piece"), QStringLiteral("Facture"));
        entete.insert(QStringLiteral("donneur"), client);
        entete.insert(QStringLiteral("date_echeance"), plat::dateIso(echeance));
    }
    // Common to both kinds: the map still holds the source's date and flags, which must not pass
    // to the new piece.
    entete.insert(QStringLiteral("derniere"), 0);
    entete.insert(QStringLiteral("date_piece"), aujourdhui);
    entete.insert(QStringLiteral("interface"), 0);

    EcriturePiece e(base);
    QList<LignePiece> lignes = e.lignes(d.noPiece, d.societe);
    // Every line takes the one operation type of the request, whatever type it had, and loses its
    // matching mark. Its other values go to the writer as read.
    for (LignePiece &l : lignes) {
        l.typeOperation = d.avoir ? d.typeAvoir : d.typeSolde;
        l.lettrage = QStringLiteral("");
    }
    return e.creer(entete, lignes, d.aujourdhui);
}

} // namespace facturation

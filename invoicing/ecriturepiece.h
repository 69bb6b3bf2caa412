#pragma once
// The one writer of pieces: a piece is its factures header and its operations lines (rows
// bearing its number and company), and the projects its last invoice closed. Every write of
// more than one row runs in one transaction: a piece is written whole or not at all.
#include "invoicing/totauxpiece.h"
#include "platform/db/base.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace facturation {

// Which piece: its number and company name its lines, its client the projects it closes.
struct ClePiece
{
    QString noPiece;
    QString societe;
    QString donneur;
    QDate date; // piece date: the date of every line and of a closing
};

// One line as operations stores it.
struct LignePiece
{
    QString projet;
    QString typeOperation;
    plat::Currency temps, tarif, tarifEuro, montant, montantEuro;
    QString texte;
    QString lettrage; // as loaded, empty for a new line
};

// The date that stands for "still open" in projets.cloture.
QDate dateProjetOuvert();

class EcriturePiece
{
public:
    explicit EcriturePiece(const plat::Base &base) : m_base(base) {}

    // The lines of a piece, in the order written (rowid).
    QList<LignePiece> lignes(const QString &noPiece, const QString &societe) const;

    // The lines save, in one transaction: the piece's lines replaced by `lignes`, the header's
    // totals and last-invoice flag written, then the projects closed or reopened
    // (ClotureProjets). On an error nothing is changed and plat::ErreurBase is thrown.
    void enregistrerLignes(const ClePiece &piece, const QList<LignePiece> &lignes,
                           const Totaux &totaux, bool derniere);

    // The piece's lines moved to a new date (inside the caller's transaction). Rows changed.
    int reporterDate(const ClePiece &piece, const QDate &nouvelleDate);

    // The projects of the client closed by this piece reopened (statut and derniere_piece one
    // blank, cloture back to the open date); then, for a last invoice, each project of the
    // lines that is open and not of the client "DIVERS" closed: "Clos", the piece number and
    // the piece date. A project already closed keeps its closing.
    void ClotureProjets(const ClePiece &piece, const QStringList &projets, bool derniere);
    void reouvrirProjets(const ClePiece &piece);

    // Deletion in one transaction: lines, projects reopened, header.
    void supprimer(const ClePiece &piece);
    // The same without the header (the record window deletes its own row after it).
    void supprimerLignesEtProjets(const ClePiece &piece);

    // Whether a line of the piece is matched (its lettrage neither Null nor blank).
    bool aLignesLettrees(const QString &noPiece, const QString &societe) const;

    // A new piece, header and lines in one transaction. `entete` maps factures columns to
    // values (no_piece may be left out); when `dateNumero` is given the number is proposed
    // inside the transaction for the header's company and that date, so two writers never
    // take the same one. Returns the number written, nullopt (nothing written) when no number
    // can be given. Throws plat::ErreurBase on a database error (nothing written).
    std::optional<QString> creer(QVariantMap entete, const QList<LignePiece> &lignes,
                                 const std::optional<QDate> &dateNumero = std::nullopt);

private:
    void ecrireLignes(const ClePiece &piece, const QList<LignePiece> &lignes);
    plat::Base m_base;
};

} // namespace facturation

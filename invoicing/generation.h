#pragma once
// Pieces made from recorded work or from another piece: the client's unmatched time and
// disbursement rows offered to the lines window, the text of a line drawn from one of them, and
// the credit note or copy generated from a piece.
#include "platform/db/base.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace facturation {

// The text of a line drawn from a row of an individual: the nature (trimmed), his first name
// and name; without first name the nature and the name; without name (or individual unknown)
// the nature as its 10-character text and the individual's code. Cut to 30 characters.
QString texteLigneTiree(const QString &nature, const QString &prenom, const QString &nom,
                        const QString &individu);

// The unmatched rows (lettrage Null or blank) of the client's projects, whatever their status,
// "DIVERS" excluded, as the generation grids show them: time rows (project, date, time, rate F,
// rate EUR, amount F, amount EUR, individual) and disbursement rows (project, date, expense type,
// its label, amount F, amount EUR, document, subcontractor, individual). One query each, in the
// order of the projects then of the rows; `progression` is told every few hundred rows.
QList<QStringList> tempsNonLettres(const plat::Base &base, const QString &donneur,
                                   const QString &sepDecimal,
                                   const std::function<void(int lus)> &progression = {});
QList<QStringList> deboursNonLettres(const plat::Base &base, const QString &donneur,
                                     const QString &sepDecimal,
                                     const std::function<void(int lus)> &progression = {});

// GenerePiece: a credit note refunding a piece, or a copy of it for a client of its company.
struct DemandeGeneration
{
    QString noPiece;    // the source piece
    QString societe;    // its company
    bool avoir = false; // credit note; else a copy
    QString donneur;    // the copy's client (a credit note keeps the source's)
    QDate aujourdhui;
    QString typeAvoir; // operation types of the new lines: TypeAvoir, TypeSolde
    QString typeSolde;
    QString clauseReglement; // a copy's clause when its client has none
};
// Header and every line in one transaction, the number taken inside it; nullopt (nothing
// written) when no number can be given or the source is not found. Throws plat::ErreurBase.
std::optional<QString> GenerePiece(const plat::Base &base, const DemandeGeneration &d);

} // namespace facturation

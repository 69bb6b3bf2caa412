#pragma once
// The accounting export layouts: a piece, read into a plain value, turned into the lines the
// accounting package imports. No database and no widget here; interfacecompta.h reads the
// pieces and runs the export.
#include "platform/values/currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace exportcompta {

// The layout chosen by [Interface] Compta, upper-cased; any other name gives METEOR.
enum class Logiciel { Meteor, Ciel, CielDos, Sage, Microges };
Logiciel logicielDe(const QString &compta);

// The [Interface] keys, each as the window reads it at activation.
struct Reglages
{
    QString compta;  // upper-cased
    QString journal; // upper-cased
    QString fichier; // as read: a path
    QString tva;     // upper-cased
    QString treso;   // as read
    QString banque;  // as read
    // "512001" and "BQ" when blank.
    QString tresorerie() const;
    QString journalBanque() const;
};

// What every layout needs of its run.
struct Contexte
{
    Reglages reglages;
    QString sepDecimal = QStringLiteral(",");
    QDate jour; // the day of the run
};

// One line of a piece that gives an operation line (its amount is neither Null nor 0).
struct LignePiece
{
    QVariant projet; // operations.projet
    plat::Currency montant;
    QVariant texte;      // texte_operation; Null counts
    QString compte;      // account of the line
    QVariant analytique; // of the line's project
    QVariant produit;    // of the line's project
};

// A piece as the layouts read it.
struct Piece
{
    QString numero;                                  // 8 characters, blank-padded
    QVariant type;                                   // type_piece
    std::optional<plat::Currency> ttc, tva, acompte; // nullopt: Null
    std::optional<QDate> datePiece, dateEcheance;
    QVariant cptClient, donneur, raisonSociale;
    // Of the client row (Null when the client has no row).
    QVariant modePaiement, joursPaiement, codeRegroup;
    // The piece's first operations row, whatever its amount (SAGE).
    bool aDesOperations = false;
    QVariant projetPremiere, produitPremiere;
    QList<LignePiece> lignes;
};

// Whether a layout writes the piece: a type, a total that is neither Null nor 0; METEOR also
// wants "Facture" or "Avoir" (any other type would be written without amounts), SAGE at least
// one operations row (it would write nothing). A refused piece gets no line and stays unmarked.
bool pieceValide(const Piece &p, Logiciel l);

// The lines of one piece (without line ends). The CIEL layouts advance the run's movement
// number: by 1 for the piece, by 1 more before a down-payment pair.
QStringList ExportMeteor(const Piece &p, const Contexte &c);
QStringList ExportCiel(const Piece &p, const Contexte &c, int &mouvement);
QStringList ExportCielDos(const Piece &p, const Contexte &c, int &mouvement);
QStringList ExportSage(const Piece &p, const Contexte &c);
// The lines of a piece in the layout given (MICROGES has none).
QStringList exporterPiece(Logiciel l, const Piece &p, const Contexte &c, int &mouvement);

// The first comma replaced by a point.
QString VirguleEnPoint(const QString &texte);
// An exported text as the package reads it: a TAB, CR or LF becomes a blank and a character
// the Windows code page lacks becomes "?", so fixed widths count the bytes written.
QString texteExporte(const QString &texte);

} // namespace exportcompta

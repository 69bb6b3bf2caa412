#pragma once
// The pieces of a company as the windows that choose a piece list them, and the fields they
// show of the chosen one.
#include "platform/db/base.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The numbers of every piece of the company (trimmed code), invoices and credit notes, in
// descending text order without regard to case.
QStringList piecesDecroissantes(const plat::Base &b, const QString &societe);

// What the windows show of a piece (its factures row).
struct FichePiece
{
    QString numero, societe, donneur, type, cptClient;
    std::optional<QDate> date;
    bool soumis = false;     // subject to VAT
    bool interfacee = false; // exported to accounting
    QString tauxTva;         // as stored, plain print
};

// The piece of that number (trimmed), or none.
std::optional<FichePiece> lireFichePiece(const plat::Base &b, const QString &numero);

#pragma once
// The accounting export run over the main database: the pieces read, written in the chosen
// layout and marked exported, all or nothing.
#include "output/exportcompta.h"
#include "platform/db/base.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace exportcompta {

// Numbers of the pieces of a company never exported (interface 0 or Null), invoices and
// credit notes of any date, in ascending text order without regard to case.
QStringList piecesNonInterfacees(const plat::Base &b, const QString &societe);

// "Pièce " + number on 8 characters + " incorrecte !", a line feed, "Interface impossible".
QString messagePieceIncorrecte(const QString &numero);

struct Resultat
{
    bool ok = false;
    QStringList ecrites;  // pieces written and marked
    QStringList refusees; // pieces refused by the layout, left unmarked
    QString erreur;       // French text of the failure when !ok
};

// What the run needs besides the database.
struct Demande
{
    Contexte contexte;
    QString chemin;           // the export file, as a local path
    QString societe;          // trimmed company code (SAGE's head line)
    QStringList pieces;       // the numbers to export; written in ascending text order
    QString natureHonoraires; // Natures(0): the fee nature
    QString compteDebours;    // account of a non-fee line whose project has none
    // Called for each refused piece, as it is met (the window shows the message).
    std::function<void(const QString &numero)> refus;
    // Called after each piece: (done, total).
    std::function<void(int, int)> progression;
};

// What stops a run before anything is asked or written (a layout that does not exist, no
// file, a read-only file); "" when it may go on.
QString controlerDemande(const Demande &d);

// The run. Every piece is read and its lines written to a new file that replaces the former
// one only at the end; then, in one transaction, exactly the pieces written are marked. Any
// failure (file, database, a piece changed or exported meanwhile) leaves the former file as it
// was, no piece marked, and an explanation in Resultat::erreur. MICROGES is refused before
// anything is written.
Resultat interfacer(const plat::Base &b, const Demande &d);

} // namespace exportcompta

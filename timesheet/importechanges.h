#pragma once
// The imports of the exchange files into the timesheet database's copies of the master tables,
// when the program runs on its own. Each runs in one transaction: a row of the file whose key is
// not in the copy is added, one whose key is there replaces that row's values, and the copy's
// other rows (typed locally) are kept. A refused line is left out, told "Ligne n : reason", and
// the copy's row of its key stays as it was; a file without a good line changes nothing.
#include "commun/echanges.h"
#include "platform/db/base.h"
#include <QString>
#include <functional>

class QWidget;

struct BilanImport
{
    bool lu = false; // the file could be read
    QString erreur;  // why not, in French
    int ajoutees = 0;
    int misesAJour = 0;
    RefusLignes refus;
    int importees() const { return ajoutees + misesAJour; }
};

// Reads the file into the table of its kind in `base`. Throws plat::ErreurBase when the
// database fails (nothing is then written). progression(n, total) after each line.
BilanImport importerFichierEchange(const plat::Base &base, FichierEchange f, const QString &chemin,
                                   const SeparateursEchange &s = {},
                                   const std::function<void(qint64, qint64)> &progression = {});

// What the user is told at the end: the rows imported, then the refused lines.
QString texteBilan(const BilanImport &b);

// The command of the menus: the file asked for in the open dialog (titles and filters from the
// terms), imported into the copy, the outcome told. Only when both DBName are equal: otherwise
// the master tables are the main database's, which the timesheet program never fills.
void importerEchange(QWidget *parent, FichierEchange f);

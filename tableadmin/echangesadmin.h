#pragma once
// The administrator's runs on the files of the timesheet program: the four exchange files it
// imports, and the import of its time files into the time lines of the main database.
#include "commun/echanges.h"
#include "commun/regletarif.h"
#include "platform/db/base.h"
#include <QString>

class QWidget;

// "Exporter ...": the file asked for, the table written whole (a failure told, the former file
// kept).
void exporterEchange(QWidget *parent, FichierEchange f);

// "Importer Temps...": every line of the time file checked first, then all written in one
// transaction, or nothing. Returns the number of time lines added (-1 when nothing was).
int importerFichierTemps(QWidget *parent, const plat::Base &base, const QString &chemin);
void importerTemps(QWidget *parent);

#pragma once
// The administrator's runs on the files of the timesheet program: the four exchange files it
// imports, and the import of its time files into the time lines of the main database.
#include "platform/db/base.h"
#include "platform/values/currency.h"
#include <QString>
#include <optional>

class QWidget;

enum class FichierEchange { Individus, Projets, Taches, Associations };

// Table, extension, dialog title and filter of an exchange file, the terms applied.
struct DescriptionEchange
{
    QString table;
    QString extension;
    QString titre;
    QString filtre;
};
DescriptionEchange descriptionEchange(FichierEchange f);

// "Exporter ...": the file asked for, the table written whole (a failure told, the former file
// kept).
void exporterEchange(QWidget *parent, FichierEchange f);

// The rates of a time line: the individual-project pair when its franc rate is set, else the
// individual's usual pair; the amounts are time x rate in four decimals.
struct Valorisation
{
    plat::Currency tarif, tarifEuro, montant, montantEuro;
};
Valorisation valoriser(const plat::Currency &temps, const plat::Currency &usuel, const plat::Currency &usuelEuro,
                       const std::optional<plat::Currency> &tarifAffecte,
                       const std::optional<plat::Currency> &tarifAffecteEuro);

// "Importer Temps...": every line of the time file checked first, then all written in one
// transaction, or nothing. Returns the number of time lines added (-1 when nothing was).
int importerFichierTemps(QWidget *parent, const plat::Base &base, const QString &chemin);
void importerTemps(QWidget *parent);

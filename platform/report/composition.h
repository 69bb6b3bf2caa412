#pragma once
// Lays the records of a template out on pages of the text grid.
#include "platform/db/base.h"
#include "platform/report/edition.h"
#include "platform/report/formule.h"
#include "platform/report/modele.h"
#include <QHash>

namespace plat {

// Named formula values by lower-cased name (the request's, over the template's defaults).
using ValeursFormules = QHash<QString, QString>;

// Reads the records of the template from the database, chosen by the selection formula, and
// lays them out. Throws ErreurEdition, or ErreurBase for a failure of the database.
EditionMiseEnPage composerEdition(const Modele &modele, const Base &base, const QString &selection,
                                  const ValeursFormules &formules, const QString &titre);

} // namespace plat

#pragma once
// A fresh database from schema/ for a test.
#include "schema/creation.h"
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace plat {
class Base;
}

namespace support {

// Creates a new database of `type` in `dossier` (created when missing), with the demo firm when
// `demo` is set, and returns its path; the name is made unique within the folder. Returns an
// empty text, after a warning giving the reason, when the creation fails.
QString creerBaseTest(const QString &dossier, schema::Type type = schema::Type::Principale,
                      bool demo = false);

// The rows of a select, one text each: the values joined by "|", `nul` for a Null.
QStringList rangees(const plat::Base &base, const QString &sql, const QVariantList &params = {},
                    const QString &nul = QStringLiteral("Null"));
// The time lines of a main database in the order written: individu, date_travail, projet,
// donneur, TACHE, temps_travail, tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage.
QStringList lignesTravailler(const plat::Base &base);

} // namespace support

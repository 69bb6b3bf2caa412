#pragma once
// A fresh database from schema/ for a test.
#include "schema/creation.h"
#include <QString>

namespace support {

// Creates a new database of `type` in `dossier` (created when missing), with the demo firm when
// `demo` is set, and returns its path; the name is made unique within the folder. Returns an
// empty text, after a warning giving the reason, when the creation fails.
QString creerBaseTest(const QString &dossier, schema::Type type = schema::Type::Principale, bool demo = false);

} // namespace support

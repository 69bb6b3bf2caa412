#pragma once
// Internal to this folder: an engine message mapped to our numbers, as for QSqlQuery's errors.
#include "platform/db/base.h"

namespace plat::detail {
ErreurBase erreurMoteur(const QString &texteMoteur, const QString &texteQt);
}

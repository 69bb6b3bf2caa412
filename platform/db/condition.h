#pragma once
// The condition dialect of the search and selection dialogs and of the saved query files
// (#mm/dd/yyyy#, Like 'AB*', True/False, Between a And b, doubled quotes), translated into
// SQLite SQL with '?' parameters by a tokenizer and a recursive-descent parser.
// Grammar and limits: docs/base-de-donnees.md.
#include "platform/db/base.h"

namespace plat {

struct ConditionSql
{
    QString sql;
    QVariantList params;
};

// Translates a condition on `table` (no "where"). Throws ErreurBase(3075) for anything outside
// the grammar (a ';', a second statement, a subquery, an unknown column or function, an
// unterminated text or date, a bad date); nothing is run. A blank condition gives an empty sql.
ConditionSql traduireCondition(const Base &b, const QString &table, const QString &condition);

// "select * from <table> where <condition>" as the windows build it, or the whole table when
// the condition is blank. Throws 3078 for an unknown table, 3075 for a refused condition.
ConditionSql requeteSelection(const Base &b, const QString &table, const QString &condition);

} // namespace plat

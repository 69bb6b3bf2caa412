#pragma once
// The demo firm: a small consistent set of rows for the main and timesheet databases.
#include "schema/creation.h"
#include <QDate>
#include <QString>

class QSqlDatabase;

namespace schema {

// Fills the freshly created tables of `db` (inside the caller's transaction). `aujourdhui` places
// the dated rows: the calendar of its year and the last, time and disbursements of the two months
// before its month, pieces dated in the previous month, schedules around it, sheets of the
// timesheet database in its month and the week before.
bool chargerDemo(QSqlDatabase &db, Type type, const QDate &aujourdhui, QString *erreur);

// Number of the demo's n-th piece of a company's letter, dated in the month before `aujourdhui`
// ("D" + yymm + "001" ...), as the numbering would have proposed it.
QString numeroPieceDemo(QChar lettre, int rang, const QDate &aujourdhui);

} // namespace schema

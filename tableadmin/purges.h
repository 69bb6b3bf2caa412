#pragma once
// The purges of the main database: which rows of the tables emptied go and which stay because a
// row left in the database names them (the reference map of commun/references.h), and the
// deletion itself, all tables in one transaction.
#include "platform/db/base.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct TablePurgee
{
    QString table;
    qint64 lignes = 0;     // rows before the purge
    qint64 conservees = 0; // rows kept: a row that stays elsewhere names them
    qint64 supprimees() const { return lignes - conservees; }
};

// The rows a purge of `tables` (emptied together) would delete and keep, one entry per table in
// the order given. A row is kept when a row of a table not purged names it, or a row itself kept
// does. Throws plat::ErreurBase.
QList<TablePurgee> planPurge(const plat::Base &base, const QStringList &tables);

// Empties `tables` together in one transaction, keeping the rows the plan keeps; `avant` is
// called before each table (its index and name). Returns what was deleted and kept. On any
// failure nothing is deleted and plat::ErreurBase is thrown.
QList<TablePurgee> purger(const plat::Base &base, const QStringList &tables,
                          const std::function<void(int, const QString &)> &avant = {});

// The lines the questions and the end message add: "Lignes à supprimer : n" (when asked) and,
// when some are kept, "Lignes conservées (référencées ailleurs) : m", each after a line feed.
QString lignesPurge(qint64 supprimees, qint64 conservees, bool avecSupprimees = true);

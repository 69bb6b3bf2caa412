#pragma once
// The reference map of the main database: for each key, the columns of other tables that name
// it. A row named by a row of another table is not deleted (deletions of codes, purges).
// docs/references.md lists it.
#include "platform/db/base.h"
#include <QList>
#include <QString>
#include <QStringList>

struct ReferenceCle
{
    QString table;          // the table holding the key ("typop")
    QStringList cle;        // its key columns ("type_operation"; "no_piece", "societe")
    QString tableReferente; // a table naming it ("operations")
    QStringList colonnes;   // the columns that name it there, in the order of cle
};

// The whole map, key tables in schema order, the referring tables of each key in schema order.
const QList<ReferenceCle> &carteReferences();
// The references to one table (names matched without regard to case).
QList<ReferenceCle> referencesVers(const QString &table);

// The first table (as the map spells it) holding a row that names the key values given, in the
// map's order; empty when none does. One indexed query per referring column set, stopped at the
// first finding. Throws plat::ErreurBase.
QString premiereReference(const plat::Base &base, const QString &table, const QVariantList &cle);

// "Des références sur " + the referring table upper-cased + " existent".
QString raisonReference(const QString &tableReferente);

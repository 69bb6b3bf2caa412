#pragma once
// The monthly sheets of a firm's year for the benchmarks of the timesheet program: for each of
// `individus` individuals ("I0000" ...), each month of 2024 up to `mois` and each of `projets`
// projects ("P0000", "P0007" ...), one `rapports` row of 31 days of 1,5 (inside the caller's
// transaction).
#include "bench/basebench.h"
#include "platform/db/base.h"
#include "platform/values/dates.h"
#include <QDate>
#include <QSqlQuery>
#include <QStringList>

inline void remplirRapports(const plat::Base &b, int individus, int mois, int projets)
{
    QStringList jours;
    for (int d = 1; d <= 31; ++d)
        jours << QStringLiteral("jour%1").arg(d);
    QSqlQuery q(b.sql());
    q.prepare(
        QStringLiteral(
            "INSERT INTO rapports (individu, mois_rapport, projet, %1) VALUES (?, ?, ?%2)")
            .arg(jours.join(QStringLiteral(", ")), QString(QStringLiteral(", 1.5")).repeated(31)));
    for (int i = 0; i < individus; ++i)
        for (int m = 1; m <= mois; ++m)
            for (int p = 0; p < projets; ++p) {
                q.addBindValue(codeBench("I", i));
                q.addBindValue(plat::dateIso(QDate(2024, m, 1)));
                q.addBindValue(codeBench("P", p * 7));
                q.exec();
            }
}

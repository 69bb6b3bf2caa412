#pragma once
// "Today" and "now" of the whole program, fixed by tests.
#include <QDate>
#include <QDateTime>

namespace plat {

QDate aujourdhui();
// With a fixed day: that day at the real time of day (or the fixed moment, when one is set).
QDateTime maintenant();
void fixerAujourdhui(const QDate &d);
void fixerMaintenant(const QDateTime &dt);
void horlogeReelle();

} // namespace plat

/*
 * Serves the program's date and time from the system clock or from a value set in its place. One
 * mutex guards both globals, and each setter clears the other's, so at most one is valid. Setting
 * an invalid value brings back the real clock.
 */
#include "platform/values/horloge.h"
#include <QMutex>

namespace plat {

namespace {
QMutex g_verrou;
QDate g_jour;
QDateTime g_moment;
} // namespace

QDate aujourdhui()
{
    QMutexLocker l(&g_verrou);
    if (g_moment.isValid())
        return g_moment.date();
    return g_jour.isValid() ? g_jour : QDate::currentDate();
}

QDateTime maintenant()
{
    QMutexLocker l(&g_verrou);
    if (g_moment.isValid())
        return g_moment;
    if (g_jour.isValid())
        return QDateTime(g_jour, QTime::currentTime());
    return QDateTime::currentDateTime();
}

void fixerAujourdhui(const QDate &d)
{
    QMutexLocker l(&g_verrou);
    g_jour = d;
    g_moment = QDateTime();
}

void fixerMaintenant(const QDateTime &dt)
{
    QMutexLocker l(&g_verrou);
    g_moment = dt;
    g_jour = QDate();
}

void horlogeReelle()
{
    QMutexLocker l(&g_verrou);
    g_jour = QDate();
    g_moment = QDateTime();
}

} // namespace plat

#pragma once
// What the benchmarks measure with: the median of several runs, and one measure made by this
// program again in a process of its own, so that the peak memory it prints is its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <functional>

// Median of `fois` runs of f, in milliseconds; `avant` (untimed) runs before each.
inline double mesurer(int fois, const std::function<void()> &f,
                      const std::function<void()> &avant = {})
{
    QList<double> ms;
    for (int i = 0; i < fois; ++i) {
        if (avant)
            avant();
        QElapsedTimer c;
        c.start();
        f();
        ms << c.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

// What a measuring process printed: "<ms> <peak KB> <rows>".
struct Mesure
{
    double ms = 0;
    long ko = 0;
    qint64 lignes = 0;
};

inline Mesure enProcessus(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), arguments);
    p.waitForFinished(-1);
    const QList<QByteArray> c = p.readAllStandardOutput().simplified().split(' ');
    Mesure m;
    if (c.size() == 3) {
        m.ms = c.at(0).toDouble();
        m.ko = c.at(1).toLong();
        m.lignes = c.at(2).toLongLong();
    }
    return m;
}

// The median of each figure of several measures (the time and the peak taken apart).
inline Mesure mediane(QList<Mesure> m)
{
    if (m.isEmpty())
        return {};
    Mesure r = m.at(m.size() / 2);
    std::sort(m.begin(), m.end(), [](const Mesure &a, const Mesure &b) { return a.ms < b.ms; });
    r.ms = m.at(m.size() / 2).ms;
    std::sort(m.begin(), m.end(), [](const Mesure &a, const Mesure &b) { return a.ko < b.ko; });
    r.ko = m.at(m.size() / 2).ko;
    return r;
}

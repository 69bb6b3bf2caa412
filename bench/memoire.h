#pragma once
// Peak resident memory of this process, in kilobytes (VmHWM: getrusage would count the
// parent's, whose peak a child inherits across fork and exec).
#include <QFile>

inline long picMemoireKo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

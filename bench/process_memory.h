// The process's memory as Linux accounts it, for the benchmarks that report
// a peak: figures from /proc/self/status and a reset of the peak.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

namespace ProcessMemory {

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 where there is none.
inline qint64 statusKb(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(name + ':')))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Sets the peak (VmHWM) back to the resident memory now.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace ProcessMemory

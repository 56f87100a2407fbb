/*
 * Reads the machine's memory from /proc/meminfo and the process's resident set from
 * /proc/self/statm, anew on each call and without keeping state. A figure that can't be read makes
 * the whole result null, after a critical log message, so callers get no half-filled value.
 */
#include "RamUseInfo.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace {

// Files under /proc report no size; read them to the end.
bool readProcFile(const char *path, QByteArray *contents)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *contents = file.readAll();
    return !contents->isEmpty();
}

// A "Name:   1234 kB" line of /proc/meminfo, in bytes.
bool meminfoBytes(const QByteArray &meminfo, const QByteArray &name, quint64 *bytes)
{
    for (const QByteArray &line : meminfo.split('\n')) {
        // The colon is part of the match, so a name can't hit a longer one that begins with it.
        if (!line.startsWith(name + ':'))
            continue;
        // "MemTotal:   2048 kB" leaves the fields "2048" and "kB", which give 2048 * 1024 =
        // 2097152 bytes.
        const QList<QByteArray> fields = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const quint64 value = fields.value(0).toULongLong(&ok);
        if (!ok)
            return false;
        *bytes = fields.value(1) == "kB" ? value * 1024 : value;
        return true;
    }
    return false;
}

} // namespace

RamUseInfo::RamUseInfo()
    : m_isNull(true)
    , m_totalPhysicalMemory(0)
    , m_availablePhysicalMemory(0)
    , m_workingSetSize(0)
{ }

RamUseInfo::RamUseInfo(quint64 totalPhysicalMemory, quint64 availablePhysicalMemory,
                       quint64 workingSetSize)
    : m_isNull(false)
    , m_totalPhysicalMemory(totalPhysicalMemory)
    , m_availablePhysicalMemory(availablePhysicalMemory)
    , m_workingSetSize(workingSetSize)
{ }

RamUseInfo RamUseInfo::current()
{
    QByteArray meminfo;
    quint64 total = 0;
    quint64 available = 0;
    if (!readProcFile("/proc/meminfo", &meminfo) || !meminfoBytes(meminfo, "MemTotal", &total)
        || !meminfoBytes(meminfo, "MemAvailable", &available)) {
        QMessageLogger().critical() << "Error on reading /proc/meminfo";
        return RamUseInfo();
    }

    // The second figure of statm is the resident set, in pages.
    QByteArray statm;
    // Stays false when statm can't be read, as the conversion then doesn't run; the check below
    // covers that and a malformed figure.
    bool ok = false;
    const quint64 residentPages = readProcFile("/proc/self/statm", &statm)
        ? statm.simplified().split(' ').value(1).toULongLong(&ok)
        : 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!ok || pageSize <= 0) {
        QMessageLogger().critical() << "Error on reading /proc/self/statm";
        return RamUseInfo();
    }
    // For example, 2500 pages of 4096 bytes are 10240000 bytes.
    return RamUseInfo(total, available, residentPages * quint64(pageSize));
}

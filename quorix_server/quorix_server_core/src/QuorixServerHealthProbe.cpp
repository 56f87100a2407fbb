#include "QuorixServerHealthProbe.h"

#include <QDateTime>

#include "CpuUseInfoMonitor.h"
#include "DiskUseInfoMonitor.h"
#include "Engine.h"
#include "RamUseInfo.h"

namespace {

constexpr qint64 kHealthCacheMillis = 1000;

} // namespace

QuorixServerHealthProbe::QuorixServerHealthProbe(Engine *engine, const QString &attachmentsDirPath,
                                                 QObject *parent)
    : QObject(parent)
    , m_startTimeUtcMillis(QDateTime::currentMSecsSinceEpoch())
    , m_cpuUseInfoMonitor(CpuUseInfoMonitor::create(this))
    , m_databaseDiskUseInfoMonitor(DiskUseInfoMonitor::create(engine->databaseFilePathName(), this))
    , m_attachmentsDiskUseInfoMonitor(DiskUseInfoMonitor::create(attachmentsDirPath, this))
{ }

const QuorixServerHealth &QuorixServerHealthProbe::health()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_lastHealthUpdateUtcMillis + kHealthCacheMillis < now) {
        m_lastHealthUpdateUtcMillis = now;
        m_health = makeHealth(now);
    }
    return m_health;
}

QuorixServerHealth QuorixServerHealthProbe::makeHealth(qint64 nowUtcMillis) const
{
    const DiskUseInfo &database = m_databaseDiskUseInfoMonitor->diskUseInfo();
    const DiskUseInfo &attachments = m_attachmentsDiskUseInfoMonitor->diskUseInfo();
    const CpuUseInfo &cpu = m_cpuUseInfoMonitor->cpuUseInfo();
    const RamUseInfo ram = RamUseInfo::current();
    return QuorixServerHealth(
        nowUtcMillis - m_startTimeUtcMillis, nowUtcMillis, database.totalBytes(),
        database.usedBytes(), attachments.usedBytes(), qint64(ram.totalPhysicalMemory()),
        qint64(ram.availablePhysicalMemory()), qint64(ram.workingSetSize()), cpu.totalCpuUse(),
        cpu.processCpuUse(), cpu.mainThreadCpuUse(), 0, 0, 0, 0);
}

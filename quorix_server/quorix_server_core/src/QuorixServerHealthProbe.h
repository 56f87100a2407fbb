#pragma once

#include <QObject>
#include <QString>

#include "QuorixServerHealth.h"

class CpuUseInfoMonitor;
class DiskUseInfoMonitor;
class Engine;

// The server's own figures for the health request. Rebuilt at most once a
// second however often it is asked; the disk and processor figures are the
// latest samples their monitors took on their own threads.
class QuorixServerHealthProbe : public QObject
{
    Q_OBJECT
public:
    QuorixServerHealthProbe(Engine *engine, const QString &attachmentsDirPath, QObject *parent);

    const QuorixServerHealth &health();

private:
    QuorixServerHealth makeHealth(qint64 nowUtcMillis) const;

    QuorixServerHealth m_health;
    const qint64 m_startTimeUtcMillis;
    qint64 m_lastHealthUpdateUtcMillis = 0;
    CpuUseInfoMonitor *m_cpuUseInfoMonitor;
    DiskUseInfoMonitor *m_databaseDiskUseInfoMonitor;
    DiskUseInfoMonitor *m_attachmentsDiskUseInfoMonitor;
};

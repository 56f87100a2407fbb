#pragma once

#include <QObject>

#include "CpuUseInfo.h"

// Keeps the latest CPU figures, sampled once a second on a background
// thread shared by all monitors; null until the first sample arrives.
class CpuUseInfoMonitor : public QObject
{
    Q_OBJECT
public:
    static CpuUseInfoMonitor *create(QObject *parent);

    virtual const CpuUseInfo &cpuUseInfo() const = 0;

signals:
    void changed();

protected:
    explicit CpuUseInfoMonitor(QObject *parent = nullptr);
};

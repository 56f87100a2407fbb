#pragma once

#include <QThread>

#include "CpuUseInfo.h"

namespace system_info_kit_impl {

// The process's one CPU sampling thread.
class CpuUseInfoWorker : public QThread
{
    Q_OBJECT
public:
    static CpuUseInfoWorker *instance();
    ~CpuUseInfoWorker() override;

    bool hasListeners() const;
    // One sample against the previous one; null when a reading fails.
    static CpuUseInfo sample();

signals:
    void cpuUseInfoChanged(const CpuUseInfo &cpuUseInfo);

protected:
    void run() override;

private:
    CpuUseInfoWorker();
};

} // namespace system_info_kit_impl

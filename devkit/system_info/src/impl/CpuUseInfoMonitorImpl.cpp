/*
 * Connects a monitor to the shared sampling thread and starts that thread if needed. Samples come
 * through a queued connection, so they are stored and announced on the monitor's own thread.
 */
#include "impl/CpuUseInfoMonitorImpl.h"

#include <QTimer>

#include "impl/CpuUseInfoWorker.h"
#include "impl/WorkerThreadControl.h"

namespace system_info_kit_impl {

CpuUseInfoMonitorImpl::CpuUseInfoMonitorImpl(QObject *parent)
    : CpuUseInfoMonitor(parent)
{
    CpuUseInfoWorker *worker = CpuUseInfoWorker::instance();
    qRegisterMetaType<CpuUseInfo>("CpuUseInfo");
    connect(worker, &CpuUseInfoWorker::cpuUseInfoChanged, this,
            &CpuUseInfoMonitorImpl::onCpuUseInfoChanged, Qt::QueuedConnection);
    // Checked a moment later, once this monitor's connections are gone.
    connect(this, &QObject::destroyed, worker,
            [worker] { QTimer::singleShot(0, worker, [worker] { startOrStopWorker(worker); }); });
    // Comes after the connect, since a worker without listeners is not started.
    startOrStopWorker(worker);
}

void CpuUseInfoMonitorImpl::onCpuUseInfoChanged(const CpuUseInfo &cpuUseInfo)
{
    // Stored before the signal, so a slot that reads cpuUseInfo() sees the new sample.
    m_cpuUseInfo = cpuUseInfo;
    emit changed();
}

} // namespace system_info_kit_impl

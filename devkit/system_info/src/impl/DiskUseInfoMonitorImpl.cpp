/*
 * Ties a monitor to the sampling thread of its path and stores what that thread emits. Delivery is
 * queued, so the field is written on the monitor's thread and not on the sampler's.
 */
#include "impl/DiskUseInfoMonitorImpl.h"

#include <QTimer>

#include "impl/DiskUseInfoWorker.h"
#include "impl/WorkerThreadControl.h"

namespace system_info_kit_impl {

DiskUseInfoMonitorImpl::DiskUseInfoMonitorImpl(const QString &path, QObject *parent)
    : DiskUseInfoMonitor(path, parent)
{
    // Workers are matched by exact path string, so the form stored by the base class is used, not
    // the raw argument.
    DiskUseInfoWorker *worker = DiskUseInfoWorker::instance(this->path());
    qRegisterMetaType<DiskUseInfo>("DiskUseInfo");
    connect(worker, &DiskUseInfoWorker::diskUseInfoChanged, this,
            &DiskUseInfoMonitorImpl::onDiskUseInfoChanged, Qt::QueuedConnection);
    // Checked a moment later, once this monitor's connections are gone.
    connect(this, &QObject::destroyed, worker,
            [worker] { QTimer::singleShot(0, worker, [worker] { startOrStopWorker(worker); }); });
    // Needs the connection above, which is what counts as a listener.
    startOrStopWorker(worker);
}

void DiskUseInfoMonitorImpl::onDiskUseInfoChanged(const DiskUseInfo &diskUseInfo)
{
    m_diskUseInfo = diskUseInfo;
    emit changed();
}

} // namespace system_info_kit_impl

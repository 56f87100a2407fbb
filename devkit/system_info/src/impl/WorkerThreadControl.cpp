/*
 * Starts or stops a worker thread according to whether its signal has listeners, and ends threads
 * by request and wait. Both startOrStopWorker() versions do nothing when the thread's state
 * already fits.
 */
#include "impl/WorkerThreadControl.h"

#include <QDebug>
#include <QThread>

#include "impl/CpuUseInfoWorker.h"
#include "impl/DiskUseInfoWorker.h"
#include "impl/SamplerSleep.h"

namespace system_info_kit_impl {

namespace {

constexpr unsigned long kStopPatienceMillis = 2000;

} // namespace

void startOrStopWorker(CpuUseInfoWorker *worker)
{
    const bool listened = worker->hasListeners();
    if (listened && !worker->isRunning())
        worker->start(QThread::LowestPriority);
    else if (!listened && worker->isRunning())
        stopWorkerThread(worker);
}

void startOrStopWorker(DiskUseInfoWorker *worker)
{
    const bool listened = worker->hasListeners();
    if (listened && !worker->isRunning()) {
        worker->start(QThread::LowestPriority);
    } else if (!listened && worker->isRunning()) {
        stopWorkerThread(worker);
        // The worker is hidden from lookups first, because deleteLater() only acts later, from the
        // event loop, and a new monitor must not pick it up meanwhile.
        worker->retire();
        worker->deleteLater();
    }
}

void stopWorkerThread(QThread *thread)
{
    interruptSleepingSampler(thread);
    if (thread->wait(kStopPatienceMillis))
        return;
    QMessageLogger().warning() << "Thread did not end within" << kStopPatienceMillis
                               << "ms, waiting for it.";
    // Waits without a limit, since the callers go on to destroy or delete the worker.
    thread->wait();
}

} // namespace system_info_kit_impl

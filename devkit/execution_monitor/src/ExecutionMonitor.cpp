#include "ExecutionMonitor.h"

#include "impl/ExecutionMonitorImpl.h"
#include "impl/ExecutionMonitorImplLinux.h"
#include "impl/FaultSignalHandler.h"

#include <QDebug>
#include <QThread>
#include <QThreadStorage>

#include <exception>

namespace {

QThreadStorage<execution_monitor_impl::ExecutionMonitorImplLinux *> &monitorHolder()
{
    static QThreadStorage<execution_monitor_impl::ExecutionMonitorImplLinux *> holder;
    return holder;
}

class ExecutionMonitorCrashSimulatorWorkerThread : public QThread
{
protected:
    void run() override
    {
        ExecutionMonitor::execute(ExecutionMonitor::simulateCrashInCurrentThread);
    }
};

} // namespace

int ExecutionMonitor::execute(const std::function<void()> &function)
{
    if (!monitorHolder().hasLocalData()) {
        execution_monitor_impl::installFaultSignalHandlers();
        monitorHolder().setLocalData(new execution_monitor_impl::ExecutionMonitorImplLinux());
    }
    try {
        function();
        return 0;
    } catch (const std::exception &exception) {
        qCritical() << "std::exception: " << exception.what();
    } catch (...) {
        qCritical() << "Unexpected exception";
    }
    return 1;
}

void ExecutionMonitor::setCrashReportCallback(const std::function<void(const QString &)> &callback)
{
    execution_monitor_impl::ExecutionMonitorImpl::crashReportCallback() = callback;
}

// The value comes from a text at run time, so that no compiler can see the
// read is bound to fault. The address is formed as a number: pointer
// arithmetic on null would be caught by the sanitizers before the fault.
void ExecutionMonitor::simulateCrashInCurrentThread()
{
    const quintptr base = quintptr(QStringLiteral("0").toULongLong());
    // The third element of an array at that address.
    const volatile qint64 *third
        = reinterpret_cast<const volatile qint64 *>(base + 2 * sizeof(qint64));
    qDebug() << *third;
}

void ExecutionMonitor::simulateCrashInWorkerThread()
{
    // Never deleted: the process ends with its crash.
    auto *thread = new ExecutionMonitorCrashSimulatorWorkerThread();
    thread->setObjectName(QStringLiteral("ExecutionMonitorCrashSimulatorWorkerThread"));
    thread->start(QThread::InheritPriority);
}

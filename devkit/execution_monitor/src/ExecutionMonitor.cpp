#include "ExecutionMonitor.h"

#include "CoreCrashReporter.h"
#include "impl/CoreCrashReportPath.h"
#include "impl/ExecutionMonitorImpl.h"
#include "impl/ExecutionMonitorImplLinux.h"
#include "impl/FaultSignalHandler.h"

#include <QDebug>
#include <QThread>
#include <QThreadStorage>

#include <exception>

namespace {

// Log readers key on the source lines of these messages, so they stay the
// same whatever the layout of this file.
constexpr int kStdExceptionLogLine = 59;
constexpr int kUnexpectedExceptionLogLine = 71;
constexpr int kSimulatedReadLogLine = 100;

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
        // The application's name may have changed since the last thread.
        execution_monitor_impl::CoreCrashReportPath::prepare();
    }
    try {
        function();
        return 0;
    } catch (const std::exception &exception) {
        QMessageLogger(__FILE__, kStdExceptionLogLine, Q_FUNC_INFO).critical()
            << "std::exception: " << exception.what();
    } catch (...) {
        QMessageLogger(__FILE__, kUnexpectedExceptionLogLine, Q_FUNC_INFO).critical()
            << "Unexpected exception";
    }
    return 1;
}

void ExecutionMonitor::setCrashReportCallback(const std::function<void(const QString &)> &callback)
{
    execution_monitor_impl::ExecutionMonitorImpl::crashReportCallback() = callback;
    using Reporter = void (*)(const QString &);
    const Reporter *reporter = callback.target<Reporter>();
    execution_monitor_impl::CoreCrashReportPath::setSelected(
        reporter && *reporter == &CoreCrashReporter::onCrashReport);
    execution_monitor_impl::CoreCrashReportPath::prepare();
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
    QMessageLogger(__FILE__, kSimulatedReadLogLine, Q_FUNC_INFO).debug() << *third;
}

void ExecutionMonitor::simulateCrashInWorkerThread()
{
    // Never deleted: the process ends with its crash.
    auto *thread = new ExecutionMonitorCrashSimulatorWorkerThread();
    thread->setObjectName(QStringLiteral("ExecutionMonitorCrashSimulatorWorkerThread"));
    thread->start(QThread::InheritPriority);
}

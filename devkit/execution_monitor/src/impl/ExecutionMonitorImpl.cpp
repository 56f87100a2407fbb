#include "impl/ExecutionMonitorImpl.h"

#include "impl/StackWalkerImpl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTextStream>
#include <QThread>

#include <unistd.h>

namespace execution_monitor_impl {

namespace {

// "Internal software error": tells a service manager that this was no
// ordinary exit.
constexpr int kCrashExitCode = 70;
// Log readers key on the source line of a report logged without a callback,
// so it stays the same whatever the layout of this file.
constexpr int kReportLogLine = 42;

QString currentThreadName()
{
    const QCoreApplication *application = QCoreApplication::instance();
    QThread *thread = QThread::currentThread();
    if (application && thread == application->thread())
        return QStringLiteral("Main Thread");
    return thread ? thread->objectName() : QString();
}

} // namespace

ExecutionMonitorImpl::~ExecutionMonitorImpl() = default;

CrashReportCallback &ExecutionMonitorImpl::crashReportCallback()
{
    static CrashReportCallback callback;
    return callback;
}

QString crashReportText(const QString &description, const QString &threadName,
                        const QString &callStack)
{
    QString text;
    QTextStream stream(&text);
    stream << "Unable to continue because of a hardware or system error:\n\n";
    stream << '"' << description << '"' << "\n\n";
    stream << "Thread: " << threadName << "\n\n";
    stream << "Call stack:\n" << callStack << "\n\n";
    stream << "Sorry, but this error is unrecoverable, application will be closed.";
    stream.flush();
    return text;
}

void ExecutionMonitorImpl::onUnhandledException(const QString &description, void *context)
{
    try {
        QString callStack;
        {
            std::unique_ptr<StackWalkerImpl> walker = StackWalkerImpl::create(context);
            callStack = walker->callStack(0, kMaxCallStackFrames);
        }
        const QString text = crashReportText(description, currentThreadName(), callStack);
        const CrashReportCallback &callback = crashReportCallback();
        if (callback)
            callback(text);
        else
            QMessageLogger(__FILE__, kReportLogLine, Q_FUNC_INFO).critical() << text;
    } catch (...) {
        // Whatever went wrong, the process must still end here.
    }
    terminateProcessNow();
}

void terminateProcessNow()
{
    _exit(kCrashExitCode);
}

} // namespace execution_monitor_impl

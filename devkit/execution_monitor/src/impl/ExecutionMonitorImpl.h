#pragma once

#include <QString>

#include <functional>

namespace execution_monitor_impl {

using CrashReportCallback = std::function<void(const QString &)>;

constexpr int kMaxCallStackFrames = 150;

class ExecutionMonitorImpl
{
public:
    virtual ~ExecutionMonitorImpl();

    // Composes the report of a fault, hands it to the crash-report callback
    // and ends the process. context: the CPU state of the fault, or null.
    [[noreturn]] static void onUnhandledException(const QString &description, void *context);

    static CrashReportCallback &crashReportCallback();
};

// The report text as the callback gets it.
QString crashReportText(const QString &description, const QString &threadName,
                        const QString &callStack);

// Ends the process at once: no destructor, exit handler or buffered output
// runs any more.
[[noreturn]] void terminateProcessNow();

} // namespace execution_monitor_impl

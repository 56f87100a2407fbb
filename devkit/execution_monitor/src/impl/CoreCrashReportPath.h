#pragma once

#include <QLoggingCategory>

#include <ucontext.h>

namespace execution_monitor_impl {

class ExecutionMonitorImplLinux;

// The crash path of the server's own crash reporter. What the reporter does
// through the logger (a report file, its announcement, the report line) is
// done here from the fault handler itself, with what the logger keeps
// prepared and without the allocator or any lock: the fault may have left
// either broken. Raw frames go into the report first; a fresh process of
// this program then puts in their modules and functions. Should it fail,
// the raw form stays.
class CoreCrashReportPath
{
public:
    static constexpr int kReportLogLine = 15;
    static const char kReportFunction[];

    static const QLoggingCategory &category();

    // Whether the process's crash-report callback is the server's reporter.
    static void setSelected(bool selected);
    // Brings what the crash path needs up to date; outside signal handlers.
    static void prepare();

    // Safe in a signal handler from here on.
    static bool isAvailable();
    [[noreturn]] static void report(const char *description, const ucontext_t &faultState,
                                    const ExecutionMonitorImplLinux &monitor);
};

} // namespace execution_monitor_impl

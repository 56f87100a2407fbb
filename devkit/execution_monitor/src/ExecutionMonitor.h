#pragma once

#include <QString>

#include <functional>

// Runs thread bodies so that a hardware fault becomes a crash report and a
// thrown exception becomes a logged error and a result of 1.
class ExecutionMonitor
{
public:
    // 0 after a normal return, 1 after a caught exception; never returns
    // after a hardware fault (the process ends).
    static int execute(const std::function<void()> &function);
    // Not synchronised: set it before any monitored thread starts. The
    // server's own reporter, CoreCrashReporter::onCrashReport given as the
    // function itself, is not called on a fault: its work is done there
    // without the allocator or locks, which the fault may have left broken.
    static void setCrashReportCallback(const std::function<void(const QString &)> &callback);
    static void simulateCrashInCurrentThread();
    static void simulateCrashInWorkerThread();
};

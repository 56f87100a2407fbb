#include "ApplicationLogger.h"
#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "QuorixServerApp.h"
#include "prime/QtEventDispatcher.h"

int main(int argc, char *argv[])
{
    ExecutionMonitor::setCrashReportCallback(&CoreCrashReporter::onCrashReport);
    QtEventDispatcher::useQtOwn();
    // Where lines go is said once, when the command line has set it.
    ApplicationLogger::setConfigurationLinesEnabled(false);

    int exitCode = 0;
    // Start-up and shutdown run under the monitor too: a fault while the
    // database opens or the cache saves its snapshot gets a report.
    const int monitorResult = ExecutionMonitor::execute([&argc, argv, &exitCode] {
        QuorixServerApp app(argc, argv);
        exitCode = app.isStarted() ? app.exec() : app.startupExitCode();
    });
    // An exception that escaped the loop is a failed run, whatever the loop
    // had returned.
    return monitorResult != 0 ? monitorResult : exitCode;
}

#pragma once

#include "impl/RawFrame.h"

#include <cstddef>

#include <sys/types.h>

namespace execution_monitor_impl {

// Turns the raw frames of a stored crash report into the frames' module
// and function texts, in a fresh process of the same program: the crashed
// one can no longer look symbols up or demangle them safely. The fresh
// process maps each frame into its own copy of the module, rewrites the
// report in one step (a new file renamed over it) and ends; the crashed
// process waits for it.
class CrashReportResolver
{
public:
    // What the fresh process's command line begins with, after the program.
    static constexpr char kMarker[] = "--resolve-crash-report-frames";

    // In a process that start() began: resolves, and ends the process. In
    // any other it returns at once.
    static void runIfAsked(int argc, char **argv);

    // Safe in a signal handler. The raw frames' text stands at
    // framesOffset, framesSize bytes long, in the report file. -1 when no
    // process could be started.
    static pid_t start(const char *reportPath, size_t framesOffset, size_t framesSize,
                       const RawFrame *frames, int count);
    // Safe in a signal handler. Waits for the process's end, and ends it
    // after timeoutMillis.
    static void wait(pid_t pid, int timeoutMillis);

private:
    // The exit status of the fresh process: 0 when the report was rewritten.
    static int resolve(int argc, char **argv);
};

} // namespace execution_monitor_impl

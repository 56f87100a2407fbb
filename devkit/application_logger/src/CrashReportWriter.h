#pragma once

#include <cstddef>

// Stores a crash report and logs its lines from a fault handler, where the
// allocator, any lock and the logger's own state may be broken: it uses
// only system calls, on texts and descriptors the logger keeps prepared.
// The results match what the logger's message handler makes of a critical
// message of the category "crash". One caller at a time.
class CrashReportWriter
{
public:
    static constexpr size_t kMaxPathSize = 4096;

    struct StoredReport
    {
        char path[kMaxPathSize] = {};
        // Where the report text begins, after the header.
        size_t textOffset = 0;
    };

    // Not in a signal handler: names the place the reports' log line comes
    // from, and takes in the application's name and version as they are.
    static void prepare(const char *function, int line);

    // Safe in a signal handler from here on.

    // Whether the logger is installed and knows where reports go.
    static bool isReady();
    // A new file in the crash-report directory, which is made again when it
    // is missing, holding the header and the text.
    static bool store(const char *text, size_t size, StoredReport *report);
    // The lines of a report, as far as the logger's settings let them pass:
    // the announcement of the stored file and the report text. The text is
    // read back from the file, which may have been rewritten since; the
    // given one serves when no report was stored or it cannot be read.
    static void log(const StoredReport *report, const char *text, size_t size);
};

#pragma once

#include <QByteArray>
#include <QString>

namespace application_logger_impl {

// What a crash report and its log lines need beyond the report text, worked
// out while the process is sound: the standard-paths lookup, the platform
// name and the quoting of a path read files, allocate and take locks.
struct CrashLogTexts
{
    // The crash-report directory, absolute, in native separators.
    QString dirPath;
    QString platform;
    // The same directory in UTF-8.
    QByteArray dirPathBytes;
    // "Application: <name>\r\n", "Version: <version>\r\n" and
    // "Platform: <product>\r\n\r\n".
    QByteArray applicationLine;
    QByteArray versionLine;
    QByteArray platformLine;
    // The message of the line that announces a stored report, up to the
    // report's file name.
    QByteArray announcementPrefix;
    // " CRITICAL <short function name>:<line> - " of the report's own line.
    QByteArray reportLinePlace;
    bool hasReportSource = false;
    // Replaced texts stay alive, and reachable, for a reader that still
    // holds one.
    const CrashLogTexts *previous = nullptr;
};

// The crash path's view of the logger. Fault handlers read it without locks
// and without allocating; everything else updates it from the logger and the
// execution monitor as the values change.
class CrashLogState
{
public:
    // Which of the crash path's lines the settings in force let through, and
    // where to.
    struct Outputs
    {
        bool console = false;
        bool file = false;
        bool reportLine = false;
        bool announcement = false;
    };

    static void setReportsDir(const QString &dirPath);
    // The place the crash reporter logs its reports from.
    static void setReportSource(const char *function, int line);
    // Takes in the application's name and version as they are now.
    static void refresh();
    // Empty while no source is set.
    static QString reportSourceShortName();
    static void setOutputs(const Outputs &outputs);
    static void setLocalTimeOffset(qint64 seconds);
    // Keeps a descriptor of its own on the current log file, replaced in one
    // step whenever the logger opens a new file, so that a reader never sees
    // one that was closed and reused.
    static void adoptLogFile(int descriptor);
    static void setHandlerInstalled(bool installed);

    // Safe in a signal handler from here on. Null until a directory is known.
    static const CrashLogTexts *texts();
    static Outputs outputs();
    static qint64 localTimeOffset();
    // -1 before the first log file.
    static int logFile();
    static bool handlerInstalled();
};

} // namespace application_logger_impl

// Real faults in a child process: each must leave exactly one crash report
// that names the fault, the thread and the crashing function, and end the
// process with a failure status.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A path compiled in wins over the environment variable. With neither, the result is empty and
// SetUp() skips the tests.
QString crashChildPath()
{
#ifdef QUORIX_CRASH_CHILD
    return QStringLiteral(QUORIX_CRASH_CHILD);
#else
    return qEnvironmentVariable("QUORIX_CRASH_CHILD");
#endif
}

// The exit code of a child that ended itself after reporting its crash. The tests tell it apart
// from 3, which an escaped exception gives, and from death by a signal.
constexpr int kCrashExitCode = 70;

// What is left of a finished child: how it ended, its merged output and the text of each report
// file it wrote.
struct ChildRun
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QByteArray output;
    QStringList reports;
};

// Runs the crash child in the given mode with its data directory moved into dataHome. The reports
// found are thus those of this run alone, provided the caller passes a fresh directory each time.
ChildRun runChild(const QString &mode, const QTemporaryDir &dataHome)
{
    ChildRun run;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    process.setProcessEnvironment(environment);
    // Both output streams are merged, so the checks need not know which of them a log line went
    // to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(crashChildPath(), {mode});
    // A child that hangs for a minute is killed, and exitStatus() then gives CrashExit, just as if
    // it had died from a signal of its own. A test that expects CrashExit needs a time limit to
    // tell the two apart.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.output = process.readAll();
    // When the child never made this directory, the listing is empty, and so is the list of
    // reports.
    const QDir reports(dataHome.path() + QStringLiteral("/QuorixTests/CrashChild/crash_reports"));
    for (const QFileInfo &info : reports.entryInfoList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            run.reports.append(QString::fromUtf8(file.readAll()));
    }
    return run;
}

class CrashReportTest : public ::testing::Test
{
protected:
    // A skip in SetUp() keeps the test body from running, so a build without the child shows
    // skipped tests and not failed ones.
    void SetUp() override
    {
        if (crashChildPath().isEmpty() || !QFile::exists(crashChildPath()))
            GTEST_SKIP() << "crash_child is not built";
    }
};

} // namespace

TEST_F(CrashReportTest, FaultsUnderTheMonitorLeaveOneReport)
{
    // One fault and what its report must say. The first frame is compared as a prefix: it may span
    // two frames joined by a line break, or stop after the module name where the function is left
    // open, as for "sent-signal".
    struct Case
    {
        const char *mode;
        const char *description;
        const char *thread;
        // The frame that faulted comes first.
        const char *firstFrame;
    };
    const char kAccess[]
        = "The thread tried to read from or write to a virtual address that it does "
          "not have appropriate access to.";
    const Case cases[] = {
        {"null-read", kAccess, "Main Thread", "crash_child - crashChildNullRead()"},
#if defined(__x86_64__)
        // No module holds the address: the walk goes on from the caller.
        {"null-call", kAccess, "Main Thread", "0x00000000()\ncrash_child - crashChildNullCall()"},
#endif
        {"divide-by-zero",
         "The thread tried to divide an integer value by an integer divisor of zero.",
         "Main Thread", "crash_child - crashChildDivideByZero()"},
        {"stack-overflow", "The thread used up its stack.", "Main Thread",
         "crash_child - crashChildRecurse(int, char volatile*)"},
        {"worker-stack-overflow", "The thread used up its stack.", "DeepThread",
         "crash_child - crashChildRecurse(int, char volatile*)"},
        {"simulate-current", kAccess, "Main Thread",
         "crash_child - ExecutionMonitor::simulateCrashInCurrentThread()"},
        {"simulate-worker", kAccess, "ExecutionMonitorCrashSimulatorWorkerThread",
         "crash_child - ExecutionMonitor::simulateCrashInCurrentThread()"},
        {"monitored-thread", kAccess, "MonitoredThread", "crash_child - crashChildNullRead()"},
        {"sent-signal", "Unknown exception.", "Main Thread", "libc.so.6 - "},
        // The report may take no lock the fault left taken: not the
        // allocator's, whoever holds it, and not the logger's.
        {"fault-in-malloc", kAccess, "Main Thread",
         "crash_child - crashChildReadWithoutAllocating()\ncrash_child - crashChildMallocGate()"},
        {"malloc-lock-held", kAccess, "Main Thread",
         "crash_child - crashChildReadWithoutAllocating()"},
        {"fault-in-logger", kAccess, "Main Thread", "crash_child - crashChildNullRead()"},
        {"logger-lock-held", kAccess, "Main Thread", "crash_child - crashChildNullRead()"},
        {"reports-dir-removed", kAccess, "Main Thread", "crash_child - crashChildNullRead()"},
        // The name the thread has at the fault, not at its start.
        {"renamed-thread", kAccess, "RenamedWhileRunning", "crash_child - crashChildNullRead()"},
    };
    // Each mode gets a directory of its own, so the count of exactly one report holds for that
    // mode and is not blurred by earlier ones.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        QTemporaryDir dataHome;
        ASSERT_TRUE(dataHome.isValid());
        const ChildRun run = runChild(QString::fromLatin1(c.mode), dataHome);
        EXPECT_EQ(run.status, QProcess::NormalExit) << run.output.constData();
        EXPECT_EQ(run.exitCode, kCrashExitCode) << run.output.constData();
        ASSERT_EQ(run.reports.size(), 1) << run.output.constData();

        const QString &report = run.reports.first();
        // The four characters skipped are the two line breaks before "Unable", so the text starts
        // at that word. Were the marker missing, indexOf() would give -1 and the text would start
        // at 3, inside the opening line, and fail the next check.
        const QString text = report.mid(report.indexOf(QStringLiteral("\r\n\r\nUnable")) + 4);
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Unable to continue because of a hardware or system error:\n\n\"%1\"\n\n"
                           "Thread: %2\n\nCall stack:\n")
                .arg(QString::fromLatin1(c.description), QString::fromLatin1(c.thread))))
            << text.toStdString();
        // The first section() takes all that follows the heading, the second cuts at the first
        // empty line. For "Call stack:\na - f\nb - g\n\nSorry" this leaves "a - f\nb - g".
        const QString callStack = text.section(QStringLiteral("Call stack:\n"), 1)
                                      .section(QStringLiteral("\n\n"), 0, 0);
        EXPECT_TRUE(callStack.startsWith(QString::fromLatin1(c.firstFrame)))
            << callStack.toStdString();
        // A used-up stack holds more frames of the recursion than a report shows.
        if (!QByteArray(c.mode).contains("stack-overflow")) {
            // The monitor's own frame must appear, which shows that the walk got from the fault
            // through to the function that runs the monitored code.
            EXPECT_TRUE(callStack.contains(QStringLiteral("ExecutionMonitor::execute")))
                << callStack.toStdString();
        }
        // Frames are separated by line breaks with none after the last, so their number is one
        // more than the breaks: 149 breaks are the 150 frames allowed.
        EXPECT_LE(callStack.count(QLatin1Char('\n')) + 1, 150);
        EXPECT_TRUE(text.endsWith(
            QStringLiteral("Sorry, but this error is unrecoverable, application will be closed.")));
        // The same text also went out as an ordinary critical line.
        EXPECT_TRUE(run.output.contains("CRITICAL CoreCrashReporter::onCrashReport:15 - Unable "
                                        "to continue because of a hardware or system error:\n"))
            << run.output.constData();
        EXPECT_TRUE(run.output.contains("Wrote new Crash Report by path:"));
    }
}

TEST_F(CrashReportTest, ReportLinesReachTheLogFile)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const ChildRun run = runChild(QStringLiteral("with-log-file"), dataHome);
    EXPECT_EQ(run.exitCode, kCrashExitCode) << run.output.constData();
    ASSERT_EQ(run.reports.size(), 1);

    const QDir logs(dataHome.path() + QStringLiteral("/QuorixTests/CrashChild/logs"));
    // All log files are joined, so the checks on order below work on a single text.
    QByteArray log;
    for (const QFileInfo &info : logs.entryInfoList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile file(info.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        log += file.readAll();
    }
    // The three records must come in this order: the line logged before the fault, the path of the
    // report, then the report itself.
    const qsizetype before = log.indexOf(" - before the fault\r\n");
    const qsizetype announced = log.indexOf(" DEBUG :0 - Wrote new Crash Report by path:  \"");
    const qsizetype reported
        = log.indexOf(" CRITICAL CoreCrashReporter::onCrashReport:15 - Unable to continue");
    // A missing record has position -1. The first is checked against 0 and each later one must be
    // greater than the one before, so the absence of any of the three fails a check.
    ASSERT_GE(before, 0) << log.constData();
    EXPECT_LT(before, announced);
    EXPECT_LT(announced, reported);
    // The line carries the report as stored, with its resolved frames.
    const QByteArray report = run.reports.first().toUtf8();
    const QByteArray text = report.mid(report.indexOf("\r\n\r\nUnable") + 4);
    // The search starts at the critical record, so the text must stand there or after it, not
    // earlier in the log.
    EXPECT_TRUE(log.mid(reported).contains(text)) << log.constData();
    EXPECT_TRUE(text.contains("crash_child - crashChildNullRead()"));
    // Nothing may be logged after the report, and its record must be complete down to the line
    // end.
    EXPECT_TRUE(log.endsWith("application will be closed.\r\n"));
}

TEST_F(CrashReportTest, ReportKeepsItsRawFramesWhenTheyCannotBeResolved)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const ChildRun run = runChild(QStringLiteral("no-programs"), dataHome);
    // The child uses this exit code to say that it could not set up the filter which stops
    // programs from being started.
    if (run.exitCode == 4)
        GTEST_SKIP() << "no system call filter here";
    EXPECT_EQ(run.exitCode, kCrashExitCode) << run.output.constData();
    ASSERT_EQ(run.reports.size(), 1) << run.output.constData();

    const QString &report = run.reports.first();
    EXPECT_TRUE(report.startsWith(
        QStringLiteral("Please, send this crash report to application manufacturer.\r\n\r\n")));
    const QString text = report.mid(report.indexOf(QStringLiteral("\r\n\r\nUnable")) + 4);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Unable to continue because of a hardware or system error:\n\n\"The thread "
                       "tried to read from or write to a virtual address that it does not have "
                       "appropriate access to.\"\n\nThread: Main Thread\n\nCall stack:\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("\n\nSorry, but this error is unrecoverable, application will be closed.")));
    const QStringList frames = text.section(QStringLiteral("Call stack:\n"), 1)
                                   .section(QStringLiteral("\n\n"), 0, 0)
                                   .split(QLatin1Char('\n'));
    // A minimum depth, so that a report cut down to a frame or two does not pass merely because
    // those are well formed.
    EXPECT_GE(frames.size(), 5);
    // Eight or sixteen hexadecimal digits and nothing else on the line. "0x00001234()" matches,
    // while "libc.so.6 - 0x00007f12abcd0000()" does not, since it names a module.
    const QRegularExpression raw(QStringLiteral("^0x[0-9a-f]{8}([0-9a-f]{8})?\\(\\)$"));
    for (const QString &frame : frames)
        EXPECT_TRUE(raw.match(frame).hasMatch()) << frame.toStdString();
    // The logged record must be the stored text unchanged, so the log too carries the raw frames.
    EXPECT_TRUE(run.output.contains("CRITICAL CoreCrashReporter::onCrashReport:15 - "
                                    + text.toUtf8() + "\r\n"))
        << run.output.constData();
    EXPECT_TRUE(run.output.contains("Wrote new Crash Report by path:"));
}

// A thread without a monitor gets no report: the signal itself ends the process, which shows as
// CrashExit and not as an exit code.
TEST_F(CrashReportTest, FaultOutsideAnyMonitorTakesTheSystemsCourse)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const ChildRun run = runChild(QStringLiteral("unmonitored-thread"), dataHome);
    EXPECT_EQ(run.status, QProcess::CrashExit) << run.output.constData();
    EXPECT_TRUE(run.reports.isEmpty());
}

TEST_F(CrashReportTest, WatchdogEndsAProcessWhoseReportHangs)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    QElapsedTimer elapsed;
    elapsed.start();
    const ChildRun run = runChild(QStringLiteral("hanging-report"), dataHome);
    EXPECT_EQ(run.status, QProcess::CrashExit) << run.output.constData();
    // Below the 60 seconds after which runChild() kills the child. Without this limit that kill
    // would also show as CrashExit, and the test would pass with no watchdog at work.
    EXPECT_LT(elapsed.elapsed(), 50000);
    EXPECT_TRUE(run.reports.isEmpty());
}

TEST_F(CrashReportTest, ExceptionEscapingTheMainFunctionIsAFailedRunWithoutReport)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const ChildRun run = runChild(QStringLiteral("throw"), dataHome);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    // An exception ends in an ordinary return from the child with its own code, so it is not
    // mistaken for a fault, which gives kCrashExitCode.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.output.contains("CRITICAL ExecutionMonitor::execute:59 - "));
    EXPECT_TRUE(run.output.contains("std::exception:  thrown"));
    EXPECT_TRUE(run.reports.isEmpty());
}

TEST_F(CrashReportTest, WithoutCallbackTheReportIsAnOrdinaryCriticalLine)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    const ChildRun run = runChild(QStringLiteral("no-callback"), dataHome);
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.output.constData();
    // The exit code is the same as with a callback; what changes is that no file is written and
    // the text goes to the log alone.
    EXPECT_EQ(run.exitCode, kCrashExitCode) << run.output.constData();
    // Quoted as one string item; the logger turns its escaped breaks back,
    // each continuing the record on a line that begins with a tab.
    EXPECT_TRUE(run.output.contains(
        "CRITICAL ExecutionMonitorImpl::onUnhandledException:42 - \"Unable to continue because of "
        "a hardware or system error:\r\n\t\r\n\t\"The thread tried to read from or write to"))
        << run.output.constData();
    EXPECT_FALSE(run.output.contains("Wrote new Crash Report by path:"));
    EXPECT_TRUE(run.reports.isEmpty());
}

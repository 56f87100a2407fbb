/*
 * Checks the monitor from inside the test process, without raising a real fault: results and log
 * lines of execute(), the life of a thread's monitor, the wording of faults, frames and reports,
 * and the stack walk. Code that gets a monitor runs on threads made for the test, through
 * executeOnOwnThread(), a plain std::thread or MonitoredThread. LineCapture sits in Qt's message
 * handler chain and collects source lines of critical messages in static state shared by all its
 * objects. That list is not cleared, so a test notes its length before the call and looks only at
 * what was added.
 */
#include "ExecutionMonitor.h"
#include "MonitoredThread.h"
#include "WaitUntil.h"
#include "impl/ExecutionMonitorImpl.h"
#include "impl/ExecutionMonitorImplLinux.h"
#include "impl/FaultSignalHandler.h"
#include "impl/StackFrame.h"
#include "impl/StackWalkerImpl.h"

#include "LogCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <thread>

using namespace execution_monitor_impl;

namespace {

// Runs the function on a thread of its own, so that the test thread never
// gets a monitor and later faults there still reach the sanitizers.
int executeOnOwnThread(const std::function<void()> &function)
{
    // Starts at a value that none of the tests expects, so a result that was never assigned would
    // be noticed.
    int result = -1;
    std::thread thread([&] { result = ExecutionMonitor::execute(function); });
    // The thread writes to a local variable by reference, so it must have ended before the result
    // is read or the function returns.
    thread.join();
    return result;
}

// The source lines of the messages, which log readers key on; the messages
// go on to the handler installed before.
class LineCapture
{
public:
    // Only one object may live at a time. A second would store this same handler as the previous
    // one, and the handler would then call itself without end. Handlers have to be put back in the
    // reverse order of their installation.
    LineCapture() { s_previous = qInstallMessageHandler(handler); }
    ~LineCapture() { qInstallMessageHandler(s_previous); }

    static QList<int> criticalLines()
    {
        // The lock covers copying the list, since messages may arrive from other threads
        // meanwhile.
        QMutexLocker locker(&s_mutex);
        return s_criticalLines;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        {
            // Held just while the list is changed and released before the message goes on, so the
            // previous handler does not run under this lock.
            QMutexLocker locker(&s_mutex);
            if (type == QtCriticalMsg)
                s_criticalLines.append(context.line);
        }
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline QMutex s_mutex;
    static inline QList<int> s_criticalLines;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

TEST(ExecutionMonitorTest, ExecuteTurnsThrownExceptionsIntoResultOne)
{
    // A line of 0 with an empty message means that nothing critical may be logged. Otherwise the
    // line is the exact source line that the message must carry, so moving the logging statement
    // in the monitor's source breaks the case.
    struct Case
    {
        const char *name;
        std::function<void()> function;
        int result;
        QString message;
        int line;
    };
    const Case cases[] = {
        {"normal return", [] {}, 0, QString(), 0},
        {"standard exception", [] { throw std::runtime_error("word"); }, 1,
         QStringLiteral("std::exception:  word"), 59},
        {"other exception", [] { throw 42; }, 1, QStringLiteral("Unexpected exception"), 71},
        {"empty function", std::function<void()>(), 1,
         QStringLiteral("std::exception:  bad_function_call"), 59},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        LineCapture lines;
        // The list still holds lines of earlier cases. If it has two entries now and the call adds
        // 59, mid(2) gives just {59}.
        const int linesBefore = LineCapture::criticalLines().size();
        EXPECT_EQ(executeOnOwnThread(c.function), c.result);
        const QList<int> newLines = LineCapture::criticalLines().mid(linesBefore);
        EXPECT_EQ(newLines, c.line ? QList<int> {c.line} : QList<int> {});
        const QStringList critical = capture.messages(QtCriticalMsg);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(critical.isEmpty());
        } else {
            ASSERT_EQ(critical.size(), 1);
            EXPECT_EQ(critical.first(), c.message);
            EXPECT_TRUE(capture.entries().first().function.contains(
                QStringLiteral("ExecutionMonitor::execute")));
        }
    }
}

TEST(ExecutionMonitorTest, MonitorLivesWithItsThreadAndNests)
{
    // A new thread has no monitor yet, which makes the null check at its start meaningful.
    std::thread thread([] {
        EXPECT_EQ(ExecutionMonitorImplLinux::current(), nullptr);
        ExecutionMonitorImplLinux *outer = nullptr;
        ExecutionMonitor::execute([&] {
            outer = ExecutionMonitorImplLinux::current();
            EXPECT_NE(outer, nullptr);
            ExecutionMonitor::execute(
                [&] { EXPECT_EQ(ExecutionMonitorImplLinux::current(), outer); });
        });
        // Kept after the call, until the thread ends.
        EXPECT_EQ(ExecutionMonitorImplLinux::current(), outer);
        // The address of a local variable lies within this thread's stack and counts as a stack
        // fault, while 16 lies far outside it. The monitor is still used here after execute() has
        // returned, which relies on it living as long as the thread.
        int onStack = 0;
        EXPECT_TRUE(outer->isStackFault(quintptr(&onStack)));
        EXPECT_FALSE(outer->isStackFault(quintptr(16)));
    });
    thread.join();
}

TEST(ExecutionMonitorTest, MonitoredThreadRunsItsEventLoopUnderTheMonitor)
{
    MonitoredThread thread;
    EXPECT_EQ(thread.objectName(), QStringLiteral("MonitoredThread"));
    QObject worker;
    // Moved before the thread starts, so the queued call below is delivered by that thread's event
    // loop and not by the test's.
    worker.moveToThread(&thread);
    thread.start();

    std::atomic<bool> ran {false};
    std::atomic<bool> monitored {false};
    std::atomic<bool> onThread {false};
    QMetaObject::invokeMethod(
        &worker,
        [&] {
            monitored = ExecutionMonitorImplLinux::current() != nullptr;
            onThread = QThread::currentThread() == &thread;
            // Set last, so once the waiting test sees it, the two other flags already have their
            // final values.
            ran = true;
        },
        Qt::QueuedConnection);
    EXPECT_TRUE(waitUntil([&] { return ran.load(); }));
    EXPECT_TRUE(monitored);
    EXPECT_TRUE(onThread);
    // The loop must be left and the thread finished before the objects go out of scope, because
    // destroying a running QThread aborts the program.
    thread.quit();
    EXPECT_TRUE(thread.wait(10000));
}

TEST(ExecutionMonitorTest, FaultKindsHaveTheirDescriptions)
{
    struct Case
    {
        int signal;
        int code;
        bool stackFault;
        const char *description;
    };
    // The description depends on signal, code and stack flag together: SIGSEGV with SEGV_MAPERR
    // reads as a bad access or as a used-up stack by the flag alone. A signal that was sent, as
    // with SI_TKILL, and a code that is not known, as 999, both give the general text.
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, false,
         "The thread tried to read from or write to a virtual address that it does not have "
         "appropriate access to."},
        {SIGSEGV, SEGV_MAPERR, true, "The thread used up its stack."},
        {SIGSEGV, SEGV_ACCERR, true, "The thread used up its stack."},
        {SIGSEGV, SI_TKILL, false, "Unknown exception."},
        {SIGSEGV, SEGV_PKUERR, false,
         "The thread tried to read from or write to a virtual address that it does not have "
         "appropriate access to."},
        {SIGSEGV, SEGV_BNDERR, false,
         "The thread tried to access an array element that is out of bounds."},
        {SIGFPE, FPE_INTDIV, false,
         "The thread tried to divide an integer value by an integer divisor of zero."},
        {SIGFPE, FPE_INTOVF, false, "Integer operation overflow."},
        {SIGFPE, FPE_FLTDIV, false,
         "The thread tried to divide a floating-point value by a floating-point divisor of zero."},
        {SIGFPE, FPE_FLTINV, false, "Invalid floating-point operation."},
        {SIGFPE, FPE_FLTSUB, false,
         "The thread tried to access an array element that is out of bounds."},
        {SIGBUS, BUS_ADRALN, false,
         "The thread tried to read or write data that is misaligned on hardware that does not "
         "provide alignment."},
        {SIGBUS, BUS_ADRERR, false,
         "The thread tried to access a page that was not present and the system could not load "
         "the page."},
        {SIGILL, ILL_ILLOPN, false, "The thread tried to execute an invalid instruction."},
        {SIGILL, ILL_PRVOPC, false,
         "The thread tried to execute an instruction whose operation is not allowed in the "
         "current machine mode."},
        {SIGTRAP, SI_KERNEL, false, "A breakpoint was encountered."},
        {SIGTRAP, TRAP_TRACE, false,
         "A trace trap or other single-instruction mechanism signaled that one instruction has "
         "been executed."},
        {SIGILL, 999, false, "Unknown exception."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.signal << "/" << c.code);
        EXPECT_STREQ(faultDescription(c.signal, c.code, c.stackFault), c.description);
    }
}

TEST(ExecutionMonitorTest, FrameTextsAndReportText)
{
    struct Case
    {
        StackFrame frame;
        const char *text;
    };
    // A known function replaces the address; with just a module, the address follows its name.
    // Addresses up to 0xffffffff are padded to 8 digits and larger ones to 16, so 0x100000000
    // becomes "0x0000000100000000()". A source file adds the line number but is not named itself.
    const Case cases[] = {
        {{0x401000, QStringLiteral("main"), QStringLiteral("quorix_server"), QString(), 0},
         "quorix_server - main"},
        {{0x1234, QString(), QString(), QString(), 0}, "0x00001234()"},
        {{0xffffffff, QString(), QString(), QString(), 0}, "0xffffffff()"},
        {{Q_UINT64_C(0x100000000), QString(), QString(), QString(), 0}, "0x0000000100000000()"},
        {{Q_UINT64_C(0x7f12abcd0000), QString(), QStringLiteral("libc.so.6"), QString(), 0},
         "libc.so.6 - 0x00007f12abcd0000()"},
        {{1, QStringLiteral("f"), QStringLiteral("m"), QStringLiteral("f.cpp"), 12},
         "m - f, line: 12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.frame.toString(), QString::fromLatin1(c.text));

    // The whole text is compared, with its empty lines and without a line break at the end.
    EXPECT_EQ(
        crashReportText(QStringLiteral("Desc."), QStringLiteral("Main Thread"),
                        QStringLiteral("a - f\nb - g")),
        QStringLiteral("Unable to continue because of a hardware or system error:\n\n"
                       "\"Desc.\"\n\nThread: Main Thread\n\nCall stack:\na - f\nb - g\n\n"
                       "Sorry, but this error is unrecoverable, application will be closed."));
}

TEST(ExecutionMonitorTest, WalkWithoutContextStartsAtTheCaller)
{
    // Without a signal context the walker has no interrupted state to begin from and walks the
    // stack of the running test.
    const std::unique_ptr<StackWalkerImpl> walker = StackWalkerImpl::create(nullptr);
    const QList<StackFrame> frames = walker->walk(0, 150);
    ASSERT_GE(frames.size(), 3);
    EXPECT_LE(frames.size(), 150);
    // The walk reaches the C library's start of the thread.
    bool libc = false;
    // Compared as a prefix, so the version at the end of the library's file name does not matter.
    for (const StackFrame &frame : frames)
        libc = libc || frame.m_moduleName.startsWith(QStringLiteral("libc.so"));
    EXPECT_TRUE(libc);

    // Two frames must still come back with a first argument of 1, so it does not use up part of
    // the limit given second.
    const QList<StackFrame> limited = walker->walk(1, 2);
    ASSERT_EQ(limited.size(), 2);
    // Two frames are joined by a single line break, with none after the last.
    EXPECT_EQ(walker->callStack(0, 2).count(QLatin1Char('\n')), 1);
}

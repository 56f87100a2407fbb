/*
 * Composes, stores and logs a crash report from inside the fault handler, working in static
 * buffers. setSelected() and then prepare() run beforehand in normal context; on a fault the
 * handler asks isAvailable() and, if it holds, calls report(), which does not return. The buffers
 * have no lock of their own and rely on the handler letting a single thread through.
 */
#include "impl/CoreCrashReportPath.h"

#include "CrashReportWriter.h"
#include "impl/CrashReportResolver.h"
#include "impl/ExecutionMonitorImpl.h"
#include "impl/ExecutionMonitorImplLinux.h"
#include "impl/RawFrame.h"
#include "impl/StackFrame.h"
#include "impl/StackWalkerImplLinux.h"

#include <atomic>
#include <cstring>

namespace execution_monitor_impl {

namespace {

// The fresh process gets this long; the watchdog ends everything at 10 s.
constexpr int kResolverMillis = 5000;
// A description, a thread name and 150 raw frames take a few KiB.
constexpr size_t kMaxReportTextSize = 16384;

std::atomic<bool> g_selected {false};

// Only touched on the crash path, by the one thread that reports.
RawFrame g_frames[kMaxCallStackFrames];
char g_text[kMaxReportTextSize];
CrashReportWriter::StoredReport g_stored;

class ReportText
{
public:
    void append(const char *text, size_t size)
    {
        // Text beyond the buffer is cut, not refused: with 16380 bytes used, a piece of 10 adds 4
        // and later ones add nothing.
        const size_t taken = qMin(size, sizeof(g_text) - m_size);
        std::memcpy(g_text + m_size, text, taken);
        m_size += taken;
    }
    void append(const char *text) { append(text, std::strlen(text)); }
    size_t size() const { return m_size; }

private:
    size_t m_size = 0;
};

} // namespace

// The signature as the compiler names it; the logger shortens it to
// "CoreCrashReporter::onCrashReport".
const char CoreCrashReportPath::kReportFunction[]
    = "static void CoreCrashReporter::onCrashReport(const QString&)";

const QLoggingCategory &CoreCrashReportPath::category()
{
    static const QLoggingCategory crash("crash");
    return crash;
}

void CoreCrashReportPath::setSelected(bool selected)
{
    g_selected.store(selected, std::memory_order_release);
}

void CoreCrashReportPath::prepare()
{
    if (!g_selected.load(std::memory_order_acquire))
        return;
    // Called for its side effect: the first call constructs the static category, which is no work
    // for a fault handler.
    category();
    CrashReportWriter::prepare(kReportFunction, kReportLogLine);
}

bool CoreCrashReportPath::isAvailable()
{
    // The category is made before the flag is set.
    return g_selected.load(std::memory_order_acquire) && category().isCriticalEnabled()
        && CrashReportWriter::isReady();
}

void CoreCrashReportPath::report(const char *description, const ucontext_t &faultState,
                                 const ExecutionMonitorImplLinux &monitor)
{
    const int count
        = StackWalkerImplLinux::captureFaultFrames(faultState, g_frames, kMaxCallStackFrames);

    ReportText text;
    // The pieces spell the same layout as crashReportText(), so a change of wording there belongs
    // here too.
    text.append("Unable to continue because of a hardware or system error:\n\n\"");
    text.append(description);
    text.append("\"\n\nThread: ");
    if (monitor.isMainThread()) {
        text.append("Main Thread");
    } else {
        const char *name = nullptr;
        size_t nameSize = 0;
        monitor.threadName(&name, &nameSize);
        text.append(name, nameSize);
    }
    text.append("\n\nCall stack:\n");
    const size_t framesOffset = text.size();
    for (int i = 0; i < count; ++i) {
        // The newline stands between frames, with none after the last. The resolver rebuilds this
        // block from the same frames and leaves the file alone unless the bytes match.
        if (i > 0)
            text.append("\n");
        char bare[StackFrame::kMaxBareAddressSize];
        text.append(bare, StackFrame::writeBareAddress(g_frames[i].address, bare));
    }
    const size_t framesSize = text.size() - framesOffset;
    text.append("\n\nSorry, but this error is unrecoverable, application will be closed.");

    const bool stored = CrashReportWriter::store(g_text, text.size(), &g_stored);
    if (stored) {
        // framesOffset counts from the start of the text, the resolver from the start of the file:
        // frames 200 bytes into a text that begins at 300 are at 500.
        const pid_t resolver = CrashReportResolver::start(
            g_stored.path, g_stored.textOffset + framesOffset, framesSize, g_frames, count);
        if (resolver > 0)
            CrashReportResolver::wait(resolver, kResolverMillis);
    }
    // Comes after the wait, when the resolver can no longer be rewriting the file. g_text still
    // holds the raw frames.
    CrashReportWriter::log(stored ? &g_stored : nullptr, g_text, text.size());
    terminateProcessNow();
}

} // namespace execution_monitor_impl

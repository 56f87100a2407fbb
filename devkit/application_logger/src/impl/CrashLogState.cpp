/*
 * Holds what the crash path reads in atomics, so that a reader takes no lock. The setters collect
 * their inputs under a mutex and rebuild a complete text record from them, which becomes visible
 * through the exchange of one pointer. Output flags, clock offset, log descriptor and handler
 * state are stored on their own, outside that record. No record exists until a reports directory
 * is set; a report source given earlier waits among the inputs.
 */
#include "impl/CrashLogState.h"

#include "LogEvent.h"
#include "impl/EscapedText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSysInfo>

#include <atomic>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace application_logger_impl {

namespace {

constexpr int kConsoleBit = 1;
constexpr int kFileBit = 2;
constexpr int kReportLineBit = 4;
constexpr int kAnnouncementBit = 8;

// The last values handed to the setters, guarded by the mutex. Each record is built from all of
// them, so directory and source may come in either order.
struct Inputs
{
    QMutex mutex;
    QString dirPath;
    QString platform;
    QByteArray function;
    int line = 0;
};

// Built on first use, so a call made during static initialisation still finds it constructed.
Inputs &inputs()
{
    static Inputs values;
    return values;
}

std::atomic<const CrashLogTexts *> g_texts {nullptr};
std::atomic<int> g_outputs {0};
std::atomic<qint64> g_localTimeOffset {0};
std::atomic<int> g_logFile {-1};
std::atomic<bool> g_handlerInstalled {false};

qint64 currentLocalTimeOffset()
{
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    // Seconds east of UTC with daylight saving included, for example 7200 at UTC+2.
    return local.tm_gmtoff;
}

// What the logger's message handler makes of the announcement of a report
// in this directory, up to the file name, which needs no quoting.
QByteArray announcementPrefixFor(const QString &dirPath)
{
    // The marker stands where the file name will be, so that the stream quotes and escapes the
    // directory just as it does in a real announcement. For the directory /a the message ends in
    // /a/x and a closing quote; cutting two characters leaves it ending in /a/ with the opening
    // quote kept.
    const QString marker = QStringLiteral("x");
    QString message;
    QDebug(&message) << "Wrote new Crash Report by path: " << dirPath + QLatin1Char('/') + marker;
    message = message.trimmed();
    QString result;
    unescapeMessageText(QStringView(message).utf16(), message.size(),
                        [&result](const char16_t *piece, qsizetype size) {
                            result.append(QStringView(piece, size));
                        });
    // The stream closed the quotes after the marker.
    return result.chopped(marker.size() + 1).toUtf8();
}

// Must run with the mutex of the inputs held: two unserialised calls could load the same current
// record, and one of the new records would drop out of the chain.
void publish(Inputs &values)
{
    // An empty directory leaves a record published earlier in force.
    if (values.dirPath.isEmpty())
        return;
    auto texts = std::make_unique<CrashLogTexts>();
    texts->dirPath = values.dirPath;
    texts->platform = values.platform;
    texts->dirPathBytes = values.dirPath.toUtf8();
    texts->applicationLine
        = "Application: " + QCoreApplication::applicationName().toUtf8() + "\r\n";
    texts->versionLine = "Version: " + QCoreApplication::applicationVersion().toUtf8() + "\r\n";
    texts->platformLine = "Platform: " + values.platform.toUtf8() + "\r\n\r\n";
    texts->announcementPrefix = announcementPrefixFor(values.dirPath);
    texts->hasReportSource = !values.function.isEmpty();
    if (texts->hasReportSource) {
        texts->reportLinePlace = " CRITICAL "
            + LogEvent::shortFunctionNameOf(QString::fromUtf8(values.function)).toUtf8() + ':'
            + QByteArray::number(values.line) + " - ";
    }

    // Replaced records are never freed, so an unchanged one must not be published again or the
    // chain would grow with each refresh. The fields left out of the comparison derive from the
    // ones compared.
    const CrashLogTexts *current = g_texts.load(std::memory_order_acquire);
    if (current && current->dirPath == texts->dirPath && current->platform == texts->platform
        && current->applicationLine == texts->applicationLine
        && current->versionLine == texts->versionLine
        && current->hasReportSource == texts->hasReportSource
        && current->reportLinePlace == texts->reportLinePlace) {
        return;
    }
    // The link is set before the release store; a reader that acquires the pointer then sees every
    // field of the record filled in.
    texts->previous = current;
    g_texts.store(texts.release(), std::memory_order_release);
}

} // namespace

void CrashLogState::setReportsDir(const QString &dirPath)
{
    Inputs &values = inputs();
    QMutexLocker locker(&values.mutex);
    // The product name is looked up once and kept for later calls.
    if (values.platform.isEmpty())
        values.platform = QSysInfo::prettyProductName();
    values.dirPath = dirPath;
    g_localTimeOffset.store(currentLocalTimeOffset(), std::memory_order_relaxed);
    publish(values);
}

void CrashLogState::setReportSource(const char *function, int line)
{
    Inputs &values = inputs();
    QMutexLocker locker(&values.mutex);
    // Takes a copy of the name, so the caller's buffer need not outlive the call. A null gives an
    // empty array, which counts as no source.
    values.function = QByteArray(function);
    values.line = line;
    publish(values);
}

void CrashLogState::refresh()
{
    Inputs &values = inputs();
    QMutexLocker locker(&values.mutex);
    // Taken anew even when the texts are unchanged, so that a switch to or from daylight saving
    // reaches the crash path.
    g_localTimeOffset.store(currentLocalTimeOffset(), std::memory_order_relaxed);
    publish(values);
}

// Works from the inputs and not from the published record, so it answers before a directory is
// known.
QString CrashLogState::reportSourceShortName()
{
    Inputs &values = inputs();
    QMutexLocker locker(&values.mutex);
    if (values.function.isEmpty())
        return QString();
    return LogEvent::shortFunctionNameOf(QString::fromUtf8(values.function));
}

void CrashLogState::setOutputs(const Outputs &outputs)
{
    // All four flags travel in one integer, so a reader never sees a mix of old and new settings.
    g_outputs.store((outputs.console ? kConsoleBit : 0) | (outputs.file ? kFileBit : 0)
                        | (outputs.reportLine ? kReportLineBit : 0)
                        | (outputs.announcement ? kAnnouncementBit : 0),
                    std::memory_order_release);
}

// Holds only until the next refresh() or setReportsDir(), which store the system's own offset
// again.
void CrashLogState::setLocalTimeOffset(qint64 seconds)
{
    g_localTimeOffset.store(seconds, std::memory_order_relaxed);
}

void CrashLogState::adoptLogFile(int descriptor)
{
    const int own = g_logFile.load(std::memory_order_acquire);
    if (own >= 0) {
        // The number published first stays the same for good; only the file behind it changes. The
        // flag is given again because a duplicate does not inherit close-on-exec.
        dup3(descriptor, own, O_CLOEXEC);
        return;
    }
    // A failed duplication stores -1, which still reads as no log file, and the next call tries
    // again.
    g_logFile.store(fcntl(descriptor, F_DUPFD_CLOEXEC, 0), std::memory_order_release);
}

void CrashLogState::setHandlerInstalled(bool installed)
{
    g_handlerInstalled.store(installed, std::memory_order_release);
}

const CrashLogTexts *CrashLogState::texts()
{
    return g_texts.load(std::memory_order_acquire);
}

CrashLogState::Outputs CrashLogState::outputs()
{
    const int bits = g_outputs.load(std::memory_order_acquire);
    Outputs result;
    result.console = bits & kConsoleBit;
    result.file = bits & kFileBit;
    result.reportLine = bits & kReportLineBit;
    result.announcement = bits & kAnnouncementBit;
    return result;
}

qint64 CrashLogState::localTimeOffset()
{
    return g_localTimeOffset.load(std::memory_order_relaxed);
}

int CrashLogState::logFile()
{
    return g_logFile.load(std::memory_order_acquire);
}

bool CrashLogState::handlerInstalled()
{
    return g_handlerInstalled.load(std::memory_order_acquire);
}

} // namespace application_logger_impl

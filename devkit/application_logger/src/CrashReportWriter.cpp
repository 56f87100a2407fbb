/*
 * Writes a crash report to a new file with system calls, then puts matching lines on the console
 * and in the log file. Ordinary code calls prepare first, which fixes the source place and has an
 * installed logger publish its verdicts; store and log then work from what CrashLogState holds.
 * store fills a StoredReport with the path and text offset, and log uses both to read the text
 * back. The lines are built in static buffers, so calls must not overlap.
 */
#include "CrashReportWriter.h"

#include "ApplicationLogger.h"
#include "impl/ApplicationLoggerImpl.h"
#include "impl/CrashLogState.h"
#include "impl/EscapedText.h"
#include "impl/LocalTimeText.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using application_logger_impl::CrashLogState;
using application_logger_impl::CrashLogTexts;
using application_logger_impl::LocalTimeText;

namespace {

constexpr char kNotice[] = "Please, send this crash report to application manufacturer.\r\n\r\n";
constexpr char kFilePrefix[] = "/crash-";
constexpr char kFileSuffix[] = ".log";
// As many reports of one second as the logger itself tells apart.
constexpr int kMaxSameSecondNames = 1000;
// The text read back for the log line; a longer one is cut.
constexpr size_t kMaxLoggedText = 1024 * 1024;

// Only touched on the crash path.
char g_loggedText[kMaxLoggedText];
// An escaped break grows by half; room for the place and the break besides.
char g_line[kMaxLoggedText + kMaxLoggedText / 2 + 4096];

// A bounded text in a fixed buffer: what does not fit is dropped.
class FixedText
{
public:
    FixedText(char *buffer, size_t capacity)
        : m_buffer(buffer)
        , m_capacity(capacity)
    { }

    void append(const char *text, size_t size)
    {
        // The subtraction cannot wrap as long as m_size stays within m_capacity, which append
        // keeps and resize leaves to its caller.
        const size_t room = m_capacity - m_size;
        const size_t taken = size < room ? size : room;
        std::memcpy(m_buffer + m_size, text, taken);
        m_size += taken;
    }
    void append(const char *text) { append(text, std::strlen(text)); }
    void append(const QByteArray &text) { append(text.constData(), size_t(text.size())); }

    char *data() const { return m_buffer; }
    size_t size() const { return m_size; }
    // Meant for shrinking: nothing is checked or filled in here, and removeMarkup passes a size no
    // larger than the current one.
    void resize(size_t size) { m_size = size; }
    // Room held back at construction, so that an ending always fits.
    void release(size_t room) { m_capacity += room; }

private:
    char *m_buffer;
    size_t m_capacity;
    size_t m_size = 0;
};

qint64 currentUtcMillis()
{
    struct timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A single write may take only part of the data, so the loop goes on from where it stopped. An
// interrupted call is repeated; a result of zero counts as failure, which keeps the loop from
// spinning.
bool writeAll(int descriptor, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// The directory and its missing parents, as QDir::mkpath makes them.
void makeDirectories(const QByteArray &dirPath, char *scratch)
{
    // The scratch buffer needs room for the path and its terminator; store checks the length
    // beforehand.
    const size_t size = size_t(dirPath.size());
    std::memcpy(scratch, dirPath.constData(), size);
    scratch[size] = '\0';
    // Starting at 1 keeps a leading slash from being cut to an empty path. For "/a/b" this makes
    // "/a" here and "/a/b" after the loop. Results of mkdir are ignored, because an existing
    // directory is normal and a real failure shows when the report file is opened.
    for (size_t i = 1; i < size; ++i) {
        if (scratch[i] != '/')
            continue;
        scratch[i] = '\0';
        mkdir(scratch, 0777);
        scratch[i] = '/';
    }
    mkdir(scratch, 0777);
}

void appendDecimal(FixedText &text, int value)
{
    char digits[12];
    int count = 0;
    // Digits come out last first and are appended backwards: 205 is held as 5, 0, 2. The test at
    // the end lets 0 still give one digit.
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        text.append(&digits[--count], 1);
}

// "crash-<stamp>.log", or "crash-<stamp>-1.log" ... when one of the same
// second stands there: a report is never written over another.
int createReportFile(const QByteArray &dirPath, const LocalTimeText &time, char *path)
{
    char stamp[LocalTimeText::kFileStampSize];
    time.writeFileStamp(stamp);
    for (int n = 0; n < kMaxSameSecondNames; ++n) {
        // One byte of the path buffer is held back for the terminator written below. Each attempt
        // rebuilds the name from the start.
        FixedText name(path, CrashReportWriter::kMaxPathSize - 1);
        name.append(dirPath);
        name.append(kFilePrefix);
        name.append(stamp, sizeof(stamp));
        if (n > 0) {
            name.append("-");
            appendDecimal(name, n);
        }
        name.append(kFileSuffix);
        path[name.size()] = '\0';
        // O_EXCL makes the check for an existing file and its creation one step. Only EEXIST leads
        // to the next number; any other error ends the search at once.
        const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Reads from the text offset to the end of the file or until the buffer is full; a full buffer
// still counts as success. After a failed open, seek or read, ok is false and the returned size is
// not to be relied on.
size_t readBack(const CrashReportWriter::StoredReport &report, char *buffer, size_t capacity,
                bool *ok)
{
    *ok = false;
    const int descriptor = open(report.path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    size_t size = 0;
    if (lseek(descriptor, off_t(report.textOffset), SEEK_SET) == off_t(report.textOffset)) {
        *ok = true;
        while (size < capacity) {
            const ssize_t got = read(descriptor, buffer + size, capacity - size);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                *ok = false;
            if (got <= 0)
                break;
            size += size_t(got);
        }
    }
    close(descriptor);
    return size;
}

// Markup of rich-text views means nothing in a plain log; removed as the
// logger removes it, each kind in one pass over the whole line.
void removeMarkup(FixedText &line, const char *markup)
{
    // Compacts in place: kept never passes i, so no unread byte is overwritten. Text joined by a
    // removal is not looked at again, so "[p[pre]re]" leaves "[pre]".
    const size_t markupSize = std::strlen(markup);
    char *data = line.data();
    const size_t size = line.size();
    size_t kept = 0;
    size_t i = 0;
    while (i < size) {
        if (i + markupSize <= size && std::memcmp(data + i, markup, markupSize) == 0) {
            i += markupSize;
            continue;
        }
        data[kept++] = data[i++];
    }
    line.resize(kept);
}

void writeLine(FixedText &line, int console, int logFile)
{
    removeMarkup(line, "[pre]");
    removeMarkup(line, "[/pre]");
    // Callers build the line with a capacity two bytes short of the buffer. Giving them back here,
    // once per line, makes the break fit even when the text was cut.
    line.release(2);
    line.append("\r\n", 2);
    if (console >= 0)
        writeAll(console, line.data(), line.size());
    if (logFile >= 0)
        writeAll(logFile, line.data(), line.size());
}

// The zone offset comes from CrashLogState because localtime_r is not async-signal-safe.
void beginLine(FixedText &line)
{
    char time[LocalTimeText::kLineTimeSize];
    LocalTimeText(currentUtcMillis(), CrashLogState::localTimeOffset()).writeLineTime(time);
    line.append(time, sizeof(time));
}

} // namespace

void CrashReportWriter::prepare(const char *function, int line)
{
    // The source has to be set before the outputs are updated, since the verdict on the report
    // line is worked out from its short name.
    CrashLogState::setReportSource(function, line);
    CrashLogState::refresh();
    // Without a logger there is nothing to decide yet; making one here would
    // install its message handler behind the application's back.
    if (CrashLogState::handlerInstalled()) {
        static_cast<application_logger_impl::ApplicationLoggerImpl *>(ApplicationLogger::instance())
            ->updateCrashLogOutputs();
    }
}

bool CrashReportWriter::isReady()
{
    const CrashLogTexts *texts = CrashLogState::texts();
    return CrashLogState::handlerInstalled() && texts && texts->hasReportSource;
}

// Returns true only when the header and the whole text were written. A failure after the file was
// created leaves that file in place, possibly with part of the contents.
bool CrashReportWriter::store(const char *text, size_t size, StoredReport *report)
{
    const CrashLogTexts *texts = CrashLogState::texts();
    // Room for the file name after the directory.
    if (!texts || size_t(texts->dirPathBytes.size()) + 64 >= kMaxPathSize)
        return false;
    const LocalTimeText time(currentUtcMillis(), CrashLogState::localTimeOffset());
    // The report's path buffer serves as scratch space first; createReportFile then overwrites it
    // with the final name.
    makeDirectories(texts->dirPathBytes, report->path);
    const int descriptor = createReportFile(texts->dirPathBytes, time, report->path);
    if (descriptor < 0)
        return false;

    char timestamp[64];
    FixedText timestampLine(timestamp, sizeof(timestamp));
    timestampLine.append("Timestamp: ");
    char date[LocalTimeText::kMaxTextDateSize];
    timestampLine.append(date, time.writeTextDate(date));
    timestampLine.append("\r\n");

    const struct
    {
        const char *data;
        size_t size;
    } items[] = {
        {kNotice, sizeof(kNotice) - 1},
        {timestampLine.data(), timestampLine.size()},
        {texts->applicationLine.constData(), size_t(texts->applicationLine.size())},
        {texts->versionLine.constData(), size_t(texts->versionLine.size())},
        {texts->platformLine.constData(), size_t(texts->platformLine.size())},
    };
    bool ok = true;
    report->textOffset = 0;
    // After a failed write the remaining ones are skipped. The offset is the sum of the header
    // items' sizes, which is where readBack starts.
    for (const auto &item : items) {
        ok = ok && writeAll(descriptor, item.data, item.size);
        report->textOffset += item.size;
    }
    ok = ok && writeAll(descriptor, text, size);
    close(descriptor);
    return ok;
}

void CrashReportWriter::log(const StoredReport *report, const char *text, size_t size)
{
    const CrashLogTexts *texts = CrashLogState::texts();
    const CrashLogState::Outputs outputs = CrashLogState::outputs();
    // A descriptor of -1 stands for no file output; with the console off as well there is nothing
    // to do.
    const int logFile = outputs.file ? CrashLogState::logFile() : -1;
    if (!texts || (!outputs.console && logFile < 0))
        return;

    if (report) {
        bool ok = false;
        const size_t stored = readBack(*report, g_loggedText, sizeof(g_loggedText), &ok);
        // An empty text read successfully replaces the given one too; only a failed read keeps the
        // caller's.
        if (ok) {
            text = g_loggedText;
            size = stored;
        }
        if (outputs.announcement) {
            FixedText line(g_line, sizeof(g_line) - 2);
            beginLine(line);
            line.append(" DEBUG :0 - ");
            line.append(texts->announcementPrefix);
            const char *name = std::strrchr(report->path, '/');
            line.append(name ? name + 1 : report->path);
            line.append("\"");
            // Both lines share g_line, so this one must be written out before the next is begun.
            // It goes to stdout and the report to stderr, the same split the logger's console
            // output makes between debug and critical messages.
            writeLine(line, outputs.console ? STDOUT_FILENO : -1, logFile);
        }
    }
    if (outputs.reportLine && texts->hasReportSource) {
        FixedText line(g_line, sizeof(g_line) - 2);
        beginLine(line);
        line.append(texts->reportLinePlace);
        application_logger_impl::unescapeMessageText(
            text, qsizetype(size), [&line](const char *piece, qsizetype pieceSize) {
                line.append(piece, size_t(pieceSize));
            });
        writeLine(line, outputs.console ? STDERR_FILENO : -1, logFile);
    }
}

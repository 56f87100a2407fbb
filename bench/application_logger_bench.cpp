// Cost of one log line: one that the level drops, and one that is written to
// a log file. A raw write(2) of the same bytes is the reference for the
// written line; allocations per line are counted by wrapping malloc.

#include "ApplicationLogger.h"
#include "impl/ApplicationLoggerImpl.h"
#include "impl/LogFiles.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

extern "C" {
// The allocator entry points inside glibc. The wrappers below forward to them, because calling
// malloc from its own replacement would recurse without end.
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
}

namespace {
// Constant-initialized, so it is ready before any static constructor allocates. It counts for the
// whole process, on all threads.
std::atomic<long long> g_allocations {0};
}

// C linkage and the library's own name make this definition replace the one from libc, so
// allocations made by Qt or by operator new are counted too. Relaxed order is enough because only
// the total is read.
extern "C" void *malloc(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void *calloc(size_t count, size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

// Counts one per call, even when the block could grow in place.
extern "C" void *realloc(void *pointer, size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}

namespace {

struct BenchClass
{
    static const char *function() { return Q_FUNC_INFO; }
};

// QMessageLogContext keeps only the pointers it is given. These strings have static storage, so
// they stay valid for every benchmark.
const QMessageLogContext kContext(__FILE__, 42, BenchClass::function(), "default");

// The directory is created on the first call and removed with its contents when the static is
// destroyed at exit.
QTemporaryDir &dataHome()
{
    static QTemporaryDir dir;
    return dir;
}

// Changes the one shared logger, and the settings last beyond the benchmark that made them, so
// each logging benchmark calls this before its loop.
void configure(LogLevel level, bool file)
{
    ApplicationLogger::instance()->configure(ApplicationLoggerSettings(
        false, file, level, ApplicationLoggerSettings::kMaxLogFileSize, 10, false, QString(),
        dataHome().path() + QStringLiteral("/logs")));
}

void BM_DroppedDebugLine_Handler(benchmark::State &state)
{
    configure(LogLevel(LogLevel::Info), false);
    const QString message = QStringLiteral("a debug line that nobody reads 12345");
    for (auto _ : state)
        application_logger_impl::messageHandler(QtDebugMsg, kContext, message);
}
BENCHMARK(BM_DroppedDebugLine_Handler);

// The whole path of a qDebug() statement, most of which is Qt building the
// message before the handler sees it.
void BM_DroppedDebugLine_Stream(benchmark::State &state)
{
    configure(LogLevel(LogLevel::Info), false);
    for (auto _ : state)
        qDebug() << "a debug line that nobody reads" << 12345;
}
BENCHMARK(BM_DroppedDebugLine_Stream);

void BM_WrittenLine_Handler(benchmark::State &state)
{
    configure(LogLevel(LogLevel::Debug), true);
    const QString message = QStringLiteral("a line written to the log file, id 12345");
    // Open the file outside the timing.
    application_logger_impl::messageHandler(QtInfoMsg, kContext, message);
    // Read after the first line has been logged, so opening the file is not counted: 3000 further
    // allocations over 1000 iterations report 3 per line.
    const long long before = g_allocations.load();
    for (auto _ : state)
        application_logger_impl::messageHandler(QtInfoMsg, kContext, message);
    state.counters["allocations_per_line"]
        = benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
    configure(LogLevel(LogLevel::Debug), false);
    application_logger_impl::closeLogFile();
}
BENCHMARK(BM_WrittenLine_Handler);

void BM_WrittenLine_RawWrite(benchmark::State &state)
{
    // Lies in the same temporary directory as the logger's folder, so both written-line benchmarks
    // use the same file system.
    const QByteArray path = (dataHome().path() + QStringLiteral("/raw.log")).toLocal8Bit();
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Formatted in advance, so the loop measures one system call per line and no text building.
    const QByteArray line = "12:00:00:000 INFO BenchClass::function:42 - a line written to the log "
                            "file, id 12345\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(write(fd, line.constData(), size_t(line.size())));
    close(fd);
}
BENCHMARK(BM_WrittenLine_RawWrite);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Set before the logger instance is first requested, so that a data path looked up from then
    // on leads into the temporary directory and not the user's own.
    qputenv("XDG_DATA_HOME", dataHome().path().toUtf8());
    ApplicationLogger::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Puts Qt's default handler back, so messages printed while the application object and the
    // statics are torn down no longer go to the logger.
    qInstallMessageHandler(nullptr);
    return 0;
}

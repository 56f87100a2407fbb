#include "BenchSupport.h"

#include "EngineImpl.h"
#include "NetworkMessage.h"
#include "User.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"
#include "prime/QtEventDispatcher.h"
#include "serialization/ArgList.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace bench_support {

QString benchFolder()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                     : QDir::tempPath();
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

qint64 millisSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

sqlite3 *storageConnection(const QString &path)
{
    const QVariant handle = QSqlDatabase::database(path, false).driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool isInTransaction(const QString &path)
{
    return sqlite3_get_autocommit(storageConnection(path)) == 0;
}

void commitPass(const QString &path)
{
    sqlite3 *connection = storageConnection(path);
    while (sqlite3_get_autocommit(connection) == 0)
        QCoreApplication::processEvents();
}

void finishPass(const QString &path)
{
    QDeadlineTimer deadline(60000);
    QCoreApplication::processEvents();
    while (isInTransaction(path) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

User benchUser(qint64 userId)
{
    return User(userId, QStringLiteral("user-%1").arg(userId),
                QStringLiteral("5baa61e4c9b93f3f0682250b6cf8331b7ee68fd8"), UserStatus::Active,
                false, UserProperties(), 1700000000000 + userId, 1700000000000 + userId);
}

std::unique_ptr<engine_impl::EngineImpl> engineOverCache(const QString &path, Storage **cache)
{
    *cache = storage_cache_impl::StorageCacheImpl::create(new StorageImpl(path), nullptr);
    return std::make_unique<engine_impl::EngineImpl>(*cache, nullptr);
}

void reportEngineAgainstStorage(benchmark::State &state, qint64 rows, double engineSeconds,
                                double storageSeconds)
{
    state.counters["engine_per_s"] = benchmark::Counter(double(rows) / engineSeconds);
    state.counters["storage_per_s"] = benchmark::Counter(double(rows) / storageSeconds);
    state.counters["ratio"] = benchmark::Counter(storageSeconds / engineSeconds);
}

int runBenchmarks(int argc, char **argv, const std::function<void()> &afterRun)
{
    // As the server runs.
    QtEventDispatcher::useQtOwn();
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (afterRun)
        afterRun();
    printFigures();
    if (anyCheckFailed()) {
        std::fprintf(stderr, "FAILED: a figure missed its target or a run did not hold.\n");
        return 1;
    }
    return 0;
}

namespace {

bool g_anyCheckFailed = false;

// The figures checked so far, each with the value of its latest run: a
// benchmark run again with more iterations replaces what its shorter runs
// measured.
struct Figure
{
    std::string name;
    double value;
    const char *relation;
    double target;
    bool holds;
};

std::vector<Figure> &figures()
{
    static std::vector<Figure> list;
    return list;
}

bool record(const char *name, double value, const char *relation, double target, bool holds)
{
    std::vector<Figure> &list = figures();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [name](const Figure &figure) { return figure.name == name; });
    if (it == list.end()) {
        list.push_back(Figure {name, value, relation, target, holds});
    } else {
        *it = Figure {name, value, relation, target, holds};
    }
    return holds;
}

} // namespace

bool checkAtLeast(const char *figure, double value, double target)
{
    return record(figure, value, ">=", target, value >= target);
}

bool checkAtMost(const char *figure, double value, double target)
{
    return record(figure, value, "<=", target, value <= target);
}

bool checkThat(const char *what, bool holds)
{
    if (!holds) {
        std::printf("%s: FAILED\n", what);
        std::fflush(stdout);
        g_anyCheckFailed = true;
    }
    return holds;
}

void failRun(benchmark::State &state, const char *why)
{
    checkThat(why, false);
    state.SkipWithError(why);
}

bool anyCheckFailed()
{
    bool failed = g_anyCheckFailed;
    for (const Figure &figure : figures()) {
        failed = failed || !figure.holds;
    }
    return failed;
}

void printFigures()
{
    for (const Figure &figure : figures()) {
        std::printf("%s: %.4g (target %s %.4g)%s\n", figure.name.c_str(), figure.value,
                    figure.relation, figure.target, figure.holds ? "" : " MISSED");
    }
    std::fflush(stdout);
}

CopyBuffers::CopyBuffers(size_t size)
    : m_size(std::max<size_t>(size, 1))
{
    constexpr size_t kPage = 4096;
    const size_t span = (m_size + kPage - 1) / kPage * kPage;
    m_memory = static_cast<char *>(std::aligned_alloc(kPage, 2 * span + kPage));
    m_source = m_memory;
    m_destination = m_memory + span + kPage / 2;
    // Both blocks are touched once, so that no copy pays for page faults.
    std::memset(m_source, 'x', m_size);
    std::memset(m_destination, 0, m_size);
}

CopyBuffers::~CopyBuffers()
{
    std::free(m_memory);
}

double CopyBuffers::timedCopy()
{
    // A byte changed between copies keeps the copy from being dropped.
    m_source[m_round % m_size] = char(m_round);
    ++m_round;
    const auto start = Clock::now();
    std::memcpy(m_destination, m_source, m_size);
    benchmark::ClobberMemory();
    return secondsSince(start);
}

bool parsePayload(const QByteArray &frame, ArgList *args)
{
    return ArgList::fromByteArray(QByteArray::fromRawData(frame.constData() + 2, frame.size() - 2),
                                  args);
}

QByteArray withTypeCode(const QByteArray &frame, const ArgList &payload)
{
    const QByteArray bytes = payload.toByteArray();
    QByteArray written;
    written.reserve(2 + bytes.size());
    written.append(frame.constData(), 2);
    written.append(bytes);
    return written;
}

qsizetype decodeAndEncode(const QByteArray &frame)
{
    const std::unique_ptr<client_server_protocol::NetworkMessage> decoded(
        client_server_protocol::NetworkMessage::createFromByteArray(frame));
    return decoded->toByteArray().size();
}

bool serveUntil(const std::function<bool()> &condition, int timeoutMillis)
{
    const auto start = Clock::now();
    // Wakes the wait below when nothing else comes.
    QTimer wake;
    wake.start(50);
    while (!condition()) {
        if (secondsSince(start) * 1000 > timeoutMillis) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace bench_support

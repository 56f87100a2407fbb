// Directory synchronisation of 10,000 users from a real slapd on loopback
// into an engine over a SQLite file: a first run that creates every user,
// then runs with nothing changed, which must write nothing. The reference,
// in the same run, is ldapsearch fetching the same entries with the same
// filter and attributes, timed around its process.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "DirectoryFieldMapping.h"
#include "DirectoryServerOptions.h"
#include "DirectoryServerSession.h"
#include "DirectoryServerSynchronizer.h"
#include "DirectoryServerUserSynchronizerUtil.h"
#include "EngineImpl.h"
#include "ServerPropertyEngine.h"
#include "SlapdServer.h"
#include "User.h"
#include "UserEngine.h"
#include "serialization/ArgList.h"

using bench_support::Clock;

namespace {

// Both sides are held to this count: the first run must create this many users and ldapsearch must
// find as many entries, otherwise the benchmark fails before any ratio is taken.
constexpr int kUsers = 10000;
constexpr int kPictureBytes = 2048;
// Unchanged runs, each followed by one ldapsearch; the medians are reported.
constexpr int kUnchangedRounds = 5;

// Writes each pair as a 16-bit key followed by its attribute name and lets fromByteArray parse the
// result, so the order and width of the writes must match what that parser reads. Each attribute
// named here also has to be filled by usersLdif, or its property would add nothing to the work
// measured.
DirectoryFieldMapping benchMapping()
{
    const QList<QPair<UserPropertyKey, QString>> pairs {
        {UserPropertyKey::FirstName, QStringLiteral("givenName")},
        {UserPropertyKey::LastName, QStringLiteral("sn")},
        {UserPropertyKey::DateOfBirth, QStringLiteral("description")},
        {UserPropertyKey::JobTitle, QStringLiteral("title")},
        {UserPropertyKey::PhoneNumbers, QStringLiteral("telephoneNumber")},
        {UserPropertyKey::EmailAddresses, QStringLiteral("mail")},
        {UserPropertyKey::UserAvatar, QStringLiteral("jpegPhoto")},
    };
    ArgList args;
    for (const auto &pair : pairs) {
        args.addInt16(qint16(pair.first.value()));
        args.addString(pair.second);
    }
    return DirectoryFieldMapping::fromByteArray(args.toByteArray());
}

// A picture of its own for every user, so that no two compare equal.
QByteArray pictureOf(int index)
{
    // The fixed prefix takes 10 bytes and the decimal index fills the rest. For index 123, 680
    // repeats bring the size to 2050, and the truncation below cuts it back to 2048, so entries do
    // not differ in picture size.
    QByteArray bytes = QByteArray::fromHex("ffd8ffe000104a464946");
    const QByteArray tag = QByteArray::number(index);
    while (bytes.size() < kPictureBytes) {
        bytes += tag;
    }
    bytes.truncate(kPictureBytes);
    return bytes;
}

QByteArray usersLdif(const SlapdServer &slapd)
{
    QByteArray ldif;
    // Base64 turns 3 bytes into 4, so a 2048-byte picture needs about 2730 characters; with 512
    // for the other lines that is some 32 MB in all, reserved once instead of being regrown and
    // copied while appending.
    ldif.reserve(qsizetype(kUsers) * (kPictureBytes * 4 / 3 + 512));
    for (int i = 0; i < kUsers; ++i) {
        const QByteArray uid = "user-" + QByteArray::number(i).rightJustified(5, '0');
        const QByteArray number = QByteArray::number(i);
        ldif += "dn: " + slapd.userDn(QString::fromLatin1(uid)).toUtf8() + "\n";
        ldif += "objectClass: inetOrgPerson\n";
        // Values derive from the index, so each run loads the same directory. For i = 123 the uid
        // is user-00123, the title Engineer 4 and the description 19730716: year 50 + 23, month 1
        // + 6, day 1 followed by 6. Months stay within 01 to 09 and days within 10 to 18, so each
        // date exists. The double colon after jpegPhoto marks Base64, and the empty line ends the
        // entry.
        ldif += "uid: " + uid + "\ncn: User " + number + "\nsn: Surname" + number
            + "\ngivenName: Given" + number + "\ntitle: Engineer " + QByteArray::number(i % 17)
            + "\nmail: " + uid + "@quorix.test\ntelephoneNumber: +1 555 " + number
            + "\ntelephoneNumber: +1 556 " + number + "\ndescription: 19"
            + QByteArray::number(50 + i % 50) + "0" + QByteArray::number(1 + i % 9) + "1"
            + QByteArray::number(i % 9) + "\njpegPhoto:: " + pictureOf(i).toBase64() + "\n\n";
    }
    return ldif;
}

// The base DN and the uid attribute must agree with the base and filter in ldapsearchArguments;
// otherwise the two timings would cover different sets of entries.
DirectoryServerOptions benchOptions(const SlapdServer &slapd)
{
    return DirectoryServerOptions(true, HostPort(slapd.host(), slapd.port()), false,
                                  slapd.adminDn(), slapd.adminPassword(), slapd.baseDn(),
                                  QStringLiteral("uid"), true, 3600000, benchMapping());
}

// What the database file saw: changes made on the storage's connection and
// commits seen from a second connection.
class DatabaseWrites
{
public:
    explicit DatabaseWrites(const QString &path)
        : m_path(path)
    {
        // Opening read-only does not create a file, so the database must already exist when this
        // object is built. The connection has to be separate from the storage's, because
        // data_version does not report commits made on the connection that asks.
        sqlite3_open_v2(path.toUtf8().constData(), &m_observer, SQLITE_OPEN_READONLY, nullptr);
    }
    ~DatabaseWrites() { sqlite3_close(m_observer); }
    // The raw observer handle has one owner; a copy would close it a second time.
    DatabaseWrites(const DatabaseWrites &) = delete;
    DatabaseWrites &operator=(const DatabaseWrites &) = delete;

    // A running total for the storage's connection, including rows not yet committed. Only the
    // difference between two readings says what a run wrote.
    qint64 totalChanges() const
    {
        return sqlite3_total_changes64(bench_support::storageConnection(m_path));
    }

    // Changes whenever another connection commits to the file.
    qint64 dataVersion() const
    {
        // The number has meaning only when compared with an earlier reading from this same
        // connection. It is -1 when the query gives no row.
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_observer, "PRAGMA data_version", -1, &statement, nullptr);
        qint64 version = -1;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            version = sqlite3_column_int64(statement, 0);
        }
        // An unfinalized statement would keep sqlite3_close from closing the observer.
        sqlite3_finalize(statement);
        return version;
    }

private:
    QString m_path;
    sqlite3 *m_observer = nullptr;
};

// Runs the event loop until the synchroniser's session has gone (the search
// was answered and handled, or the run failed) and its writes are
// committed; false after a minute.
bool waitForRunEnd(DirectoryServerSynchronizer *synchronizer, const QString &path)
{
    // The end of a run is recognised by the synchroniser having no session child, so the run must
    // already have its session when this is called: with none, the loop ends at once. A failed run
    // ends the same way as a good one, which is why the caller checks the stored users itself.
    // Deferred deletions are sent explicitly because processEvents, called outside a running event
    // loop, leaves them pending and a finished session would remain a child.
    QDeadlineTimer deadline(60000);
    for (;;) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (synchronizer->findChildren<DirectoryServerSession *>().isEmpty()) {
            break;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    // Ending the pass here puts the commit inside the caller's timing and makes it visible to the
    // observer connection, which sees nothing of an open transaction.
    bench_support::finishPass(path);
    return !bench_support::isInTransaction(path);
}

// Call this after the directory options are stored: the attribute list is taken from the engine,
// so that ldapsearch asks for what the synchroniser asks for.
QStringList ldapsearchArguments(const SlapdServer &slapd, Engine *engine)
{
    QStringList arguments {
        "-x",     "-LLL",
        "-o",     "ldif-wrap=no",
        "-H",     QStringLiteral("ldap://127.0.0.1:%1").arg(slapd.port()),
        "-D",     slapd.adminDn(),
        "-w",     slapd.adminPassword(),
        "-b",     slapd.baseDn(),
        "-s",     "sub",
        "-a",     "always",
        "-z",     "0",
        "-l",     QString::number(DirectoryServerSynchronizer::SearchTimeLimitSeconds),
        "(uid=*)"};
    arguments += DirectoryServerUserSynchronizerUtil::requestedAttributeNames(engine);
    return arguments;
}

// Seconds for one ldapsearch with its output thrown away; negative when it
// failed.
double timeLdapsearch(const QStringList &arguments)
{
    // The time covers process start, connection, bind and the whole transfer. Sending output to
    // the null device keeps this process from having to read megabytes through a pipe within the
    // measurement.
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const Clock::time_point start = Clock::now();
    process.start(QStringLiteral("/usr/bin/ldapsearch"), arguments);
    // waitForFinished also returns false when the program could not be started. The exit code is
    // meaningful only after a normal exit, so the exit status is tested first.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        return -1;
    }
    return bench_support::secondsSince(start);
}

// The entries ldapsearch finds, counted from its LDIF.
qint64 ldapsearchEntries(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/ldapsearch"), arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        return -1;
    }
    // The added newline lets the first entry match as well: output starting with "dn: " has no
    // line break before it, and two entries would count as one.
    const QByteArray output = "\n" + process.readAllStandardOutput();
    return output.count("\ndn: ");
}

// Takes a copy, so sorting leaves the caller's order alone. Five values give the third smallest;
// an even count gives the upper of the two middle ones, so 1, 2, 3, 4 yields 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_DirectorySync(benchmark::State &state)
{
    if (!SlapdServer::isAvailable()) {
        bench_support::failRun(state, "slapd or ldap-utils are not installed");
        return;
    }
    SlapdServer slapd;
    QString error;
    if (!slapd.start(&error)) {
        bench_support::failRun(state, qPrintable(error));
        return;
    }
    const Clock::time_point loadStart = Clock::now();
    if (!slapd.add(usersLdif(slapd), &error)) {
        bench_support::failRun(state, qPrintable(error));
        return;
    }
    const double loadSeconds = bench_support::secondsSince(loadStart);

    // Declared before the engine so that the folder is removed only after the synchroniser and the
    // engine, destroyed in reverse order, are gone.
    QTemporaryDir dir(bench_support::benchFolder() + QStringLiteral("/directory_sync_XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("quorix.db"));
    Storage *cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> engine = bench_support::engineOverCache(path, &cache);
    qint64 engineEvents = 0;
    QObject::connect(engine.get(), &Engine::engineEvent, [&engineEvents] { ++engineEvents; });
    DirectoryServerSynchronizer synchronizer(engine.get(), nullptr);
    // The start-up run finds the directory off.
    QCoreApplication::processEvents();
    // Commits whatever start-up wrote before the observer is opened, so that none of it is counted
    // against a later run.
    bench_support::finishPass(path);
    const DatabaseWrites writes(path);

    for (auto _ : state) {
        // The first run: storing the options starts it.
        const qint64 eventsBeforeFirst = engineEvents;
        const Clock::time_point firstStart = Clock::now();
        engine->serverPropertyEngine()->setDirectoryServerOptions(benchOptions(slapd));
        if (!waitForRunEnd(&synchronizer, path)) {
            bench_support::failRun(state, "the first run did not end");
            return;
        }
        const double firstSeconds = bench_support::secondsSince(firstStart);
        const qint64 firstEvents = engineEvents - eventsBeforeFirst;
        // Counts only users marked as coming from the directory, so any other account in the
        // database does not hide a missing one.
        qint64 created = 0;
        for (const User &user : engine->userEngine()->selectAllUsers()) {
            created += user.properties().isUserFromDirectoryServer() ? 1 : 0;
        }
        if (created != kUsers) {
            bench_support::failRun(state, "the first run did not create every user");
            return;
        }

        const QStringList arguments = ldapsearchArguments(slapd, engine.get());
        const qint64 found = ldapsearchEntries(arguments);
        if (found != kUsers) {
            bench_support::failRun(state, "ldapsearch did not find every user");
            return;
        }

        // Runs with nothing changed, each started as the timer starts one.
        std::vector<double> unchangedSeconds;
        std::vector<double> ldapsearchSeconds;
        qint64 unchangedEvents = 0;
        qint64 unchangedChanges = 0;
        qint64 unchangedCommits = 0;
        for (int round = 0; round < kUnchangedRounds; ++round) {
            // The baselines are read before the clock starts and compared after it has been read
            // again, which keeps the SQLite queries out of the timing.
            const qint64 eventsBefore = engineEvents;
            const qint64 changesBefore = writes.totalChanges();
            const qint64 versionBefore = writes.dataVersion();
            const Clock::time_point start = Clock::now();
            synchronizer.startSynchronization();
            if (!waitForRunEnd(&synchronizer, path)) {
                bench_support::failRun(state, "an unchanged run did not end");
                return;
            }
            unchangedSeconds.push_back(bench_support::secondsSince(start));
            unchangedEvents += engineEvents - eventsBefore;
            unchangedChanges += writes.totalChanges() - changesBefore;
            // Compares versions instead of subtracting them: a round adds at most 1 however many
            // commits it made, so the total lies between 0 and 5.
            unchangedCommits += writes.dataVersion() != versionBefore ? 1 : 0;

            const double seconds = timeLdapsearch(arguments);
            if (seconds < 0) {
                bench_support::failRun(state, "ldapsearch failed");
                return;
            }
            ldapsearchSeconds.push_back(seconds);
        }
        const double second = median(unchangedSeconds);
        const double reference = median(ldapsearchSeconds);
        // Manual time makes the reported iteration the median unchanged run; loading slapd, the
        // first run and the ldapsearch calls stay out of it.
        state.SetIterationTime(second);

        state.counters["users"] = kUsers;
        state.counters["ldapadd_s"] = loadSeconds;
        state.counters["first_run_s"] = firstSeconds;
        state.counters["first_run_events"] = double(firstEvents);
        state.counters["second_run_s"] = second;
        state.counters["ldapsearch_s"] = reference;
        state.counters["second_over_ldapsearch"] = second / reference;
        state.counters["second_run_events"] = double(unchangedEvents);
        state.counters["second_run_row_changes"] = double(unchangedChanges);
        state.counters["second_run_commits"] = double(unchangedCommits);
        std::printf(
            "Directory synchronisation of %d users: first run %.2f s (%lld engine "
            "events); unchanged run %.3f s (median of %d) against ldapsearch %.3f s: "
            "%.2f; unchanged runs wrote %lld engine events, %lld rows, %lld commits\n",
            kUsers, firstSeconds, static_cast<long long>(firstEvents), second, kUnchangedRounds,
            reference, second / reference, static_cast<long long>(unchangedEvents),
            static_cast<long long>(unchangedChanges), static_cast<long long>(unchangedCommits));
        bench_support::checkAtMost("unchanged run over ldapsearch", second / reference, 2);
        // None of the three figures can be negative, so a sum of 0 means that each is 0.
        bench_support::checkAtMost("engine events, rows and commits of unchanged runs",
                                   double(unchangedEvents + unchangedChanges + unchangedCommits),
                                   0);
    }
}

// One iteration only, since a second would find the users already in the database and its first
// run would have none to create.
BENCHMARK(BM_DirectorySync)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

// Debug and info output is switched off before the benchmark starts, as writing those lines would
// count towards the timed runs; warnings still appear.
int main(int argc, char **argv)
{
    // A run logs a line per created user and per connection step.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    return bench_support::runBenchmarks(argc, argv);
}

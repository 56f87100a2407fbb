// Users written and read through the storage against the same statements run
// directly through SQLite's C interface, in the same transaction sizes, in
// the same run. The ratio counters are storage throughput over direct
// throughput (1.0 = as fast as SQLite alone).

#include "BenchSupport.h"
#include "User.h"
#include "UserDao.h"
#include "impl/StorageImpl.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace bench_support;

// A multiple of each pass size registered below, so those runs end exactly on a pass boundary.
const int userCount = 100000;

const char *const createUserTable
    = "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT "
      "NULL, PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT "
      "NULL, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS "
      "INTEGER NOT NULL)";
// The placeholders are filled by position in bindUser(), so a change of the column order here has
// to be made there too.
const char *const insertUserSql
    = "INSERT INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, IS_ADMIN, PROPERTIES, "
      "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
// The readers pick columns by position, 0 for USER_ID to 7 for LAST_MODIFIED_UTC_MILLIS. They run
// on a file made by StorageImpl, so its USER table must have the columns in that order.
const char *const selectUserSql = "SELECT * FROM USER WHERE USER_ID = ?";

// Opens the storage before the clock starts and takes the time before the storage is destroyed, so
// neither opening nor closing it is counted.
double insertThroughStorage(const QString &path, int passSize)
{
    StorageImpl storage(path);
    UserDao *users = storage.userDao();
    const Clock::time_point start = Clock::now();
    for (qint64 userId = 1; userId <= userCount; ++userId) {
        users->insertUser(benchUser(userId));
        if (userId % passSize == 0)
            commitPass(path);
    }
    // Covers a last, shorter pass: with a pass size of 30000 the loop would commit 90000 users and
    // leave 10000 for this call.
    commitPass(path);
    return secondsSince(start);
}

// The caller owns the three byte arrays because SQLITE_STATIC makes SQLite keep bare pointers into
// them. They must stay alive and unchanged until the statement has been stepped, and may be
// refilled only for the next row.
void bindUser(sqlite3_stmt *statement, const User &user, QByteArray *name, QByteArray *hash,
              QByteArray *properties)
{
    *name = user.userName().toUtf8();
    *hash = user.passwordHash().toUtf8();
    *properties = user.properties().toByteArray();
    sqlite3_bind_int64(statement, 1, user.userId());
    sqlite3_bind_text(statement, 2, name->constData(), int(name->size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 3, hash->constData(), int(hash->size()), SQLITE_STATIC);
    sqlite3_bind_int(statement, 4, int(user.status().value()));
    sqlite3_bind_int(statement, 5, user.isAdmin() ? 1 : 0);
    sqlite3_bind_blob(statement, 6, properties->constData(), int(properties->size()),
                      SQLITE_STATIC);
    sqlite3_bind_int64(statement, 7, user.createdUtcMillis());
    sqlite3_bind_int64(statement, 8, user.lastModifiedUtcMillis());
}

// Builds its own table and index, then times only the inserts and their transactions. Preparing
// the statement, finalizing it and closing the connection stay outside the clock.
double insertDirectly(const QString &path, int passSize)
{
    sqlite3 *connection = nullptr;
    sqlite3_open(path.toUtf8().constData(), &connection);
    sqlite3_exec(connection, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    sqlite3_exec(connection, createUserTable, nullptr, nullptr, nullptr);
    // Created before the rows, so keeping it up to date is part of each timed insert.
    sqlite3_exec(connection, "CREATE INDEX IF NOT EXISTS IDX_USER_USER_NAME ON USER(USER_NAME)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(connection, insertUserSql, -1, &insert, nullptr);
    QByteArray name, hash, properties;
    const Clock::time_point start = Clock::now();
    bool open = false;
    for (qint64 userId = 1; userId <= userCount; ++userId) {
        // A transaction is opened by the first row that needs it, not right after a COMMIT. With
        // passes of 10000, row 10000 commits and row 10001 begins the next, so no empty
        // transaction is left after the last row.
        if (!open) {
            sqlite3_exec(connection, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
            open = true;
        }
        bindUser(insert, benchUser(userId), &name, &hash, &properties);
        // A refused row ends the whole process, since a time taken over fewer rows could not be
        // compared with the storage's.
        if (sqlite3_step(insert) != SQLITE_DONE)
            std::abort();
        sqlite3_reset(insert);
        if (userId % passSize == 0) {
            sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
            open = false;
        }
    }
    // Only true when the last pass was shorter than passSize; its commit still counts in the
    // measured time.
    if (open)
        sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = secondsSince(start);
    sqlite3_finalize(insert);
    sqlite3_close(connection);
    return seconds;
}

void reportRatio(benchmark::State &state, double storageSeconds, double directSeconds)
{
    state.counters["storage_per_s"] = benchmark::Counter(userCount / storageSeconds);
    state.counters["direct_per_s"] = benchmark::Counter(userCount / directSeconds);
    // Both sides handle the same users, so the count cancels out: 2 s direct against 4 s through
    // the storage gives 0.5, half the direct throughput.
    state.counters["ratio"] = benchmark::Counter(directSeconds / storageSeconds);
}

void InsertUsers(benchmark::State &state)
{
    const int passSize = int(state.range(0));
    double storageTotal = 0;
    double directTotal = 0;
    for (auto _ : state) {
        // Each iteration gets a new directory, removed at its end, so both sides insert into empty
        // databases and the user ids never collide with those of an earlier turn.
        QTemporaryDir dir(benchFolder() + QStringLiteral("/storage_users_bench-XXXXXX"));
        const double direct = insertDirectly(dir.filePath(QStringLiteral("direct.db")), passSize);
        const double storage
            = insertThroughStorage(dir.filePath(QStringLiteral("storage.db")), passSize);
        // The reported time is the storage's alone; the direct time only enters the counters.
        state.SetIterationTime(storage);
        storageTotal += storage;
        directTotal += direct;
    }
    reportRatio(state, storageTotal, directTotal);
}

// Binds the id, takes at most one row and builds a full User from it. An id without a row gives a
// default-constructed User.
User readDirectly(sqlite3_stmt *select, qint64 userId)
{
    sqlite3_bind_int64(select, 1, userId);
    User user;
    if (sqlite3_step(select) == SQLITE_ROW) {
        // Decodes into a QString that owns its data, because the column pointer is valid only
        // until the statement is stepped or reset again. The byte array for the properties is a
        // copy for the same reason.
        auto text = [select](int column) {
            return QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(select, column)),
                sqlite3_column_bytes(select, column));
        };
        const QByteArray properties(static_cast<const char *>(sqlite3_column_blob(select, 5)),
                                    sqlite3_column_bytes(select, 5));
        user = User(sqlite3_column_int64(select, 0), text(1), text(2),
                    UserStatus::fromInt(sqlite3_column_int(select, 3)),
                    sqlite3_column_int(select, 4) != 0, UserProperties::fromByteArray(properties),
                    sqlite3_column_int64(select, 6), sqlite3_column_int64(select, 7));
    }
    // Ends the read and readies the statement for the next id; binding to a statement still
    // standing on a row would fail.
    sqlite3_reset(select);
    return user;
}

// Only touches the columns: the floor under any way of delivering a User.
qint64 readColumnsOnly(sqlite3_stmt *select, qint64 userId)
{
    sqlite3_bind_int64(select, 1, userId);
    qint64 sum = 0;
    if (sqlite3_step(select) == SQLITE_ROW) {
        // Adding up the numbers and the byte lengths gives each column read an effect on the
        // result, so the compiler cannot drop it.
        sum = sqlite3_column_int64(select, 0) + sqlite3_column_bytes(select, 1)
            + sqlite3_column_bytes(select, 2) + sqlite3_column_int(select, 3)
            + sqlite3_column_int(select, 4) + sqlite3_column_bytes(select, 5)
            + sqlite3_column_int64(select, 6) + sqlite3_column_int64(select, 7);
        // Fetches the pointers to the name and the properties without copying or decoding what
        // they point to.
        benchmark::DoNotOptimize(sqlite3_column_text(select, 1));
        benchmark::DoNotOptimize(sqlite3_column_blob(select, 5));
    }
    sqlite3_reset(select);
    return sum;
}

// Both sides deliver the same User values, so that "ratio" compares the way
// to the row, not the building of the value; "ratio_vs_columns_only" compares
// against reading the columns without building anything.
void ReadUsersById(benchmark::State &state)
{
    QTemporaryDir dir(benchFolder() + QStringLiteral("/storage_users_bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("users.db"));
    // Fills the file once for all iterations, and the returned time is not used. The storage
    // inside is closed on return, before the first direct connection opens the file.
    insertThroughStorage(path, 10000);
    double storageTotal = 0;
    double directTotal = 0;
    double columnsOnlyTotal = 0;
    for (auto _ : state) {
        sqlite3 *connection = nullptr;
        sqlite3_open(path.toUtf8().constData(), &connection);
        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(connection, selectUserSql, -1, &select, nullptr);
        // Starts after the connection is open and the statement prepared, so the two direct loops
        // measure reads alone. They share this one statement, which each read resets for the next.
        Clock::time_point start = Clock::now();
        for (qint64 userId = 1; userId <= userCount; ++userId)
            benchmark::DoNotOptimize(readColumnsOnly(select, userId));
        columnsOnlyTotal += secondsSince(start);
        start = Clock::now();
        for (qint64 userId = 1; userId <= userCount; ++userId)
            benchmark::DoNotOptimize(readDirectly(select, userId));
        const double direct = secondsSince(start);
        sqlite3_finalize(select);
        sqlite3_close(connection);

        // Opened only after the direct connection is closed, and before the clock restarts, so its
        // opening is not part of the read time.
        StorageImpl storage(path);
        UserDao *users = storage.userDao();
        start = Clock::now();
        for (qint64 userId = 1; userId <= userCount; ++userId)
            benchmark::DoNotOptimize(users->findUserByUserId(userId));
        const double viaStorage = secondsSince(start);
        state.SetIterationTime(viaStorage);
        storageTotal += viaStorage;
        directTotal += direct;
    }
    reportRatio(state, storageTotal, directTotal);
    // Put the same way round as "ratio": 0.3 s for the bare columns against 1.5 s through the
    // storage gives 0.2.
    state.counters["ratio_vs_columns_only"] = benchmark::Counter(columnsOnlyTotal / storageTotal);
}

// The argument is the number of users per transaction: 1 commits 100000 times, 100 commits 1000
// times and 10000 commits 10 times. Manual time makes the library use the value given to
// SetIterationTime, which leaves out the direct side's run.
BENCHMARK(InsertUsers)
    ->Arg(1)
    ->Arg(100)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReadUsersById)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv);
}

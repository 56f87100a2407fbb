// Picking users by a list of ids out of a list of users, beside the same
// pick with one scan of the id list per user (how it was done before) in
// the same run. Reports both times and their ratio.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "UserList.h"

namespace {

using namespace bench_support;

UserList usersOf(qint64 count)
{
    UserList users;
    users.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        users.append(User(i + 1, QStringLiteral("user.%1").arg(i), QString(), UserStatus::Active,
                          false, UserProperties(), i, i));
    }
    return users;
}

// Every other id of the list, and as many that nobody has, interleaved.
QList<qint64> wantedIdsOf(qint64 count)
{
    QList<qint64> ids;
    for (qint64 i = 0; i < count; i += 2) {
        ids.append(count - i);
        ids.append(count + i + 1);
    }
    return ids;
}

UserList usersByScanningIds(const UserList &users, const QList<qint64> &userIds)
{
    UserList result;
    for (const User &user : users) {
        if (userIds.contains(user.userId()))
            result.append(user);
    }
    return result;
}

void BM_UsersByUserIds(benchmark::State &state)
{
    const qint64 count = state.range(0);
    const UserList users = usersOf(count);
    const QList<qint64> ids = wantedIdsOf(count);
    if (users.usersByUserIds(ids) != usersByScanningIds(users, ids)) {
        state.SkipWithError("the two picks differ");
        return;
    }
    timeSideBySide(
        state, [&] { return users.usersByUserIds(ids); },
        [&] { return usersByScanningIds(users, ids); }, "by_hash_ms", "by_scan_ms",
        "by_scan_to_by_hash_ratio");
}
BENCHMARK(BM_UsersByUserIds)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

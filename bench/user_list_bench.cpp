// Searching 100,000 users, beside a plain case-insensitive scan of the same
// user names in the same run.
#include <benchmark/benchmark.h>

#include "UserList.h"

namespace {

constexpr int kUsers = 100000;

const UserList &bigList()
{
    static const UserList list = [] {
        UserList users;
        users.reserve(kUsers);
        for (int i = 0; i < kUsers; ++i) {
            UserProperties p;
            p.setFirstName(QStringLiteral("First%1").arg(i % 977));
            p.setLastName(QStringLiteral("Last%1").arg(i % 1009));
            if (i % 5 == 0) {
                p.setNickname(QStringLiteral("nick%1").arg(i));
            }
            users.append(User(i + 1, QStringLiteral("user.%1").arg(i), QString(),
                              UserStatus::Active, false, p, i, i));
        }
        return users;
    }();
    return list;
}

void setPerUserCounters(benchmark::State &state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kUsers);
    state.counters["ns_per_user"]
        = benchmark::Counter(double(state.iterations()) * kUsers * 1e-9,
                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SearchUsers(benchmark::State &state)
{
    // "user" matches every user name; "last10" only display names (and a
    // tenth of the list), so the display name is built for every user.
    static const QString phrases[]
        = {QStringLiteral("user"), QStringLiteral("last10"), QStringLiteral("nobody-matches")};
    const QString &phrase = phrases[state.range(0)];
    const int maxCount = int(state.range(1));
    for (auto _ : state) {
        UserList found = bigList().searchUsers(phrase, maxCount);
        benchmark::DoNotOptimize(found);
    }
    setPerUserCounters(state);
    state.SetLabel(phrase.toStdString());
}
BENCHMARK(BM_SearchUsers)->Args({0, 50})->Args({0, kUsers})->Args({1, 50})->Args({2, 50});

// Reference: one case-insensitive indexOf of "user" per user name, the
// smallest work a search for it can do.
void BM_ScanUserNames(benchmark::State &state)
{
    const QString phrase = QStringLiteral("user");
    for (auto _ : state) {
        int hits = 0;
        for (const User &user : bigList()) {
            hits += user.userName().indexOf(phrase, 0, Qt::CaseInsensitive) >= 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    setPerUserCounters(state);
}
BENCHMARK(BM_ScanUserNames);

} // namespace

BENCHMARK_MAIN();

// The issue chart of a table whose assignees (and authors and rooms) come in
// a zig-zag order of ids, through the storage, beside the same rows run
// through a sorted set kept on the way (one insertion per id) in the same
// run. Reports both times and their ratio.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "FlatSet.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "Room.h"
#include "RoomDao.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "impl/StorageImpl.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

using namespace bench_support;

constexpr qint64 kIssueCount = 4000;
constexpr qint64 kUserCount = 1000;
constexpr qint64 kRoomCount = 10;

// The index-th of count values in zig-zag order: 0, count - 1, 1, count - 2,
// ... Each new value lands between the low and the high ones seen so far.
qint64 zigZag(qint64 index, qint64 count)
{
    return index % 2 == 0 ? index / 2 : count - 1 - index / 2;
}

struct IssueTable
{
    QTemporaryDir dir;
    std::unique_ptr<StorageImpl> storage;
};

// Closed before the application object goes.
std::map<qint64, std::unique_ptr<IssueTable>> &issueTables()
{
    static std::map<qint64, std::unique_ptr<IssueTable>> tables;
    return tables;
}

// kIssueCount issues sharing assigneeCount assignees between them (a
// multiple of kIssueCount).
IssueTable &issueTable(qint64 assigneeCount)
{
    std::unique_ptr<IssueTable> &table = issueTables()[assigneeCount];
    if (table)
        return *table;
    table = std::make_unique<IssueTable>();
    const QString path = table->dir.filePath(QStringLiteral("issues.db"));
    table->storage = std::make_unique<StorageImpl>(path);
    Storage &storage = *table->storage;
    for (qint64 userId = 1; userId <= kUserCount; ++userId) {
        storage.userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                           QStringLiteral("hash"), UserStatus::Active, false,
                                           UserProperties(), 1, 1));
    }
    for (qint64 roomId = 1; roomId <= kRoomCount; ++roomId) {
        storage.roomDao()->insertRoom(Room(roomId, RoomType::Public,
                                           QStringLiteral("room%1").arg(roomId), RoomProperties(),
                                           1, 1));
    }
    const qint64 perIssue = assigneeCount / kIssueCount;
    for (qint64 issue = 0; issue < kIssueCount; ++issue) {
        QList<qint64> assignees;
        for (qint64 i = 0; i < perIssue; ++i)
            assignees.append(1 + zigZag(issue * perIssue + i, assigneeCount));
        TextMessageProperties properties;
        properties.setIssueStatus(IssueStatus::fromInt(int(1 + issue % 4)));
        properties.setIssueAssignees(assignees);
        storage.textMessageDao()->insertTextMessage(TextMessage(
            issue + 1, 1 + zigZag(issue % kUserCount, kUserCount),
            1 + zigZag(issue % kRoomCount, kRoomCount), 0, TextMessageType::Issue,
            TextMarkupType::TextPlain, QStringLiteral("Issue %1").arg(issue), properties, 1, 1));
    }
    finishPass(path);
    return *table;
}

// The chart as it was built before: the same rows, each id inserted into a
// sorted set as it came.
IssueChart issueChartByInsertion(const QString &connectionName, const IssueFilter &issueFilter)
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PROPERTIES FROM "
                              "TEXT_MESSAGE WHERE TEXT_MESSAGE_TYPE = ")
               + QString::number(int(TextMessageType::Issue))
               + QStringLiteral("  ORDER BY TEXT_MESSAGE_ID ASC"));
    QHash<IssueStatus, QList<qint64>> issueIdsByStatus;
    FlatSet<qint64> roomIds;
    FlatSet<qint64> authorIds;
    FlatSet<qint64> assigneeIds;
    while (query.next()) {
        const qint64 authorId = query.value(1).toLongLong();
        const qint64 roomId = query.value(2).toLongLong();
        const TextMessageProperties properties
            = TextMessageProperties::fromByteArray(query.value(3).toByteArray());
        if (!issueFilter.matches(authorId, roomId, properties))
            continue;
        issueIdsByStatus[properties.issueStatus()].append(query.value(0).toLongLong());
        roomIds.insert(roomId);
        authorIds.insert(authorId);
        for (qint64 assigneeId : properties.issueAssignees())
            assigneeIds.insert(assigneeId);
    }
    query.finish();
    return IssueChart(issueIdsByStatus, roomIds.values(), authorIds.values(), assigneeIds.values());
}

void BM_IssueChartZigZagIds(benchmark::State &state)
{
    const qint64 assigneeCount = state.range(0);
    IssueTable &table = issueTable(assigneeCount);
    const QString connectionName = table.storage->databaseFilePathName();
    TextMessageDao *dao = table.storage->textMessageDao();
    const IssueFilter everything;
    if (dao->issueChart(everything) != issueChartByInsertion(connectionName, everything)
        || dao->issueChart(everything).assigneeIds().size() != assigneeCount) {
        state.SkipWithError("the two charts differ");
        return;
    }
    timeSideBySide(
        state, [&] { return dao->issueChart(everything); },
        [&] { return issueChartByInsertion(connectionName, everything); }, "chart_ms",
        "by_insertion_ms", "by_insertion_to_chart_ratio");
}
BENCHMARK(BM_IssueChartZigZagIds)
    ->Arg(40000)
    ->Arg(400000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::runBenchmarks(argc, argv, [] { issueTables().clear(); });
}

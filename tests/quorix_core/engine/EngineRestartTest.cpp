/*
 * Writes session snapshots and read timestamps through the engine, rebuilds everything on the same
 * file with restart(), and reads them back through the new engine. Each test starts from seeded,
 * committed data and ends the pass before a restart, so what is read afterwards has come from the
 * file and not from memory. Pointers to the engine or its sub-engines are fetched anew after a
 * restart, since the old objects are gone.
 */
#include "EngineSeed.h"
#include "EngineTestSupport.h"

#include "EngineImpl.h"
#include "LocalDataItemEngine.h"
#include "UserSessionSnapshotEngine.h"

#include <QMap>

using namespace engine_test;
using namespace engine_test::seed;

namespace {

// What the server keeps for itself must still be there after the engine,
// and with it the storage (and the cache), was built again on the same file.
class EngineRestartTest : public testing::TestWithParam<StorageKind>
{
protected:
    void SetUp() override
    {
        // A new fixture for each test and storage kind, so nothing a test deletes is missed by the
        // next one.
        m_fixture = std::make_unique<EngineFixture>(GetParam());
        seed::write(m_fixture->storage());
        ASSERT_TRUE(m_fixture->finishPass());
    }

    std::unique_ptr<EngineFixture> m_fixture;
};

QList<qint64> lastAccesses(const QList<UserSessionSnapshot> &snapshots)
{
    QList<qint64> result;
    for (const UserSessionSnapshot &snapshot : snapshots) {
        result.append(snapshot.lastAccessedByClientUtcMillis());
    }
    // Sorted, so that the comparison does not depend on the order in which snapshots are handed
    // out: 7302, 7301 becomes 7301, 7302.
    std::sort(result.begin(), result.end());
    return result;
}

TEST_P(EngineRestartTest, SessionSnapshotsOutliveTheEngineAndAreHandedOutOnce)
{
    const UserSessionSnapshot carol = snapshot("s-carol", kCarol, 7301);
    const UserSessionSnapshot alice = snapshot("s-alice", kAlice, 7302);
    // The user kMissing does not exist. One such snapshot goes through the list call, between two
    // good ones, and one through the single call, so both ways of saving must drop it without
    // losing its neighbours.
    m_fixture->engine()->userSessionSnapshotEngine()->saveUserSessionSnapshots(
        {carol, snapshot("s-ghost", kMissing, 7303), alice});
    m_fixture->engine()->userSessionSnapshotEngine()->saveUserSessionSnapshot(
        snapshot("s-ghost-2", kMissing, 7304));
    ASSERT_TRUE(m_fixture->finishPass());

    m_fixture->restart();

    const QList<UserSessionSnapshot> taken
        = m_fixture->engine()->userSessionSnapshotEngine()->takeAllUserSessionSnapshots();
    EXPECT_EQ(lastAccesses(taken), (QList<qint64> {7301, 7302}))
        << "the snapshots of the missing user must be dropped";
    // The times alone would not show a changed field, so the whole values are compared as well.
    EXPECT_TRUE(taken.contains(carol));
    EXPECT_TRUE(taken.contains(alice));
    ASSERT_TRUE(m_fixture->finishPass());

    // The second restart shows that taking the snapshots also removed them from the file, not just
    // from the engine that handed them out.
    m_fixture->restart();
    EXPECT_TRUE(
        m_fixture->engine()->userSessionSnapshotEngine()->takeAllUserSessionSnapshots().isEmpty())
        << "a taken snapshot came back after a restart";
}

TEST_P(EngineRestartTest, ReadTimestampItemsOutliveTheEngine)
{
    QList<qint64> textMessageIds;
    // 105 ids, 500 to 604: enough for one full item of 100 and a second one with the remaining 5.
    for (qint64 id = 500; id < 605; ++id) {
        textMessageIds.append(id);
    }
    m_fixture->engine()->localDataItemEngine()->addTextMessagesReadTimestamps(textMessageIds, 9100);
    // Takes the seeded item away, so that the two items counted below both come from the call
    // above.
    m_fixture->engine()->localDataItemEngine()->deleteLocalDataItem(kReadItem);
    ASSERT_TRUE(m_fixture->finishPass());

    m_fixture->restart();

    const LocalDataItemList items
        = m_fixture->engine()->localDataItemEngine()->selectLocalDataItemsByDataType(
            LocalDataItemDataType::TextMessagesReadTimestamps, -1);
    ASSERT_EQ(items.size(), 2);
    QMap<qint64, qint64> readUtcMillisByTextMessageId;
    for (const LocalDataItem &item : items) {
        const QMap<qint64, qint64> part = item.dataAsTextMessagesReadTimestamps();
        // Merges the parts into one map. QMap keeps its keys ascending, so keys() can be compared
        // with the id list directly, and a lost id would show.
        readUtcMillisByTextMessageId.insert(part);
    }
    EXPECT_EQ(items.at(0).dataAsTextMessagesReadTimestamps().size(), 100);
    EXPECT_EQ(readUtcMillisByTextMessageId.keys(), textMessageIds);
    EXPECT_EQ(
        QSet<qint64>(readUtcMillisByTextMessageId.cbegin(), readUtcMillisByTextMessageId.cend()),
        QSet<qint64> {9100});
    // With a limit of 1 the first item alone comes back, while the -1 above returned both.
    EXPECT_EQ(m_fixture->engine()->localDataItemEngine()->selectLocalDataItemsByDataType(
                  LocalDataItemDataType::TextMessagesReadTimestamps, 1),
              LocalDataItemList {items.at(0)});
}

INSTANTIATE_TEST_SUITE_P(Storages, EngineRestartTest, testing::ValuesIn(storageKinds()),
                         storageKindName);

} // namespace

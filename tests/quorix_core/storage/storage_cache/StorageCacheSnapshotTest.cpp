/*
 * Checks the snapshot a storage cache keeps of its derived data: its byte layout, its reading at
 * the next start, and the writes that make it invalid. The helper functions build records by hand,
 * so a test can compare them with a saved row or plant a damaged one. The fixture class closes and
 * reopens the cache around such rows. Rows are read through the wrapped storage, which sees the
 * running pass, while triggers are counted over another connection, so finishPass has to come
 * before a trigger count.
 */
#include "StorageCacheEquivalence.h"
#include "StorageCacheFixture.h"
#include "StorageCacheRandomWrites.h"

#include "DiscussionChart.h"
#include "LocalDataItem.h"
#include "LocalDataItemDao.h"
#include "LocalDataItemDataType.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "StorageException.h"
#include "UnreadTextMessagesSummary.h"
#include "UserSessionSnapshotDao.h"
#include "serialization/ArgList.h"

#include <LogCapture.h>

#include <QCryptographicHash>
#include <QtEndian>
#include <functional>

using namespace storage_cache_test;

namespace {

QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// The outer record: version, payload, checksum.
QByteArray snapshotRecord(qint16 version, const QByteArray &payload, const QByteArray &checksum)
{
    // The order is part of the format: the reader fetches the items by index, 0 for the version
    // and 2 for the checksum. Version and checksum are parameters so that a test can pass ones
    // that do not fit the payload.
    ArgList record;
    record.addInt16(version);
    record.addByteArray(payload);
    record.addByteArray(checksum);
    return record.toByteArray();
}

// A record that passes the version and checksum tests whatever the payload holds, so a bad payload
// built with it is only found when its sections are read.
QByteArray snapshotRecord(const QByteArray &payload)
{
    return snapshotRecord(1, payload, sha1(payload));
}

// The three sections, each from its items as given.
QByteArray payloadOf(const QList<QByteArray> &summaries,
                     const QList<QPair<qint64, QByteArray>> &charts,
                     const QList<QPair<qint64, QByteArray>> &checksumsByRoom)
{
    // Summaries are stored without a key, while charts and checksums alternate between a room id
    // and its bytes. An empty list still adds its section, so the payload has three items in every
    // case.
    ArgList unread;
    for (const QByteArray &summary : summaries)
        unread.addByteArray(summary);
    ArgList discussions;
    for (const auto &[roomId, chart] : charts) {
        discussions.addInt64(roomId);
        discussions.addByteArray(chart);
    }
    ArgList checksums;
    for (const auto &[roomId, inner] : checksumsByRoom) {
        checksums.addInt64(roomId);
        checksums.addByteArray(inner);
    }
    ArgList payload;
    payload.addByteArray(unread.toByteArray());
    payload.addByteArray(discussions.toByteArray());
    payload.addByteArray(checksums.toByteArray());
    return payload.toByteArray();
}

// The inner list of one room, alternating between page size and checksum. The page size is written
// as an int64, although callers ask for it with an int.
QByteArray checksumsOfPageSizes(const QList<QPair<qint64, QByteArray>> &byPageSize)
{
    ArgList inner;
    for (const auto &[pageSize, checksum] : byPageSize) {
        inner.addInt64(pageSize);
        inner.addByteArray(checksum);
    }
    return inner.toByteArray();
}

class StorageCacheSnapshotTest : public StorageCacheFixture
{
protected:
    QList<LocalDataItem> snapshotRows()
    {
        return m_wrapped->localDataItemDao()->selectLocalDataItemsByDataType(
            LocalDataItemDataType::StorageCache, -1);
    }

    // Counts what is committed, as seen by a second connection. If the query returns no row,
    // value(0) is an empty string and the count becomes 0.
    int triggerCount()
    {
        const QStringList count = storage_test::DirectConnection(m_path).column(
            "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'");
        return count.value(0).toInt();
    }

    // Everything of the small data set that the snapshot keeps.
    void holdDerivedData()
    {
        TextMessageDao *messages = m_cache->textMessageDao();
        for (qint64 userId : {1, 2, 3})
            messages->unreadTextMessagesSummaryByUserId(userId);
        for (qint64 roomId : {1, 2}) {
            messages->discussionChartByRoomId(roomId);
            // Two page sizes for each room, so the inner checksum list has more than one entry.
            messages->textMessageSummaryChecksum(roomId, 2);
            messages->textMessageSummaryChecksum(roomId, 100);
        }
    }

    // Closes the cache, stores the rows as the only snapshot rows and opens
    // the cache again, which reads them.
    void startWithSnapshotRows(const QList<QByteArray> &rows)
    {
        // Closing comes first because the destructor of the cache saves a snapshot itself; the
        // delete below then removes that row along with older ones.
        closeCache();
        {
            StorageImpl storage(m_path);
            LocalDataItemDao *items = storage.localDataItemDao();
            items->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
            // Ids are taken in list order, so the last entry of rows becomes the newest row.
            for (const QByteArray &data : rows)
                items->insertLocalDataItem(LocalDataItem(
                    items->nextLocalDataItemId(), LocalDataItemDataType::StorageCache, data));
        }
        openCache();
    }
};

TEST_F(StorageCacheSnapshotTest, ARestartThroughTheSnapshotKeepsEveryAnswer)
{
    StorageCacheRandomWrites writes(11);
    writes.setStorages(m_cache.get(), m_wrapped);
    writes.fill(5, 3, 60, 5);
    const EquivalenceScope scope = wholeDatabaseScope(*m_wrapped, {});
    // The comparison also asks the cache for the whole scope, which fills it before its bytes are
    // taken and it is restarted.
    ASSERT_EQ(cacheDifferences(*m_cache, *m_wrapped, scope), QStringList());
    const QByteArray before = cacheImpl().toByteArray();

    reopenCache();
    const QString loaded = m_cache->toString();
    // Each size is one above the 5 users or 3 rooms that fill was asked for, and the loaded cache
    // has to hold those extra entries too.
    for (const char *size :
         {"m_unreadTextMessagesSummaryCache.size()=6", "m_textMessageSummaryChecksumCache.size()=4",
          "m_discussionChartCache.size()=4"})
        EXPECT_TRUE(loaded.contains(QLatin1String(size))) << loaded.toStdString();
    // Only the lengths are compared, since the length does not depend on the order in which the
    // entries are written, while the bytes do.
    EXPECT_EQ(cacheImpl().toByteArray().size(), before.size());
    {
        storage_test::SqlTrace trace(m_path);
        TextMessageDao *messages = m_cache->textMessageDao();
        for (qint64 userId : scope.userIds)
            messages->unreadTextMessagesSummaryByUserId(userId);
        for (qint64 roomId : scope.roomIds) {
            messages->discussionChartByRoomId(roomId);
            for (int pageSize : scope.pageSizes)
                messages->textMessageSummaryChecksum(roomId, pageSize);
        }
        EXPECT_EQ(trace.statements(), QStringList());
    }
    // This has to stay outside the trace, as it reads the wrapped storage and would add
    // statements.
    EXPECT_EQ(cacheDifferences(*m_cache, *m_wrapped, scope), QStringList());
}

TEST_F(StorageCacheSnapshotTest, TheRowHoldsVersionPayloadAndTheSha1OfThePayload)
{
    seedSmallData(*m_cache);
    TextMessageDao *messages = m_cache->textMessageDao();
    // One user, one room and one page size are asked for, so each section has a single entry and
    // the expected payload can be rebuilt without knowing an order of entries.
    const UnreadTextMessagesSummary summary = messages->unreadTextMessagesSummaryByUserId(3);
    const DiscussionChart chart = messages->discussionChartByRoomId(1);
    const QByteArray checksum = messages->textMessageSummaryChecksum(1, 10);
    ASSERT_FALSE(summary.unreadTextMessageIdsByRoomId().isEmpty());

    m_cache->saveSnapshot();
    const QList<LocalDataItem> rows = snapshotRows();
    ASSERT_EQ(rows.size(), 1);
    const QByteArray bytes = rows.constFirst().data();

    const QByteArray payload = payloadOf({summary.toByteArray()}, {{1, chart.toByteArray()}},
                                         {{1, checksumsOfPageSizes({{10, checksum}})}});
    EXPECT_EQ(bytes.toHex().toStdString(), snapshotRecord(payload).toHex().toStdString());
    EXPECT_EQ(bytes.left(4).toHex(), "04010018");
    // The length follows the 3 bytes of the version item and the marker byte of the payload, so it
    // starts at offset 4 and the payload at offset 8.
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData() + 4);
    EXPECT_EQ(length, payload.size());
    // 3 bytes are marker and int16, each 5 is a marker with a 4-byte length, and 20 is the size of
    // a SHA-1 hash. The 18 14 00 00 00 checked next is the marker and length 20 of the checksum.
    EXPECT_EQ(bytes.size(), 3 + 5 + payload.size() + 5 + 20);
    EXPECT_EQ(bytes.mid(8 + payload.size(), 5).toHex(), "1814000000");
    EXPECT_EQ(bytes.right(20), sha1(bytes.mid(8, payload.size())));
    // The row came with the full set of triggers.
    EXPECT_EQ(rows.constFirst().dataType(), LocalDataItemDataType::StorageCache);
    ASSERT_TRUE(finishPass());
    EXPECT_EQ(triggerCount(), 33);
}

TEST_F(StorageCacheSnapshotTest, ADamagedRowIsLoggedConsumedAndLeavesEveryCacheEmpty)
{
    seedSmallData(*m_cache);
    holdDerivedData();
    const QByteArray valid = cacheImpl().toByteArray();
    // This pointer belongs to the cache that the first round of the loop closes, so all bytes
    // taken from it are copied out before.
    TextMessageDao *messages = m_cache->textMessageDao();
    const QByteArray summary = messages->unreadTextMessagesSummaryByUserId(1).toByteArray();
    const QByteArray chart = messages->discussionChartByRoomId(1).toByteArray();
    const QByteArray payload = payloadOf({summary}, {{1, chart}}, {});
    QByteArray changedPayload = payload;
    // Flipping the lowest bit of the middle byte keeps the length, so the record still parses and
    // only the checksum can reveal the change.
    changedPayload[changedPayload.size() / 2]
        = char(changedPayload.at(changedPayload.size() / 2) ^ 1);
    const QString failed
        = QStringLiteral("Can't deserialize StorageCacheImpl, app start may slow down");

    struct Case
    {
        const char *name;
        QList<QByteArray> rows;
        QStringList critical;
    };
    // The cases fail at different depths. Cutting 5 bytes leaves a checksum item that announces 20
    // bytes but has 15, so no list can be built at all. Cutting at 8 + payload.size() ends exactly
    // after the payload, which gives a valid list of two items and fails at index 2. The last two
    // cases have a correct checksum and fail inside a section, after a good summary was already
    // given.
    const Case cases[] = {
        {"none", {}, {}},
        {"two, the newer one good", {QByteArray("damaged"), valid}, {}},
        {"version 2",
         {snapshotRecord(2, payload, sha1(payload))},
         {QStringLiteral("Wrong serialization version: 2 ,  1 expected"), failed}},
        {"one payload byte changed",
         {snapshotRecord(1, changedPayload, sha1(payload))},
         {QStringLiteral("Checksum mismatch"), failed}},
        {"19-byte checksum",
         {snapshotRecord(1, payload, sha1(payload).left(19))},
         {QStringLiteral("Checksum mismatch"), failed}},
        {"truncated",
         {valid.left(valid.size() - 5)},
         {QStringLiteral("\"Cannot create ArgList from QByteArray\""), failed}},
        {"empty", {QByteArray()}, {QStringLiteral("\"Cannot read qint16 by index 0\""), failed}},
        {"no checksum",
         {snapshotRecord(1, payload, sha1(payload)).left(8 + payload.size())},
         {QStringLiteral("\"Cannot read QByteArray by index 2\""), failed}},
        {"a null chart after a good summary",
         {snapshotRecord(payloadOf({summary}, {{1, QByteArray()}}, {}))},
         {failed}},
        {"a chart under another room's id",
         {snapshotRecord(payloadOf({summary}, {{2, chart}}, {}))},
         {QStringLiteral("DiscussionChart of roomId 1 saved under roomId 2"), failed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the restart so that it catches what is logged while the row is read.
        LogCapture log;
        startWithSnapshotRows(c.rows);
        EXPECT_EQ(log.messages(QtCriticalMsg), c.critical);
        // With two rows the newer, good one is loaded, so the cache differs from a fresh one. In
        // every other case nothing may remain, not even the good summary that precedes a bad
        // chart.
        if (QByteArray(c.name).startsWith("two"))
            EXPECT_NE(m_cache->toString(), freshCacheText());
        else
            EXPECT_EQ(m_cache->toString(), freshCacheText());
        // A row is consumed whether or not it could be read, so a damaged one is not met again at
        // the next start.
        EXPECT_TRUE(snapshotRows().isEmpty());
        ASSERT_TRUE(finishPass());
        EXPECT_EQ(triggerCount(), 0);
        EXPECT_EQ(cacheDifferences(*m_cache, *m_wrapped, wholeDatabaseScope(*m_wrapped, {})),
                  QStringList());
    }
}

TEST_F(StorageCacheSnapshotTest, AnyWriteOutsideTheLocalDataRemovesTheSavedRow)
{
    seedSmallData(*m_cache);
    ASSERT_TRUE(finishPass());
    struct Case
    {
        const char *name;
        std::function<void(Storage &)> write;
        bool removes;
    };
    // The lambdas capture this by reference and read it when they run. The loop raises it first,
    // so the first case inserts user 11 and the fifth writes message 55.
    int round = 0;
    // SQLite runs triggers for each affected row, so emptying a table without rows fires none and
    // the snapshot stays. Taking an id writes the id counter, and that alone removes the snapshot,
    // even when the id is for local data.
    const Case cases[] = {
        {"insert a user", [&](Storage &s) { s.userDao()->insertUser(userRow(10 + round)); }, true},
        {"take a user id", [](Storage &s) { s.userDao()->nextUserId(); }, true},
        {"update a room", [](Storage &s) { s.roomDao()->updateRoom(roomRow(1, "other")); }, true},
        {"leave a room",
         [](Storage &s) {
             s.userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(3, 1);
             s.userToRoomRelationDao()->insertUserToRoomRelation(membershipRow(3, 1));
         },
         true},
        {"write a message",
         [&](Storage &s) { s.textMessageDao()->insertTextMessage(messageRow(50 + round, 1, 1)); },
         true},
        {"read a room",
         [](Storage &s) {
             s.textMessageDao()->setReadTimestampsForUnreadTextMessagesInRoom(1, 2, 12345);
         },
         true},
        {"attach a file",
         [&](Storage &s) { s.attachmentDao()->insertAttachment(attachmentRow(50 + round, 1, 1)); },
         true},
        {"set a property",
         [](Storage &s) {
             s.serverPropertyDao()->insertServerProperty(ServerProperty::fromQuorixServerId("id"));
         },
         true},
        {"empty a table that holds no row",
         [](Storage &s) { s.userSessionSnapshotDao()->deleteAllUserSessionSnapshots(); }, false},
        {"take a local data id",
         [](Storage &s) {
             LocalDataItemDao *items = s.localDataItemDao();
             items->insertLocalDataItem(
                 LocalDataItem(items->nextLocalDataItemId() + 1000,
                               LocalDataItemDataType::TextMessagesReadTimestamps, "marks"));
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        // Saved anew in each round, because most of the writes remove the row. After the one that
        // leaves it, saving replaces the row and the count is still 1.
        m_cache->saveSnapshot();
        ASSERT_EQ(snapshotRows().size(), 1);
        c.write(*m_cache);
        ASSERT_TRUE(finishPass());
        EXPECT_EQ(snapshotRows().size(), c.removes ? 0 : 1);
    }
}

TEST_F(StorageCacheSnapshotTest, OnlyAWriteOfLocalDataLeavesTheRow)
{
    seedSmallData(*m_cache);
    m_cache->saveSnapshot();
    const QList<LocalDataItem> saved = snapshotRows();
    ASSERT_EQ(saved.size(), 1);
    // A row of another type without taking an id, which would write the
    // id counter.
    m_cache->localDataItemDao()->insertLocalDataItem(
        LocalDataItem(saved.constFirst().localDataItemId() + 1,
                      LocalDataItemDataType::TextMessagesReadTimestamps, "marks"));
    ASSERT_TRUE(finishPass());
    // The rows are compared as a whole, and the added row does not appear because snapshotRows
    // selects by data type.
    EXPECT_EQ(snapshotRows(), saved);
}

TEST_F(StorageCacheSnapshotTest, SavingTwiceLeavesOnlyTheLaterRow)
{
    seedSmallData(*m_cache);
    holdDerivedData();
    m_cache->saveSnapshot();
    const qint64 firstId = snapshotRows().value(0).localDataItemId();
    // The second save is the one made by the destructor, so the file can be inspected afterwards
    // without an open cache.
    closeCache();
    storage_test::DirectConnection db(m_path);
    const QStringList ids
        = db.column("SELECT LOCAL_DATA_ITEM_ID FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2");
    ASSERT_EQ(ids.size(), 1);
    // A greater id shows that the row was written again and not just left in place. The trigger
    // count of 33 shows that the second save did not add to the set.
    EXPECT_GT(ids.constFirst().toLongLong(), firstId);
    EXPECT_EQ(db.column("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'"),
              QStringList {"33"});
}

TEST_F(StorageCacheSnapshotTest, AFailedSaveOnDestructionIsLoggedAndGoesNoFurther)
{
    seedSmallData(*m_cache);
    holdDerivedData();
    // Commits the seeded data first, because with query_only set SQLite refuses each further write
    // on this connection.
    ASSERT_TRUE(finishPass());
    ASSERT_TRUE(storage_test::execOnConnection(m_path, QStringLiteral("PRAGMA query_only = ON")));
    LogCapture log;
    // The save runs inside a destructor, where an escaping exception would end the process, so the
    // error may only be logged.
    EXPECT_NO_THROW(closeCache());
    const QStringList critical = log.messages(QtCriticalMsg);
    ASSERT_FALSE(critical.isEmpty());
    // The message names the delete of the old rows, the step at which the save stopped.
    EXPECT_TRUE(critical.constLast().startsWith(
        "StorageException at storage_impl::LocalDataItemDaoImpl::deleteLocalDataItemsByDataType"))
        << critical.join('\n').toStdString();

    // A capture of its own, so the errors of the failed save are not counted against the new
    // start, which finds no snapshot and begins empty without complaint.
    LogCapture reopenLog;
    openCache();
    EXPECT_EQ(m_cache->toString(), freshCacheText());
    EXPECT_TRUE(reopenLog.messages(QtCriticalMsg).isEmpty());
}

} // namespace

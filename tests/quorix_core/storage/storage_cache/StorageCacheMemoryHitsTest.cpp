/*
 * Checks that reads of data the cache already holds reach no SQL statement, also after a new
 * message or a read mark. SetUp seeds the data and asks every question once to load the memory;
 * each test then starts a statement trace and asks again. Comparisons with the wrapped storage
 * come after the trace has been checked, because the wrapped storage's own reads would show up in
 * it.
 */
#include "StorageCacheEquivalence.h"
#include "StorageCacheFixture.h"

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentList.h"
#include "AttachmentUploadTaskDao.h"
#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "RoomList.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "TextMessageList.h"
#include "UnreadTextMessagesSummary.h"
#include "UserList.h"
#include "UserToRoomRelationList.h"

using namespace storage_cache_test;

namespace {

// Every read the caches answer from memory, asked of the cache only.
void askEverything(Storage &cache, const EquivalenceScope &scope)
{
    for (qint64 userId : scope.userIds) {
        cache.userDao()->findUserByUserId(userId);
        // The name is derived from the id, so user 2 is looked up as user2. A seeded user with
        // another name would miss here.
        cache.userDao()->findUserByUserName(QStringLiteral("user%1").arg(userId));
        cache.userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId);
        cache.userToRoomRelationDao()->userIdsByMutualRooms(userId);
        cache.textMessageDao()->unreadTextMessagesSummaryByUserId(userId);
    }
    // A pair that is no membership is asked of the table every time.
    const QList<QPair<qint64, qint64>> memberships {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}};
    // The pairs are fixed and do not follow the scope, so the seeded data has to keep these five
    // memberships.
    for (const auto &[userId, roomId] : memberships)
        cache.userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    cache.userDao()->selectAllUsers();
    cache.roomDao()->selectAllRooms();
    cache.userToRoomRelationDao()->selectUserToRoomRelationsByRoomIds(scope.roomIds);
    cache.serverPropertyDao()->findServerPropertyByServerPropertyType(
        ServerPropertyType::QuorixServerId);
    for (qint64 roomId : scope.roomIds) {
        cache.roomDao()->findRoomByRoomId(roomId);
        cache.userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId);
        TextMessageDao *messages = cache.textMessageDao();
        messages->textMessageIdToLastModifiedMap(roomId);
        // Ranges are asked after the whole map of the room, so the held map is there to answer
        // them.
        messages->textMessageIdToLastModifiedMap(roomId, EntityIdRange(2, 5));
        messages->discussionChartByRoomId(roomId);
        messages->selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
        AttachmentDao *attachments = cache.attachmentDao();
        attachments->attachmentIdToLastModifiedMap(roomId);
        attachments->attachmentIdToLastModifiedMap(roomId, EntityIdRange(1, 3));
        for (int pageSize : scope.pageSizes) {
            messages->textMessageSummaryChecksum(roomId, pageSize);
            attachments->attachmentSummaryChecksum(roomId, pageSize);
        }
    }
    for (const IssueFilter &filter : scope.issueFilters)
        cache.textMessageDao()->issueChart(filter);
    for (qint64 id : scope.textMessageIds) {
        cache.textMessageDao()->findTextMessageByTextMessageId(id);
        cache.attachmentDao()->selectAttachmentsByTextMessageId(id);
    }
    // The bulk reads follow the single ones, when each of these rows has already been asked for
    // once.
    cache.textMessageDao()->selectTextMessagesByTextMessageIds(scope.textMessageIds);
    for (qint64 id : scope.attachmentIds) {
        cache.attachmentDao()->findAttachmentByAttachmentId(id);
        cache.attachmentUploadTaskDao()->findAttachmentUploadTaskByAttachmentId(id);
        cache.attachmentDownloadTaskDao()->findAttachmentDownloadTaskByAttachmentId(id);
    }
    cache.attachmentDao()->selectAttachmentsByAttachmentIds(scope.attachmentIds);
    cache.attachmentUploadTaskDao()->selectAllAttachmentUploadTasks();
    cache.attachmentDownloadTaskDao()->selectAllAttachmentDownloadTasks();
}

class StorageCacheMemoryHitsTest : public StorageCacheFixture
{
protected:
    // The order matters: the scope is read from the seeded tables, and the warm-up comes last so
    // that it covers the server property too.
    void SetUp() override
    {
        StorageCacheFixture::SetUp();
        seedSmallData(*m_cache);
        // Only what exists: a missing id is asked of the table every time.
        m_scope = wholeDatabaseScope(*m_wrapped, issueFilterTable({1, 2, 3}, {1, 2}));
        // Each list ends with the id past the end that wholeDatabaseScope adds, so dropping the
        // last entry leaves the existing ids.
        for (QList<qint64> *ids :
             {&m_scope.userIds, &m_scope.roomIds, &m_scope.textMessageIds, &m_scope.attachmentIds})
            ids->removeLast();
        m_cache->serverPropertyDao()->insertServerProperty(
            ServerProperty::fromQuorixServerId("server"));
        ASSERT_TRUE(finishPass());
        askEverything(*m_cache, m_scope);
    }

    EquivalenceScope m_scope;
};

// The joined statements are compared with an empty text instead of being counted, so a failure
// prints the statements that ran.
TEST_F(StorageCacheMemoryHitsTest, ReadsOfHeldDataRunNoStatement)
{
    storage_test::SqlTrace trace(m_path);
    askEverything(*m_cache, m_scope);
    EXPECT_EQ(trace.statements().join("\n").toStdString(), "");
}

// Message 7 is written by user 2 in room 1 as a reply to message 1. The scope was taken before the
// insert, so the later questions never ask for message 7 itself.
TEST_F(StorageCacheMemoryHitsTest, ANewMessageRunsItsCheckedInsertAndLeavesTheDerivedDataHeld)
{
    storage_test::SqlTrace trace(m_path);
    m_cache->textMessageDao()->insertTextMessage(messageRow(7, 2, 1, 1));
    // The check that the id is free and the INSERT; nothing reads the row
    // back.
    EXPECT_EQ(trace.statements().filter(QStringLiteral("TEXT_MESSAGE")).size(), 2)
        << trace.statements().join('\n').toStdString();
    // Two statements name the table and one statement in all is a SELECT, which leaves no room for
    // a read of any other table.
    EXPECT_EQ(trace.statements().filter(QStringLiteral("SELECT")).size(), 1)
        << trace.statements().join('\n').toStdString();
    // Drops the insert's statements, so that what follows counts reads alone.
    trace.clear();

    // Everything but the new message itself is still answered from memory,
    // the checksums of its room recomputed from the held map.
    askEverything(*m_cache, m_scope);
    EXPECT_EQ(trace.statements().join("\n").toStdString(), "");
    EXPECT_EQ(cacheDifferences(*m_cache, *m_wrapped, m_scope), QStringList());
}

TEST_F(StorageCacheMemoryHitsTest, AReadMarkRunsItsWriteAndKeepsTheSummariesHeld)
{
    storage_test::SqlTrace trace(m_path);
    m_cache->textMessageDao()->setReadTimestampsForUnreadTextMessagesInRoom(1, 3, 99999);
    // The statements of the mark itself are not judged, only the reads after it.
    trace.clear();
    EquivalenceScope withoutMessages = m_scope;
    // The mark changes message rows, so this test does not require them to be held. The comparison
    // at the end uses the full scope and still checks that their answers are right.
    withoutMessages.textMessageIds.clear();
    askEverything(*m_cache, withoutMessages);
    EXPECT_EQ(trace.statements().join("\n").toStdString(), "");
    EXPECT_EQ(cacheDifferences(*m_cache, *m_wrapped, m_scope), QStringList());
}

} // namespace

/*
 * Checks the text that the whole storage cache prints about itself, which shows how much each
 * inner cache holds. The cache is seeded and cleared, then read through its DAOs so that known
 * entries build up, and the text is compared in full with the expected counts. Clearing must bring
 * back the text of a fresh cache. The counts depend on the exact set of reads, so an added or
 * dropped read can change the expected string.
 */
#include "StorageCacheFixture.h"

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentList.h"
#include "AttachmentUploadTaskDao.h"
#include "DiscussionChart.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "RoomList.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "UnreadTextMessagesSummary.h"
#include "UserList.h"
#include "UserToRoomRelationList.h"

using namespace storage_cache_test;

namespace {

TEST_F(StorageCacheFixture, ToStringOfAFreshCacheNamesTheEmptyStateOfEveryCache)
{
    EXPECT_EQ(m_cache->toString().toStdString(), freshCacheText().toStdString());
}

TEST_F(StorageCacheFixture, ToStringCountsWhatEachCacheHolds)
{
    // The seed is written through the cache, which may hold entries from that alone. Clearing
    // first makes the counts below come from the reads only.
    seedSmallData(*m_cache);
    m_cache->clearCaches();
    EXPECT_EQ(m_cache->toString().toStdString(), freshCacheText().toStdString());

    m_cache->userDao()->findUserByUserId(1);
    m_cache->roomDao()->selectAllRooms();
    UserToRoomRelationDao *memberships = m_cache->userToRoomRelationDao();
    memberships->selectUserToRoomRelationsByRoomId(1);
    memberships->findUserToRoomRelationByUserIdAndRoomId(1, 1);
    memberships->userIdsByMutualRooms(1);
    memberships->selectUserToRoomRelationsByUserId(2);
    TextMessageDao *messages = m_cache->textMessageDao();
    // Two lookups by id account for the two messages in m_textMessageHash.
    messages->findTextMessageByTextMessageId(1);
    messages->findTextMessageByTextMessageId(2);
    messages->textMessageIdToLastModifiedMap(1);
    // A summary is kept with the rooms of its user, which come through the
    // membership cache: users 1 and 2 are held there from here on.
    messages->unreadTextMessagesSummaryByUserId(1);
    messages->unreadTextMessagesSummaryByUserId(2);
    // Room 2 gets its id map through this checksum, as room 1 did through the direct call above;
    // hence two id maps but one checksum entry.
    messages->textMessageSummaryChecksum(2, 10);
    messages->selectUserIdsWhoCreatedTextMessagesInRoom(1);
    messages->discussionChartByRoomId(1);
    messages->issueChart(IssueFilter());
    AttachmentDao *attachments = m_cache->attachmentDao();
    // Attachment 1 is found by id and attachment 2 through the listing of message 4. That makes
    // two held attachments but only one entry in the message index.
    attachments->findAttachmentByAttachmentId(1);
    attachments->selectAttachmentsByTextMessageId(4);
    attachments->attachmentIdToLastModifiedMap(1);
    attachments->attachmentSummaryChecksum(2, 10);
    m_cache->attachmentUploadTaskDao()->insertAttachmentUploadTask(uploadTaskRow(1));
    // No download task was inserted, so this lookup finds nothing and the cache still reports 0,
    // while the inserted upload task counts as 1.
    m_cache->attachmentDownloadTaskDao()->findAttachmentDownloadTaskByAttachmentId(2);
    m_cache->serverPropertyDao()->findServerPropertyByServerPropertyType(
        ServerPropertyType::QuorixServerId);

    // The comparison covers the full text, so renaming a member in a toString or changing the
    // order of the caches fails here too.
    EXPECT_EQ(m_cache->toString().toStdString(),
              "StorageCacheImpl[UserCache[3], UserPictureCache[0], "
              "RoomCache[m_pMap->size()=2, m_allRooms.size()=2], "
              "UserToRoomRelationCache[m_byUserIdAndRoomIdCache.size()=1, "
              "m_userIdsByMutualRoomsCache.size()=1, m_byUserIdCache.size()=2, "
              "m_byRoomIdCache.size()=1], "
              "TextMessageCache[m_textMessageHash.size()=2, "
              "m_textMessageIdToLastModifiedCache.size()=2, "
              "m_unreadTextMessagesSummaryCache.size()=2, "
              "m_textMessageSummaryChecksumCache.size()=1, m_userIdsByRoomIdCache.size()=1, "
              "m_discussionChartCache.size()=1, m_issueChartCache.size()=1], "
              "AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=2, "
              "m_textMessageIdToAttachmentIdsMap.size()=1], "
              "m_attachmentIdToLastModifiedCache.size()=2, "
              "m_attachmentSummaryChecksumCache.size()=1], AttachmentUploadTaskCache[1], "
              "AttachmentDownloadTaskCache[0], LocalDataItemCache[Empty], "
              "ServerPropertyCache[m_hash.size()=1]]");

    m_cache->clearCaches();
    EXPECT_EQ(m_cache->toString().toStdString(), freshCacheText().toStdString());
}

} // namespace

#pragma once

#include "TextMessageDao.h"
#include "impl/DiscussionChartCache.h"
#include "impl/IdToLastModifiedCache.h"
#include "impl/IssueChartCache.h"
#include "impl/MembershipChangeListener.h"
#include "impl/SummaryChecksumCache.h"
#include "impl/TextMessageHash.h"
#include "impl/UnreadTextMessagesSummaryCache.h"
#include "impl/UserIdsByRoomIdCache.h"

#include <QByteArray>
#include <QString>

class Storage;

namespace storage_cache_impl {

// The text message table in front of its DAO: recently used messages and
// the data derived from many messages, kept current by every single-message
// write once the database has confirmed it. Memberships and rooms are read
// through the storage cache, whose membership cache also reports changes
// here so that the unread summaries follow who is in a room.
class TextMessageCache : public TextMessageDao, public MembershipChangeListener
{
public:
    // Neither pointer is owned; both have to stay valid for as long as this object is used.
    TextMessageCache(TextMessageDao *wrapped, Storage *storageCache);
    ~TextMessageCache() override;
    // A copy would be wrong in two ways: the checksum cache holds a callback to this very object,
    // and the unread summaries hold pointers into their own sets.
    TextMessageCache(const TextMessageCache &) = delete;
    TextMessageCache &operator=(const TextMessageCache &) = delete;

    qint64 nextTextMessageId() override;
    void insertTextMessage(const TextMessage &textMessage) override;
    void updateTextMessage(const TextMessage &textMessage) override;
    void deleteTextMessageByTextMessageId(qint64 textMessageId) override;
    // This and the next two deletes drop everything held, for all rooms and users, so the reads
    // that follow go back to the database.
    void deleteTextMessagesByUserId(qint64 userId) override;
    void deleteTextMessagesByRoomId(qint64 roomId) override;
    void deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                         const EntityIdRange &range) override;
    TextMessage findTextMessageByTextMessageId(qint64 textMessageId) override;
    TextMessage lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessage lastTopLevelTextMessageInRoom(qint64 roomId) override;
    TextMessageList
    selectTextMessagesByRoomIdsAndTextMessageType(const QList<qint64> &roomIds,
                                                  const TextMessageType &textMessageType) override;
    IssueChart issueChart(const IssueFilter &issueFilter) override;
    QList<qint64> selectAllTextMessageIds() override;
    QList<qint64> selectTextMessageIdsByUserId(qint64 userId) override;
    QList<qint64> selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    TextMessageList
    selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId) override;
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId,
                                                             const EntityIdRange &range) override;
    QByteArray textMessageSummaryChecksum(qint64 roomId, int pageSize) override;
    TextMessageList selectLatestTextMessagesInRoom(qint64 roomId, qint64 textMessageId,
                                                   int count) override;
    UnreadTextMessagesSummary unreadTextMessagesSummaryByUserId(qint64 userId) override;
    void setTextMessageReadTimestampsByTextMessageIds(const QList<qint64> &textMessageIds,
                                                      qint64 userId, qint64 readUtcMillis) override;
    QList<qint64> setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                               qint64 readUtcMillis) override;
    QList<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId) override;
    DiscussionChart discussionChartByRoomId(qint64 roomId) override;
    QMap<qint64, QList<qint64>> replyIdsInOtherRoomsByParentId() override;
    qint64 textMessageCount() override;
    EntityIdRange
    topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                          const TimeRange &timeRange) override;

    // These are to be called once the membership change can be read back, since a summary loaded
    // afterwards takes the user's rooms from the stored memberships.
    void onMembershipInserted(qint64 userId, qint64 roomId) override;
    void onMembershipDeleted(qint64 userId, qint64 roomId) override;
    void onAllMembershipsOfUserDeleted(qint64 userId) override;
    void onAllMembershipsOfRoomDeleted(qint64 roomId) override;

    // Drops held data only; the table is not touched.
    void clear();
    QString toString() const;
    // The unread summaries, discussion charts and summary checksums.
    QByteArray toByteArray() const;
    // After false, the content is mixed and must be cleared by the caller before use. The
    // sub-caches that are not saved keep what they held.
    bool fromByteArray(const QByteArray &bytes);

private:
    // The three apply methods change memory only and expect the DAO write to be done. Each one has
    // to reach every sub-cache below.
    void applyInserted(const TextMessage &textMessage);
    void applyUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void applyDeleted(const TextMessage &textMessage);

    TextMessageDao *m_wrapped;
    TextMessageHash m_textMessageHash;
    // Declared ahead of the checksum cache, which reads through it, so it is constructed earlier
    // and destroyed later.
    IdToLastModifiedCache m_textMessageIdToLastModifiedCache;
    // Needs prepareRoom before a single-message write and the matching change call after it.
    UnreadTextMessagesSummaryCache m_unreadTextMessagesSummaryCache;
    SummaryChecksumCache m_textMessageSummaryChecksumCache;
    UserIdsByRoomIdCache m_userIdsByRoomIdCache;
    DiscussionChartCache m_discussionChartCache;
    IssueChartCache m_issueChartCache;
};

} // namespace storage_cache_impl

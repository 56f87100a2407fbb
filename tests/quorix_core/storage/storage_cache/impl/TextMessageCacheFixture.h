#pragma once

#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "LogCapture.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageTestSupport.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageList.h"
#include "UnreadTextMessagesSummary.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/RoomCache.h"
#include "impl/StorageImpl.h"
#include "impl/TextMessageCache.h"
#include "impl/UserToRoomRelationCache.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Texts print as text in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The storage as the text message cache sees it inside the storage cache:
// rooms and memberships come from their caches, and membership writes reach
// the text message cache through the membership cache's listener.
class MembershipCachingStorage : public Storage
{
public:
    explicit MembershipCachingStorage(Storage *wrapped)
        : m_wrapped(wrapped)
        , m_roomCache(wrapped->roomDao())
        , m_userToRoomRelationCache(wrapped->userToRoomRelationDao())
    { }

    storage_cache_impl::UserToRoomRelationCache *userToRoomRelationCache()
    {
        return &m_userToRoomRelationCache;
    }

    UserDao *userDao() override { return m_wrapped->userDao(); }
    UserPictureDao *userPictureDao() override { return m_wrapped->userPictureDao(); }
    RoomDao *roomDao() override { return &m_roomCache; }
    UserToRoomRelationDao *userToRoomRelationDao() override { return &m_userToRoomRelationCache; }
    TextMessageDao *textMessageDao() override { return m_wrapped->textMessageDao(); }
    AttachmentDao *attachmentDao() override { return m_wrapped->attachmentDao(); }
    AttachmentUploadTaskDao *attachmentUploadTaskDao() override
    {
        return m_wrapped->attachmentUploadTaskDao();
    }
    AttachmentDownloadTaskDao *attachmentDownloadTaskDao() override
    {
        return m_wrapped->attachmentDownloadTaskDao();
    }
    LocalDataItemDao *localDataItemDao() override { return m_wrapped->localDataItemDao(); }
    ServerPropertyDao *serverPropertyDao() override { return m_wrapped->serverPropertyDao(); }
    UserSessionSnapshotDao *userSessionSnapshotDao() override
    {
        return m_wrapped->userSessionSnapshotDao();
    }
    const QString &databaseFilePathName() const override
    {
        return m_wrapped->databaseFilePathName();
    }

private:
    Storage *m_wrapped;
    storage_cache_impl::RoomCache m_roomCache;
    storage_cache_impl::UserToRoomRelationCache m_userToRoomRelationCache;
};

// Readable forms of the derived values, for failure messages.
inline QString describe(const DiscussionChart &chart)
{
    if (chart.isNull()) {
        return QStringLiteral("DiscussionChart[Null]");
    }
    QStringList replies;
    for (auto it = chart.repliesByParentId().cbegin(); it != chart.repliesByParentId().cend();
         ++it) {
        QStringList ids;
        for (const qint64 id : it.value()) {
            ids.append(QString::number(id));
        }
        replies.append(QStringLiteral("%1:{%2}").arg(it.key()).arg(ids.join(',')));
    }
    QStringList topLevel;
    for (const qint64 id : chart.topLevelTextMessageIds()) {
        topLevel.append(QString::number(id));
    }
    QStringList created;
    for (auto it = chart.createdUtcMillisByTextMessageId().cbegin();
         it != chart.createdUtcMillisByTextMessageId().cend(); ++it) {
        created.append(QStringLiteral("%1@%2").arg(it.key()).arg(it.value()));
    }
    return QStringLiteral("room %1 top {%2} replies {%3} created {%4}")
        .arg(chart.roomId())
        .arg(topLevel.join(','), replies.join(' '), created.join(','));
}

inline QString describe(const UnreadTextMessagesSummary &summary)
{
    QStringList rooms;
    for (auto it = summary.unreadTextMessageIdsByRoomId().cbegin();
         it != summary.unreadTextMessageIdsByRoomId().cend(); ++it) {
        QStringList ids;
        for (const qint64 id : it.value()) {
            ids.append(QString::number(id));
        }
        rooms.append(QStringLiteral("%1:{%2}").arg(it.key()).arg(ids.join(',')));
    }
    return QStringLiteral("user %1 %2 {%3}")
        .arg(summary.userId())
        .arg(summary.isNull() ? QStringLiteral("null") : QString(), rooms.join(' '));
}

inline QString describe(const IssueChart &chart)
{
    QStringList parts;
    QList<IssueStatus> statuses = chart.issueIdsByStatus().keys();
    std::sort(statuses.begin(), statuses.end(),
              [](IssueStatus a, IssueStatus b) { return a.value() < b.value(); });
    for (const IssueStatus status : statuses) {
        QStringList ids;
        for (const qint64 id : chart.issueIdsByStatus().value(status)) {
            ids.append(QString::number(id));
        }
        parts.append(QStringLiteral("%1:{%2}").arg(int(status.value())).arg(ids.join(',')));
    }
    auto join = [](const QList<qint64> &ids) {
        QStringList texts;
        for (const qint64 id : ids) {
            texts.append(QString::number(id));
        }
        return texts.join(',');
    };
    return QStringLiteral("%1 rooms {%2} authors {%3} assignees {%4}")
        .arg(parts.join(' '), join(chart.roomIds()), join(chart.authorIds()),
             join(chart.assigneeIds()));
}

// A StorageImpl over a fresh file with a text message cache in front of its
// text message DAO, reading rooms and memberships through their caches.
class TextMessageCacheFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("quorix_server_database_v9.db"));
        m_storage = std::make_unique<StorageImpl>(m_path);
        m_view = std::make_unique<MembershipCachingStorage>(m_storage.get());
        m_cache = std::make_unique<storage_cache_impl::TextMessageCache>(
            m_storage->textMessageDao(), m_view.get());
        m_view->userToRoomRelationCache()->setMembershipChangeListener(m_cache.get());
    }

    void TearDown() override
    {
        m_cache.reset();
        m_view.reset();
        m_storage.reset();
    }

    TextMessageDao *dao() const { return m_storage->textMessageDao(); }
    storage_cache_impl::TextMessageCache &cache() const { return *m_cache; }
    UserToRoomRelationDao *memberships() const { return m_view->userToRoomRelationDao(); }

    void addUser(qint64 userId)
    {
        m_storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                              QStringLiteral("hash"), UserStatus::Active, false,
                                              UserProperties(), 1, 1));
    }

    void addRoom(qint64 roomId)
    {
        m_view->roomDao()->insertRoom(Room(roomId, RoomType::Public, QString(), RoomProperties(),
                                           100 + roomId, 200 + roomId));
    }

    void join(qint64 userId, qint64 roomId)
    {
        memberships()->insertUserToRoomRelation(
            UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }

    static TextMessage message(qint64 id, qint64 userId, qint64 roomId, qint64 parentId = 0,
                               TextMessageType type = TextMessageType::Regular,
                               const TextMessageProperties &properties = TextMessageProperties(),
                               qint64 lastModifiedUtcMillis = 0)
    {
        return TextMessage(id, userId, roomId, parentId, type, TextMarkupType::TextPlain,
                           QStringLiteral("text %1").arg(id), properties, 1000 + id,
                           lastModifiedUtcMillis ? lastModifiedUtcMillis : 2000 + id);
    }

    static TextMessageProperties readBy(const QList<qint64> &userIds)
    {
        TextMessageProperties properties;
        for (const qint64 userId : userIds) {
            properties.textMessageReadTimestamps().insert(userId, 5000 + userId);
        }
        return properties;
    }

    // Every answer the cache gives from memory, against the table's.
    void expectMatchesDao(const QList<qint64> &userIds, const QList<qint64> &roomIds,
                          const QList<qint64> &textMessageIds,
                          const QList<IssueFilter> &issueFilters)
    {
        for (const qint64 userId : userIds) {
            SCOPED_TRACE(QStringLiteral("user %1").arg(userId).toStdString());
            const UnreadTextMessagesSummary expected
                = dao()->unreadTextMessagesSummaryByUserId(userId);
            const UnreadTextMessagesSummary actual
                = cache().unreadTextMessagesSummaryByUserId(userId);
            EXPECT_EQ(actual, expected) << describe(actual).toStdString() << "\n  expected "
                                        << describe(expected).toStdString();
        }
        for (const qint64 roomId : roomIds) {
            SCOPED_TRACE(QStringLiteral("room %1").arg(roomId).toStdString());
            EXPECT_EQ(cache().textMessageIdToLastModifiedMap(roomId),
                      dao()->textMessageIdToLastModifiedMap(roomId));
            for (const EntityIdRange &range : {EntityIdRange(3, 12), EntityIdRange(20, 20)}) {
                EXPECT_EQ(cache().textMessageIdToLastModifiedMap(roomId, range),
                          dao()->textMessageIdToLastModifiedMap(roomId, range));
            }
            for (const int pageSize : {3, 50}) {
                EXPECT_EQ(cache().textMessageSummaryChecksum(roomId, pageSize),
                          dao()->textMessageSummaryChecksum(roomId, pageSize))
                    << "page size " << pageSize;
            }
            const DiscussionChart expected = dao()->discussionChartByRoomId(roomId);
            const DiscussionChart actual = cache().discussionChartByRoomId(roomId);
            EXPECT_EQ(actual, expected) << describe(actual).toStdString() << "\n  expected "
                                        << describe(expected).toStdString();
            EXPECT_EQ(cache().selectUserIdsWhoCreatedTextMessagesInRoom(roomId),
                      dao()->selectUserIdsWhoCreatedTextMessagesInRoom(roomId));
        }
        for (const qint64 textMessageId : textMessageIds) {
            EXPECT_EQ(cache().findTextMessageByTextMessageId(textMessageId),
                      dao()->findTextMessageByTextMessageId(textMessageId))
                << "message " << textMessageId;
        }
        EXPECT_EQ(cache().selectTextMessagesByTextMessageIds(textMessageIds),
                  dao()->selectTextMessagesByTextMessageIds(textMessageIds));
        for (qsizetype i = 0; i < issueFilters.size(); ++i) {
            // The table is asked with the rooms filled in, as the cache does;
            // for an empty room list that is every issue either way.
            const IssueChart actual = cache().issueChart(issueFilters.at(i));
            const IssueChart expected = dao()->issueChart(issueFilters.at(i));
            EXPECT_EQ(actual, expected) << "filter " << i << ": " << describe(actual).toStdString()
                                        << "\n  expected " << describe(expected).toStdString();
        }
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<StorageImpl> m_storage;
    std::unique_ptr<MembershipCachingStorage> m_view;
    std::unique_ptr<storage_cache_impl::TextMessageCache> m_cache;
};

/*
 * Asks a caching Storage and the Storage it wraps the same questions and lists each answer that
 * differs as a line of text. cacheDifferences walks through the ids, page sizes and filters of an
 * EquivalenceScope, DAO by DAO, and hands each pair of answers to a Comparison, which uses the
 * describe overloads to print the two sides of a mismatch. wholeDatabaseScope builds such a scope
 * from the ids in the tables, and issueFilterTable supplies issue filters for it. An empty result
 * means that both storages agreed on everything that was asked.
 */
#include "StorageCacheEquivalence.h"

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentList.h"
#include "AttachmentUploadTask.h"
#include "AttachmentUploadTaskDao.h"
#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomList.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "ServerPropertyType.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageList.h"
#include "UnreadTextMessagesSummary.h"
#include "User.h"
#include "UserDao.h"
#include "UserList.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationList.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace storage_cache_test {

namespace {

// Gives "[1,2,3]" for three ids and "[]" for none, so an empty list stays visible in a difference
// line.
QString idsText(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString describe(const FlatSet<qint64> &set)
{
    return idsText(set.values());
}

// Being no template, this overload is preferred to the one for QList<T>, which would look for a
// describe for each number.
QString describe(const QList<qint64> &ids)
{
    return idsText(ids);
}

// Raw bytes are shown as hex digits, since they need not be printable text.
QString describe(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Reads like "user 7 {3:[11,12] 4:[15]}", with the unread message ids behind each room id. The
// null case comes first and has its own text, so that a null summary can be told from an empty
// one.
QString describe(const UnreadTextMessagesSummary &summary)
{
    if (summary.isNull())
        return QStringLiteral("null summary");
    QStringList rooms;
    const auto &byRoom = summary.unreadTextMessageIdsByRoomId();
    for (auto it = byRoom.cbegin(); it != byRoom.cend(); ++it)
        rooms.append(QString::number(it.key()) + QLatin1Char(':') + describe(it.value()));
    return QStringLiteral("user %1 {%2}").arg(summary.userId()).arg(rooms.join(QLatin1Char(' ')));
}

// Each parent id is followed by its replies, and each message id by its creation time, as in
// "11@1000". A difference in times alone is therefore visible too.
QString describe(const DiscussionChart &chart)
{
    if (chart.isNull())
        return QStringLiteral("null chart");
    QStringList replies;
    // Bound by reference so that cbegin and cend in the loop belong to the same container.
    const auto &byParent = chart.repliesByParentId();
    for (auto it = byParent.cbegin(); it != byParent.cend(); ++it)
        replies.append(QString::number(it.key()) + QLatin1Char(':') + describe(it.value()));
    QStringList created;
    const auto &times = chart.createdUtcMillisByTextMessageId();
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        created.append(QStringLiteral("%1@%2").arg(it.key()).arg(it.value()));
    return QStringLiteral("room %1 top %2 replies {%3} created {%4}")
        .arg(chart.roomId())
        .arg(describe(chart.topLevelTextMessageIds()), replies.join(QLatin1Char(' ')),
             created.join(QLatin1Char(' ')));
}

QString describe(const IssueChart &chart)
{
    QList<IssueStatus> statuses = chart.issueIdsByStatus().keys();
    // The statuses are put in the order of their numeric values, so the text of a chart does not
    // depend on the order in which its map hands out the keys. Two charts can then be compared by
    // eye.
    std::sort(statuses.begin(), statuses.end(),
              [](IssueStatus a, IssueStatus b) { return a.value() < b.value(); });
    QStringList byStatus;
    for (IssueStatus status : statuses)
        byStatus.append(status.name() + QLatin1Char(':')
                        + idsText(chart.issueIdsByStatus().value(status)));
    return QStringLiteral("{%1} rooms %2 authors %3 assignees %4")
        .arg(byStatus.join(QLatin1Char(' ')), idsText(chart.roomIds()), idsText(chart.authorIds()),
             idsText(chart.assigneeIds()));
}

// Prints user id, room id and properties. The properties are included because two relations can
// join the same user and room and still differ.
QString describe(const UserToRoomRelation &relation)
{
    if (relation.isNull())
        return QStringLiteral("null relation");
    return QStringLiteral("(%1,%2 %3)")
        .arg(relation.userId())
        .arg(relation.roomId())
        .arg(relation.properties().toString());
}

QString describe(const ServerProperty &property)
{
    return property.toString();
}

// Serves types that have a const toString and no describe of their own; where a plain overload
// fits equally well, that one is chosen. The constraint keeps this template out of the choice for
// types without toString.
template<typename T>
QString describe(const T &value) requires requires
{
    value.toString();
}
{
    return value.toString();
}

// Prints a list through the describe of its elements. The constraint tests at compile time that an
// element can be described, so a list of some other type is rejected at the call and not deep
// inside the loop.
template<typename T>
QString describe(const QList<T> &values) requires requires(const T &value)
{
    describe(value);
}
{
    QStringList texts;
    for (const T &value : values)
        texts.append(describe(value));
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Spells out every part of the filter, because the text goes into the question of a difference
// line and has to show which filter failed. Types, statuses and priorities appear as their numeric
// values.
QString filterText(const IssueFilter &filter)
{
    QStringList types;
    for (IssueType type : filter.issueTypes())
        types.append(QString::number(int(type.value())));
    QStringList statuses;
    for (IssueStatus status : filter.issueStatuses())
        statuses.append(QString::number(int(status.value())));
    QStringList priorities;
    for (TextMessagePriority priority : filter.priorities())
        priorities.append(QString::number(int(priority.value())));
    return QStringLiteral("authors %1 rooms %2 assignees %3 types [%4] statuses [%5] "
                          "priorities [%6] unassigned %7")
        .arg(idsText(filter.authorIds()), idsText(filter.roomIds()), idsText(filter.assigneeIds()),
             types.join(QLatin1Char(',')), statuses.join(QLatin1Char(',')),
             priorities.join(QLatin1Char(',')), filter.isIncludeUnassigned() ? "yes" : "no");
}

// Takes the list by value, so sorting leaves the caller's list as it was. Both sides are passed
// through this before a comparison in which the order of attachments does not count.
AttachmentList byAttachmentId(AttachmentList attachments)
{
    std::sort(attachments.begin(), attachments.end(), [](const Attachment &a, const Attachment &b) {
        return a.attachmentId() < b.attachmentId();
    });
    return attachments;
}

// Ranges that cut a room's ids in three: the lower half, the upper half
// and one outside every id.
QList<EntityIdRange> rangesFor(const QList<qint64> &ids)
{
    // A room without ids still gets one range, so that the question with a range is asked for
    // empty rooms too.
    if (ids.isEmpty())
        return {EntityIdRange(1, 1000000)};
    // The ids must be in ascending order for the first and last to be the bounds. With 3, 5, 8 and
    // 9 the middle is the element at index 4 / 2 = 2, so the ranges are 3 to 8, 8 to 9 and 10 to
    // 109. A single id 4 gives 4 to 4 twice and then 5 to 104.
    const qint64 first = ids.constFirst();
    const qint64 last = ids.constLast();
    const qint64 middle = ids.at(ids.size() / 2);
    return {EntityIdRange(first, middle), EntityIdRange(middle, last),
            EntityIdRange(last + 1, last + 100)};
}

// Collects one line per question on which the two storages differ and goes on after a mismatch, so
// a single run shows all differences.
class Comparison
{
public:
    // Both answers must have the same type T, which needs an equality operator and a matching
    // describe. Text is built just for a mismatch, but describe must exist for every T used, or
    // the call does not compile.
    template<typename T>
    void check(const QString &question, const T &fromCache, const T &fromStorage)
    {
        if (fromCache == fromStorage)
            return;
        m_lines.append(question + QStringLiteral(": cache ") + describe(fromCache)
                       + QStringLiteral(" | storage ") + describe(fromStorage));
    }

    // QList's own comparison of numbers passes memcmp a null pointer when
    // one empty list was never allocated.
    void check(const QString &question, const QList<qint64> &fromCache,
               const QList<qint64> &fromStorage)
    {
        // The sizes are compared first because std::equal is given no end for the second list and
        // would read past it if that list were shorter.
        if (fromCache.size() == fromStorage.size()
            && std::equal(fromCache.cbegin(), fromCache.cend(), fromStorage.cbegin()))
            return;
        m_lines.append(question + QStringLiteral(": cache ") + describe(fromCache)
                       + QStringLiteral(" | storage ") + describe(fromStorage));
    }

    // Read directly by cacheDifferences when all questions have been asked.
    QStringList m_lines;
};

// Runs a statement and returns its first column as numbers, in the order of the rows. It goes past
// the DAOs, so the ids come from the tables and not from code under comparison.
QList<qint64> idsOf(Storage &storage, const QString &statement)
{
    // The connection is looked up under the database file's path name, and false means it is not
    // opened here. The storage must therefore already have it open.
    QSqlQuery query(QSqlDatabase::database(storage.databaseFilePathName(), false));
    query.exec(statement);
    QList<qint64> ids;
    while (query.next())
        ids.append(query.value(0).toLongLong());
    return ids;
}

} // namespace

// Both arguments have to stand for the same data: wrapped is the reference and cache is the side
// being judged. The questions change nothing in the tables, but they can fill the cache, so a
// second call with the same scope may compare answers that are then held in memory.
QStringList cacheDifferences(Storage &cache, Storage &wrapped, const EquivalenceScope &scope)
{
    Comparison c;
    UserDao *cu = cache.userDao();
    UserDao *wu = wrapped.userDao();
    for (qint64 userId : scope.userIds) {
        // The user is taken from the reference side, so a wrong answer of the cache cannot alter
        // which name is asked for next.
        const User user = wu->findUserByUserId(userId);
        c.check(QStringLiteral("findUserByUserId(%1)").arg(userId), cu->findUserByUserId(userId),
                user);
        // An unknown id has been compared as a null answer above, but it has no name to look up.
        if (user.isNull())
            continue;
        const QString name = user.userName();
        c.check(QStringLiteral("findUserByUserName(%1)").arg(name), cu->findUserByUserName(name),
                wu->findUserByUserName(name));
        // The same name in upper case checks that the cache treats letter case as the table does,
        // whether or not the table finds the user.
        const QString upper = name.toUpper();
        c.check(QStringLiteral("findUserByUserName(%1)").arg(upper), cu->findUserByUserName(upper),
                wu->findUserByUserName(upper));
    }
    // QList equality goes element by element, so the order of the users has to match as well.
    c.check(QStringLiteral("selectAllUsers()"), QList<User>(cu->selectAllUsers()),
            QList<User>(wu->selectAllUsers()));

    RoomDao *cr = cache.roomDao();
    RoomDao *wr = wrapped.roomDao();
    for (qint64 roomId : scope.roomIds)
        c.check(QStringLiteral("findRoomByRoomId(%1)").arg(roomId), cr->findRoomByRoomId(roomId),
                wr->findRoomByRoomId(roomId));
    c.check(QStringLiteral("selectAllRooms()"), QList<Room>(cr->selectAllRooms()),
            QList<Room>(wr->selectAllRooms()));

    UserToRoomRelationDao *cm = cache.userToRoomRelationDao();
    UserToRoomRelationDao *wm = wrapped.userToRoomRelationDao();
    // Every user is paired with every room of the scope, so pairs without a relation are asked for
    // as well and both sides must agree that there is none.
    for (qint64 userId : scope.userIds) {
        c.check(QStringLiteral("selectUserToRoomRelationsByUserId(%1)").arg(userId),
                QList<UserToRoomRelation>(cm->selectUserToRoomRelationsByUserId(userId)),
                QList<UserToRoomRelation>(wm->selectUserToRoomRelationsByUserId(userId)));
        c.check(QStringLiteral("userIdsByMutualRooms(%1)").arg(userId),
                cm->userIdsByMutualRooms(userId), wm->userIdsByMutualRooms(userId));
        for (qint64 roomId : scope.roomIds)
            c.check(QStringLiteral("findUserToRoomRelationByUserIdAndRoomId(%1, %2)")
                        .arg(userId)
                        .arg(roomId),
                    cm->findUserToRoomRelationByUserIdAndRoomId(userId, roomId),
                    wm->findUserToRoomRelationByUserIdAndRoomId(userId, roomId));
    }
    for (qint64 roomId : scope.roomIds)
        c.check(QStringLiteral("selectUserToRoomRelationsByRoomId(%1)").arg(roomId),
                QList<UserToRoomRelation>(cm->selectUserToRoomRelationsByRoomId(roomId)),
                QList<UserToRoomRelation>(wm->selectUserToRoomRelationsByRoomId(roomId)));
    // Rooms 1, 2 and 3 become 3, 2, 1, 1, 2, 3. The ids are then out of order and each occurs
    // twice, so the cache must treat order and duplicates in the request just as the storage does.
    QList<qint64> roomIdsTwice = scope.roomIds;
    std::reverse(roomIdsTwice.begin(), roomIdsTwice.end());
    roomIdsTwice += scope.roomIds;
    c.check(QStringLiteral("selectUserToRoomRelationsByRoomIds(%1)").arg(idsText(roomIdsTwice)),
            QList<UserToRoomRelation>(cm->selectUserToRoomRelationsByRoomIds(roomIdsTwice)),
            QList<UserToRoomRelation>(wm->selectUserToRoomRelationsByRoomIds(roomIdsTwice)));

    for (ServerPropertyType type :
         {ServerPropertyType::BasicGlobalPermissions, ServerPropertyType::QuorixServerId}) {
        c.check(QStringLiteral("findServerPropertyByServerPropertyType(%1)").arg(type.name()),
                cache.serverPropertyDao()->findServerPropertyByServerPropertyType(type),
                wrapped.serverPropertyDao()->findServerPropertyByServerPropertyType(type));
    }

    TextMessageDao *ct = cache.textMessageDao();
    TextMessageDao *wt = wrapped.textMessageDao();
    for (qint64 id : scope.textMessageIds)
        c.check(QStringLiteral("findTextMessageByTextMessageId(%1)").arg(id),
                ct->findTextMessageByTextMessageId(id), wt->findTextMessageByTextMessageId(id));
    // Messages 1, 2 and 3 are asked for as 3, 2, 1, 3: reversed, and with one id repeated at the
    // end.
    QList<qint64> selected = scope.textMessageIds;
    std::reverse(selected.begin(), selected.end());
    // constFirst needs a list with at least one element.
    if (!selected.isEmpty())
        selected.append(selected.constFirst());
    c.check(QStringLiteral("selectTextMessagesByTextMessageIds(%1)").arg(idsText(selected)),
            QList<TextMessage>(ct->selectTextMessagesByTextMessageIds(selected)),
            QList<TextMessage>(wt->selectTextMessagesByTextMessageIds(selected)));
    for (qint64 roomId : scope.roomIds) {
        // Asked once from the storage and used twice: as the expected answer for the whole room
        // and as the source of the ids from which the ranges are cut. The ranges thus do not
        // depend on what the cache says.
        const EntityIdToLastModifiedMap map = wt->textMessageIdToLastModifiedMap(roomId);
        c.check(QStringLiteral("textMessageIdToLastModifiedMap(%1)").arg(roomId),
                ct->textMessageIdToLastModifiedMap(roomId), map);
        for (const EntityIdRange &range : rangesFor(map.keys()))
            c.check(QStringLiteral("textMessageIdToLastModifiedMap(%1, %2)")
                        .arg(roomId)
                        .arg(range.toString()),
                    ct->textMessageIdToLastModifiedMap(roomId, range),
                    wt->textMessageIdToLastModifiedMap(roomId, range));
        // Each page size is a question of its own for the room, so a checksum held for one size
        // must not be given out for another.
        for (int pageSize : scope.pageSizes)
            c.check(QStringLiteral("textMessageSummaryChecksum(%1, %2)").arg(roomId).arg(pageSize),
                    ct->textMessageSummaryChecksum(roomId, pageSize),
                    wt->textMessageSummaryChecksum(roomId, pageSize));
        c.check(QStringLiteral("discussionChartByRoomId(%1)").arg(roomId),
                ct->discussionChartByRoomId(roomId), wt->discussionChartByRoomId(roomId));
        c.check(QStringLiteral("selectUserIdsWhoCreatedTextMessagesInRoom(%1)").arg(roomId),
                ct->selectUserIdsWhoCreatedTextMessagesInRoom(roomId),
                wt->selectUserIdsWhoCreatedTextMessagesInRoom(roomId));
    }
    // Users without unread messages and ids without a user are asked as well, since a null summary
    // and an empty one count as different when the type's equality says so.
    for (qint64 userId : scope.userIds)
        c.check(QStringLiteral("unreadTextMessagesSummaryByUserId(%1)").arg(userId),
                ct->unreadTextMessagesSummaryByUserId(userId),
                wt->unreadTextMessagesSummaryByUserId(userId));
    // The filter is written out in full in the question, as there is no id that would name it.
    for (const IssueFilter &filter : scope.issueFilters)
        c.check(QStringLiteral("issueChart(%1)").arg(filterText(filter)), ct->issueChart(filter),
                wt->issueChart(filter));

    AttachmentDao *ca = cache.attachmentDao();
    AttachmentDao *wa = wrapped.attachmentDao();
    for (qint64 id : scope.attachmentIds)
        c.check(QStringLiteral("findAttachmentByAttachmentId(%1)").arg(id),
                ca->findAttachmentByAttachmentId(id), wa->findAttachmentByAttachmentId(id));
    // Reversed, so that an answer sorted by id differs from one that follows the request, if the
    // storage makes that distinction.
    QList<qint64> attachmentIds = scope.attachmentIds;
    std::reverse(attachmentIds.begin(), attachmentIds.end());
    c.check(QStringLiteral("selectAttachmentsByAttachmentIds(%1)").arg(idsText(attachmentIds)),
            QList<Attachment>(ca->selectAttachmentsByAttachmentIds(attachmentIds)),
            QList<Attachment>(wa->selectAttachmentsByAttachmentIds(attachmentIds)));
    // The first answer for a message keeps the table's order, later ones
    // are in id order; both are the same attachments.
    for (qint64 id : scope.textMessageIds)
        c.check(QStringLiteral("selectAttachmentsByTextMessageId(%1)").arg(id),
                QList<Attachment>(byAttachmentId(ca->selectAttachmentsByTextMessageId(id))),
                QList<Attachment>(byAttachmentId(wa->selectAttachmentsByTextMessageId(id))));
    // Follows the pattern used for messages: the whole map, then ranges cut from the storage's own
    // ids, then the checksum for each page size.
    for (qint64 roomId : scope.roomIds) {
        const EntityIdToLastModifiedMap map = wa->attachmentIdToLastModifiedMap(roomId);
        c.check(QStringLiteral("attachmentIdToLastModifiedMap(%1)").arg(roomId),
                ca->attachmentIdToLastModifiedMap(roomId), map);
        for (const EntityIdRange &range : rangesFor(map.keys()))
            c.check(QStringLiteral("attachmentIdToLastModifiedMap(%1, %2)")
                        .arg(roomId)
                        .arg(range.toString()),
                    ca->attachmentIdToLastModifiedMap(roomId, range),
                    wa->attachmentIdToLastModifiedMap(roomId, range));
        for (int pageSize : scope.pageSizes)
            c.check(QStringLiteral("attachmentSummaryChecksum(%1, %2)").arg(roomId).arg(pageSize),
                    ca->attachmentSummaryChecksum(roomId, pageSize),
                    wa->attachmentSummaryChecksum(roomId, pageSize));
    }

    // The upload and the download task are looked up for every attachment id, including ids that
    // have neither, where both sides must give the same answer for a missing task.
    for (qint64 id : scope.attachmentIds) {
        c.check(QStringLiteral("findAttachmentUploadTaskByAttachmentId(%1)").arg(id),
                cache.attachmentUploadTaskDao()->findAttachmentUploadTaskByAttachmentId(id),
                wrapped.attachmentUploadTaskDao()->findAttachmentUploadTaskByAttachmentId(id));
        c.check(QStringLiteral("findAttachmentDownloadTaskByAttachmentId(%1)").arg(id),
                cache.attachmentDownloadTaskDao()->findAttachmentDownloadTaskByAttachmentId(id),
                wrapped.attachmentDownloadTaskDao()->findAttachmentDownloadTaskByAttachmentId(id));
    }
    // The full lists also catch a task whose attachment id is outside the scope, which the lookups
    // by id cannot show.
    c.check(QStringLiteral("selectAllAttachmentUploadTasks()"),
            cache.attachmentUploadTaskDao()->selectAllAttachmentUploadTasks(),
            wrapped.attachmentUploadTaskDao()->selectAllAttachmentUploadTasks());
    c.check(QStringLiteral("selectAllAttachmentDownloadTasks()"),
            cache.attachmentDownloadTaskDao()->selectAllAttachmentDownloadTasks(),
            wrapped.attachmentDownloadTaskDao()->selectAllAttachmentDownloadTasks());
    // The lines are in the order of the questions above, so the first one names the earliest
    // mismatch.
    return c.m_lines;
}

// Collects every user, room, message and attachment id in the tables. The ids are read when this
// is called, so rows added later need a new scope. The page sizes are not set here and stay as
// EquivalenceScope initialises them.
EquivalenceScope wholeDatabaseScope(Storage &wrapped, const QList<IssueFilter> &issueFilters)
{
    EquivalenceScope scope;
    scope.userIds = idsOf(wrapped, QStringLiteral("SELECT USER_ID FROM USER ORDER BY USER_ID"));
    scope.roomIds = idsOf(wrapped, QStringLiteral("SELECT ROOM_ID FROM ROOM ORDER BY ROOM_ID"));
    scope.textMessageIds = idsOf(
        wrapped,
        QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID"));
    scope.attachmentIds = idsOf(
        wrapped, QStringLiteral("SELECT ATTACHMENT_ID FROM ATTACHMENT ORDER BY ATTACHMENT_ID"));
    // Adds one id that has no row, so that answers for unknown ids are compared too: 1, 2, 5 gains
    // 6, and an empty table gives 1. This relies on ORDER BY, which makes the last id the largest.
    // The loop goes over pointers so that the lists in the scope themselves grow.
    for (QList<qint64> *ids :
         {&scope.userIds, &scope.roomIds, &scope.textMessageIds, &scope.attachmentIds})
        ids->append(ids->isEmpty() ? 1 : ids->constLast() + 1);
    scope.issueFilters = issueFilters;
    return scope;
}

// Builds filters that mostly narrow one property at a time, so a difference points to the property
// that caused it. The ids given should exist in the database if the filters for users and rooms
// are to select anything.
QList<IssueFilter> issueFilterTable(const QList<qint64> &userIds, const QList<qint64> &roomIds)
{
    // value falls back when the list is too short: users {4} and no rooms give 4 for both users
    // and 1 for both rooms.
    const qint64 firstUser = userIds.value(0, 1);
    const qint64 secondUser = userIds.value(1, firstUser);
    const qint64 firstRoom = roomIds.value(0, 1);
    const qint64 lastRoom = roomIds.isEmpty() ? 1 : roomIds.constLast();
    // The first filter is the default one. Rooms are given once as passed in and once as last
    // before first, which with a single room is the same id twice. Unassigned issues are asked for
    // alone and together with an assignee, as the flag and the list have to work side by side.
    return {
        IssueFilter(),
        IssueFilter({}, roomIds, {}, {}, {}, {}, false),
        IssueFilter({}, {lastRoom, firstRoom}, {}, {}, {}, {}, false),
        IssueFilter({firstUser}, {}, {}, {}, {}, {}, false),
        IssueFilter({}, {}, {secondUser}, {}, {}, {}, false),
        IssueFilter({}, {}, {}, {}, {}, {}, true),
        IssueFilter({}, {}, {firstUser}, {}, {}, {}, true),
        IssueFilter({}, {}, {}, {IssueType::Bug}, {}, {}, false),
        IssueFilter({}, {}, {}, {}, {IssueStatus::Done, IssueStatus::InProgress}, {}, false),
        IssueFilter({}, {firstRoom}, {}, {}, {}, {TextMessagePriority::High}, false),
    };
}

} // namespace storage_cache_test

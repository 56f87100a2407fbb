/*
 * Answers text message reads from seven sub-caches or forwards them to the wrapped DAO, and keeps
 * those sub-caches in step with writes. A single-message write runs in a fixed order: check the id
 * or fetch the old row, prepare the unread summaries for the rooms concerned, forward the write,
 * then pass the resulting row to applyInserted, applyUpdated or applyDeleted. Bulk deletes empty
 * all memory instead. Read marks and membership changes reach only the sub-caches they concern.
 * Three sub-caches can be saved as bytes and restored.
 */
#include "impl/TextMessageCache.h"

#include "DiscussionChart.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "IssueChart.h"
#include "IssueFilter.h"
#include "TextMessage.h"
#include "TextMessageList.h"
#include "UnreadTextMessagesSummary.h"
#include "prime/TimeRange.h"
#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace storage_cache_impl {

namespace {

// The message as the table gives it back: the text goes in as UTF-8 and the
// properties as their byte form. Valid UTF-16 survives the trip unchanged.
TextMessage asStored(const TextMessage &textMessage)
{
    TextMessage stored = textMessage;
    // Text holding a lone surrogate has no UTF-8 form, so the round trip changes it. Valid text
    // skips the conversion and its cost.
    if (!textMessage.text().isValidUtf16())
        stored.setText(QString::fromUtf8(textMessage.text().toUtf8()));
    // The properties always make the trip, so whatever their byte form does not carry is missing
    // from this copy too, just as it would be from a row read back.
    stored.properties()
        = TextMessageProperties::fromByteArray(textMessage.properties().toByteArray());
    return stored;
}

} // namespace

// The last-modified cache reads the DAO directly, while the checksum cache reads through this
// object and so reuses a room map that is already held. That second lambda captures this, which
// ties the checksum cache to this object's address. Both pointers passed in are kept but never
// deleted here, so they must outlive the cache.
TextMessageCache::TextMessageCache(TextMessageDao *wrapped, Storage *storageCache)
    : m_wrapped(wrapped)
    , m_textMessageHash(wrapped)
    , m_textMessageIdToLastModifiedCache(
          [wrapped](qint64 roomId) { return wrapped->textMessageIdToLastModifiedMap(roomId); })
    , m_unreadTextMessagesSummaryCache(wrapped, storageCache)
    , m_textMessageSummaryChecksumCache(
          [this](qint64 roomId) { return textMessageIdToLastModifiedMap(roomId); })
    , m_userIdsByRoomIdCache(wrapped)
    , m_discussionChartCache(wrapped)
    , m_issueChartCache(wrapped, storageCache)
{ }

TextMessageCache::~TextMessageCache() = default;

qint64 TextMessageCache::nextTextMessageId()
{
    return m_wrapped->nextTextMessageId();
}

// The verified writes let the unread summaries find a room's held members
// before the write goes out: once the database has changed, applying the
// change must not depend on a read that could still fail. Nothing held is
// referred to across a forwarded call, since a rolled-back pass may clear
// everything inside it.
void TextMessageCache::insertTextMessage(const TextMessage &textMessage)
{
    // An example of the shortcut: a find for id 501 that the DAO answers with nothing makes 501
    // the known absent id, so inserting 501 next skips the query. Inserting 502 instead would
    // still ask the DAO.
    const qint64 textMessageId = textMessage.textMessageId();
    // Asked straight, unless the DAO has just said that the id is free and
    // nothing has been written since: the engine asks before it inserts.
    if (!m_textMessageHash.isKnownAbsent(textMessageId)
        && !m_wrapped->findTextMessageByTextMessageId(textMessageId).isNull()) {
        // A taken id ends the call before anything is written, so the table and the memory both
        // stay as they were. The caller learns of it only through the log.
        qCritical() << "TextMessage already exists in database.";
        return;
    }
    m_unreadTextMessagesSummaryCache.prepareRoom(textMessage.roomId());
    m_wrapped->insertTextMessage(textMessage);
    // The id was free and the INSERT returned, so the row is there; reading
    // it back would only repeat how the table encodes it. The row as stored
    // is what every later read will see.
    const TextMessage stored = asStored(textMessage);
    // A difference is logged but does not stop the insert: the row exists by now, and memory has
    // to follow the stored form rather than the one passed in.
    if (stored != textMessage) {
        qCritical() << "TextMessage read back from database differs from the inserted one.";
    }
    applyInserted(stored);
}

void TextMessageCache::updateTextMessage(const TextMessage &textMessage)
{
    const qint64 textMessageId = textMessage.textMessageId();
    // The old row comes from the DAO and not through the hash, because the sub-caches use it to
    // undo what the message contributed before, such as its place in the old room's unread sets.
    const TextMessage old = m_wrapped->findTextMessageByTextMessageId(textMessageId);
    if (old.isNull()) {
        qCritical() << "TextMessage not found in database.";
        return;
    }
    // An update may move the message to another room, so both rooms need their held members
    // listed. When the rooms are the same, the second call finds the list already there and
    // returns.
    m_unreadTextMessagesSummaryCache.prepareRoom(old.roomId());
    m_unreadTextMessagesSummaryCache.prepareRoom(textMessage.roomId());
    m_wrapped->updateTextMessage(textMessage);
    // This must bypass the hash, which may still hold the row from before the write until
    // applyUpdated drops it.
    const TextMessage check = m_wrapped->findTextMessageByTextMessageId(textMessageId);
    if (check != textMessage) {
        // The database has changed all the same; what it holds now is what
        // the memory has to follow.
        qCritical() << "Could not update TextMessage in database.";
        // With no row left after the update, the sub-caches have nothing new to take in and only
        // the old message has to leave them.
        if (check.isNull()) {
            applyDeleted(old);
            return;
        }
    }
    // The row that was read back is applied, not the argument, so a partly stored update still
    // leaves memory equal to the table.
    applyUpdated(check, old);
}

void TextMessageCache::deleteTextMessageByTextMessageId(qint64 textMessageId)
{
    // The row has to be fetched before the delete, since its room and id are what applyDeleted
    // works from and the table can no longer supply them afterwards. Going through the hash may
    // save a query.
    const TextMessage old = findTextMessageByTextMessageId(textMessageId);
    if (old.isNull()) {
        qCritical() << "TextMessage not found in database.";
        return;
    }
    m_unreadTextMessagesSummaryCache.prepareRoom(old.roomId());
    m_wrapped->deleteTextMessageByTextMessageId(textMessageId);
    applyDeleted(old);
}

// The bulk deletes clear first: should the delete fail, empty memory is
// still right.
void TextMessageCache::deleteTextMessagesByUserId(qint64 userId)
{
    // The DAO does not report which rows a bulk delete removed, so there is no old message to pass
    // to applyDeleted and nothing can be updated row by row.
    clear();
    m_wrapped->deleteTextMessagesByUserId(userId);
}

void TextMessageCache::deleteTextMessagesByRoomId(qint64 roomId)
{
    clear();
    m_wrapped->deleteTextMessagesByRoomId(roomId);
}

void TextMessageCache::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                                       const EntityIdRange &range)
{
    clear();
    m_wrapped->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
}

TextMessage TextMessageCache::findTextMessageByTextMessageId(qint64 textMessageId)
{
    // A miss loads the row from the DAO. A miss that finds no row also records the id as known
    // absent, which insertTextMessage relies on.
    return m_textMessageHash.find(textMessageId);
}

TextMessage TextMessageCache::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    // Asked of the DAO on each call, like the other plain forwards in this class, so no write has
    // to keep the answer current.
    return m_wrapped->lastTextMessageByUserIdAndRoomId(userId, roomId);
}

TextMessage TextMessageCache::lastTopLevelTextMessageInRoom(qint64 roomId)
{
    return m_wrapped->lastTopLevelTextMessageInRoom(roomId);
}

TextMessageList TextMessageCache::selectTextMessagesByRoomIdsAndTextMessageType(
    const QList<qint64> &roomIds, const TextMessageType &textMessageType)
{
    return m_wrapped->selectTextMessagesByRoomIdsAndTextMessageType(roomIds, textMessageType);
}

IssueChart TextMessageCache::issueChart(const IssueFilter &issueFilter)
{
    return m_issueChartCache.issueChart(issueFilter);
}

QList<qint64> TextMessageCache::selectAllTextMessageIds()
{
    return m_wrapped->selectAllTextMessageIds();
}

QList<qint64> TextMessageCache::selectTextMessageIdsByUserId(qint64 userId)
{
    return m_wrapped->selectTextMessageIdsByUserId(userId);
}

QList<qint64> TextMessageCache::selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return m_wrapped->selectTextMessageIdsByUserIdAndRoomId(userId, roomId);
}

TextMessageList
TextMessageCache::selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds)
{
    return m_textMessageHash.select(textMessageIds);
}

EntityIdToLastModifiedMap TextMessageCache::textMessageIdToLastModifiedMap(qint64 roomId)
{
    // The checksum cache calls this overload as well, so a checksum request can also fill or reuse
    // the room's map.
    return m_textMessageIdToLastModifiedCache.idToLastModifiedMap(roomId);
}

EntityIdToLastModifiedMap
TextMessageCache::textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    return m_textMessageIdToLastModifiedCache.idToLastModifiedMap(roomId, range);
}

QByteArray TextMessageCache::textMessageSummaryChecksum(qint64 roomId, int pageSize)
{
    // Checksums are held per room and page size. One that is not held is worked out from the
    // whole-room map, read through textMessageIdToLastModifiedMap.
    return m_textMessageSummaryChecksumCache.checksum(roomId, pageSize);
}

TextMessageList TextMessageCache::selectLatestTextMessagesInRoom(qint64 roomId,
                                                                 qint64 textMessageId, int count)
{
    return m_wrapped->selectLatestTextMessagesInRoom(roomId, textMessageId, count);
}

UnreadTextMessagesSummary TextMessageCache::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    return m_unreadTextMessagesSummaryCache.unreadTextMessagesSummaryByUserId(userId);
}

// A read mark changes only the rows it names, so only those leave the
// message hash.
void TextMessageCache::setTextMessageReadTimestampsByTextMessageIds(
    const QList<qint64> &textMessageIds, qint64 userId, qint64 readUtcMillis)
{
    // The DAO goes first, so a write that throws leaves memory untouched. The read timestamps are
    // part of the message's properties, which is why held copies of these messages are stale
    // afterwards.
    m_wrapped->setTextMessageReadTimestampsByTextMessageIds(textMessageIds, userId, readUtcMillis);
    for (const qint64 textMessageId : textMessageIds) {
        m_textMessageHash.remove(textMessageId);
    }
    // Only the unread sets of this user shrink; other users' sets do not depend on this mark.
    m_unreadTextMessagesSummaryCache.onTextMessagesRead(userId, textMessageIds);
}

QList<qint64> TextMessageCache::setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId,
                                                                             qint64 userId,
                                                                             qint64 readUtcMillis)
{
    // The DAO returns the ids it marked, and those are the rows whose held copies have changed. If
    // it marks 12 and 15 in a room of a hundred messages, the other 98 stay in the hash.
    const QList<qint64> markedIds
        = m_wrapped->setReadTimestampsForUnreadTextMessagesInRoom(roomId, userId, readUtcMillis);
    for (const qint64 textMessageId : markedIds) {
        m_textMessageHash.remove(textMessageId);
    }
    // The user's whole set for the room is emptied, without going through the marked ids.
    m_unreadTextMessagesSummaryCache.onRoomRead(roomId, userId);
    return markedIds;
}

QList<qint64> TextMessageCache::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    return m_userIdsByRoomIdCache.userIds(roomId);
}

DiscussionChart TextMessageCache::discussionChartByRoomId(qint64 roomId)
{
    return m_discussionChartCache.discussionChartByRoomId(roomId);
}

QMap<qint64, QList<qint64>> TextMessageCache::replyIdsInOtherRoomsByParentId()
{
    return m_wrapped->replyIdsInOtherRoomsByParentId();
}

qint64 TextMessageCache::textMessageCount()
{
    return m_wrapped->textMessageCount();
}

EntityIdRange
TextMessageCache::topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                        const TimeRange &timeRange)
{
    return m_wrapped->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(roomId, timeRange);
}

void TextMessageCache::onMembershipInserted(qint64 userId, qint64 roomId)
{
    // The unread ids a new member starts with are not known here, so the user's entry is dropped
    // as a whole and the next summary request loads it again with the new room included.
    m_unreadTextMessagesSummaryCache.dropUser(userId);
}

void TextMessageCache::onMembershipDeleted(qint64 userId, qint64 roomId)
{
    // Dropping the user also takes them off the held member lists, so later messages in the room
    // no longer reach their sets.
    m_unreadTextMessagesSummaryCache.dropUser(userId);
}

void TextMessageCache::onAllMembershipsOfUserDeleted(qint64 userId)
{
    m_unreadTextMessagesSummaryCache.dropUser(userId);
}

void TextMessageCache::onAllMembershipsOfRoomDeleted(qint64 roomId)
{
    // Only this room leaves the summaries. Its former members keep their held unread ids for other
    // rooms.
    m_unreadTextMessagesSummaryCache.removeRoom(roomId);
}

// Runs only once the DAO call has returned, and expects the row as stored. All seven sub-caches
// are told, so a further sub-cache has to be added here, in applyUpdated, in applyDeleted and in
// clear, or it would go on serving old data.
void TextMessageCache::applyInserted(const TextMessage &textMessage)
{
    m_textMessageHash.onTextMessageInserted(textMessage);
    m_unreadTextMessagesSummaryCache.onTextMessageInserted(textMessage);
    m_textMessageIdToLastModifiedCache.onTextMessageInserted(textMessage);
    m_textMessageSummaryChecksumCache.onTextMessageInserted(textMessage);
    m_userIdsByRoomIdCache.onTextMessageInserted(textMessage);
    m_discussionChartCache.onTextMessageInserted(textMessage);
    m_issueChartCache.onTextMessageInserted(textMessage);
}

// Both versions are passed on because they can differ in room and content: a message moved from
// room 3 to room 4 has to leave what is held for room 3 and enter what is held for room 4.
void TextMessageCache::applyUpdated(const TextMessage &textMessage,
                                    const TextMessage &oldTextMessage)
{
    m_textMessageHash.onTextMessageUpdated(textMessage, oldTextMessage);
    m_unreadTextMessagesSummaryCache.onTextMessageUpdated(textMessage, oldTextMessage);
    m_textMessageIdToLastModifiedCache.onTextMessageUpdated(textMessage, oldTextMessage);
    m_textMessageSummaryChecksumCache.onTextMessageUpdated(textMessage, oldTextMessage);
    m_userIdsByRoomIdCache.onTextMessageUpdated(textMessage, oldTextMessage);
    m_discussionChartCache.onTextMessageUpdated(textMessage, oldTextMessage);
    m_issueChartCache.onTextMessageUpdated(textMessage, oldTextMessage);
}

// Takes the message as it was before the delete. updateTextMessage also ends here when the row
// turns out to be gone.
void TextMessageCache::applyDeleted(const TextMessage &textMessage)
{
    m_textMessageHash.onTextMessageDeleted(textMessage);
    m_unreadTextMessagesSummaryCache.onTextMessageDeleted(textMessage);
    m_textMessageIdToLastModifiedCache.onTextMessageDeleted(textMessage);
    m_textMessageSummaryChecksumCache.onTextMessageDeleted(textMessage);
    m_userIdsByRoomIdCache.onTextMessageDeleted(textMessage);
    m_discussionChartCache.onTextMessageDeleted(textMessage);
    m_issueChartCache.onTextMessageDeleted(textMessage);
}

// Leaves every sub-cache empty, to be filled again by later reads. It must cover all seven, since
// the bulk deletes depend on nothing outliving it.
void TextMessageCache::clear()
{
    m_textMessageHash.clear();
    m_textMessageIdToLastModifiedCache.clear();
    m_unreadTextMessagesSummaryCache.clear();
    m_textMessageSummaryChecksumCache.clear();
    m_userIdsByRoomIdCache.clear();
    m_discussionChartCache.clear();
    m_issueChartCache.clear();
}

QString TextMessageCache::toString() const
{
    // The sizes count different things: messages for the hash, but rooms for the checksum cache,
    // whatever number of page sizes each room holds.
    ToStringBuilder builder(QStringLiteral("TextMessageCache"));
    builder.add(QStringLiteral("m_textMessageHash.size()"), m_textMessageHash.size());
    builder.add(QStringLiteral("m_textMessageIdToLastModifiedCache.size()"),
                m_textMessageIdToLastModifiedCache.size());
    builder.add(QStringLiteral("m_unreadTextMessagesSummaryCache.size()"),
                m_unreadTextMessagesSummaryCache.size());
    builder.add(QStringLiteral("m_textMessageSummaryChecksumCache.size()"),
                m_textMessageSummaryChecksumCache.size());
    builder.add(QStringLiteral("m_userIdsByRoomIdCache.size()"), m_userIdsByRoomIdCache.size());
    builder.add(QStringLiteral("m_discussionChartCache.size()"), m_discussionChartCache.size());
    builder.add(QStringLiteral("m_issueChartCache.size()"), m_issueChartCache.size());
    return builder.toString();
}

QByteArray TextMessageCache::toByteArray() const
{
    // The order of the three sections is the format, as nothing in the payload names them;
    // fromByteArray has to read them in the same order. The other four sub-caches are not saved.
    ArgList args;
    args.addByteArray(m_unreadTextMessagesSummaryCache.toByteArray());
    args.addByteArray(m_discussionChartCache.toByteArray());
    args.addByteArray(m_textMessageSummaryChecksumCache.toByteArray());
    return args.toByteArray();
}

// Each section replaces its sub-cache only when it reads; a refused payload
// may leave earlier sections in, and the caller clears everything then.
bool TextMessageCache::fromByteArray(const QByteArray &bytes)
{
    // The saved data is not compared with the database here, so it is right only if the table has
    // not changed since it was saved.
    ArgReader reader(bytes);
    if (!m_unreadTextMessagesSummaryCache.fromByteArray(reader.readByteArray())) {
        return false;
    }
    if (!m_discussionChartCache.fromByteArray(reader.readByteArray())) {
        return false;
    }
    if (!m_textMessageSummaryChecksumCache.fromByteArray(reader.readByteArray())) {
        return false;
    }
    // Reader errors are checked only at this point, so three accepted sections alone do not make
    // the payload good.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return false;
    }
    return true;
}

} // namespace storage_cache_impl

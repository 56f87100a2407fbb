/*
 * Stores, changes, moves, deletes and looks up text messages and their read marks through the DAOs
 * of Storage, and announces changes with the engineEvent signal. A write runs its checks first,
 * then changes storage and emits last, so a receiver that reads back finds the new state. Refused
 * writes are logged as critical and show to the caller as false, -1 or no effect. Creation goes
 * through doCreateTextMessage and deletion through deleteTextMessage, which takes replies and
 * attachments along; a message whose ids change passes through both. Discussions are one level
 * deep, a rule that isPlacementValid keeps and the deletion code builds on.
 */
#include "TextMessageEngineImpl.h"

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentEngine.h"
#include "AttachmentList.h"
#include "EngineErrorTexts.h"
#include "EngineImpl.h"
#include "LocalDataItemEngine.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "RoomList.h"
#include "Storage.h"
#include "TextMessageDao.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesMarkedAsReadEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

namespace engine_impl {

namespace {

// Shared by the two methods that take message ids together with a reader, so both refusals read
// the same in the log.
const char kNotRelatedToRoomText[] = "Cannot set read timestamp because the reader is not related "
                                     "to the room in which the text message is located.";

// Milliseconds since the epoch are counted in UTC whatever the local time zone, so stored times
// from different zones compare directly.
qint64 nowUtcMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// Both pointers are kept as given and used later without a null check, so they must stay valid as
// long as this object is in use. The engine also goes to the base class.
TextMessageEngineImpl::TextMessageEngineImpl(Storage *storage, EngineImpl *engine)
    : TextMessageEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{ }

qint64 TextMessageEngineImpl::nextTextMessageId()
{
    return m_storage->textMessageDao()->nextTextMessageId();
}

// Stops at the first rule that fails, so one refusal gives one log line. It reads storage but
// changes nothing, which lets the move code call it before it deletes the old message.
bool TextMessageEngineImpl::isPlacementValid(const TextMessage &textMessage)
{
    if (m_storage->userDao()->findUserByUserId(textMessage.userId()).isNull()) {
        QMessageLogger().critical() << userNotFoundText(textMessage.userId());
        return false;
    }
    if (m_storage->roomDao()->findRoomByRoomId(textMessage.roomId()).isNull()) {
        QMessageLogger().critical() << roomNotFoundText(textMessage.roomId());
        return false;
    }
    // A top-level message has no parent to check, so an existing author and room are enough.
    if (!textMessage.isInDiscussion()) {
        return true;
    }
    // Replies hang off a top-level message of their own room: clearing or
    // deleting a room removes its discussions by that room's chart, so a
    // reply filed elsewhere would either outlive its parent or take another
    // room's message with it.
    const qint64 parentId = textMessage.parentTextMessageId();
    // This must come before the lookup. During a move the old row is still stored: if top-level
    // message 7 were resubmitted as a reply to 7, the lookup would find the old 7 in the same room
    // and accept it, and the move would then delete its own parent.
    if (parentId == textMessage.textMessageId()) {
        QMessageLogger().critical() << topLevelTextMessageExpectedText(parentId);
        return false;
    }
    const TextMessage parent
        = m_storage->textMessageDao()->findTextMessageByTextMessageId(parentId);
    if (parent.isNull()) {
        QMessageLogger().critical() << textMessageNotFoundText(parentId);
        return false;
    }
    // Keeps discussions one level deep. With 10 top-level and 11 a reply to 10, a message naming
    // 11 as its parent is refused; it has to name 10. This also stops 10 from being moved below
    // its own reply 11.
    if (parent.isInDiscussion()) {
        QMessageLogger().critical() << topLevelTextMessageExpectedText(parentId);
        return false;
    }
    if (parent.roomId() != textMessage.roomId()) {
        QMessageLogger().critical()
            << "Parent TextMessage parentTextMessageId=" << parentId
            << "is in roomId=" << parent.roomId() << "instead of roomId=" << textMessage.roomId();
        return false;
    }
    return true;
}

// Stores a message without announcing it, so that callers can choose the event: a single creation,
// a batch or an update. False means that nothing was inserted.
bool TextMessageEngineImpl::doCreateTextMessage(const TextMessage &textMessage)
{
    TextMessageDao *dao = m_storage->textMessageDao();
    // The id must be free, which is why a move deletes the old row before it comes here.
    if (!dao->findTextMessageByTextMessageId(textMessage.textMessageId()).isNull()) {
        QMessageLogger().critical() << textMessageAlreadyExistsText(textMessage.textMessageId());
        return false;
    }
    if (!isPlacementValid(textMessage)) {
        return false;
    }
    dao->insertTextMessage(textMessage);
    return true;
}

// Joins the insert and its event for the single-message paths. True means that the message was
// stored and the event emitted.
bool TextMessageEngineImpl::createAndAnnounce(const TextMessage &textMessage)
{
    // Every message passes here: its debug lines are built only when they
    // can be printed.
    const bool isDebugEnabled = QLoggingCategory::defaultCategory()->isDebugEnabled();
    QElapsedTimer timer;
    timer.start();
    if (!doCreateTextMessage(textMessage)) {
        if (isDebugEnabled) {
            QMessageLogger().debug() << "doCreateTextMessage failed";
        }
        return false;
    }
    if (isDebugEnabled) {
        QMessageLogger().debug() << "TextMessage created; elapsed=" << timer.elapsed() << "milllis";
        // Restarted so that the second figure covers the event handling alone, without the insert.
        timer.restart();
    }
    // Directly connected receivers run inside this emit, so their time counts in the figure below
    // and delays the caller. The flag is true for a single creation here, while
    // createOrUpdateTextMessages passes false.
    emit engineEvent(TextMessagesCreatedEngineEvent(TextMessageList(textMessage), true));
    if (isDebugEnabled) {
        QMessageLogger().debug() << "TextMessagesCreatedEngineEvent processed; elapsed="
                                 << timer.elapsed() << "milllis";
    }
    return true;
}

// The result is dropped: a caller of this method learns of a refusal only from the log or from the
// event that does not come.
void TextMessageEngineImpl::createTextMessage(const TextMessage &textMessage)
{
    createAndAnnounce(textMessage);
}

// Builds the message with a new id and one timestamp for creation, last modification and the
// author's read mark, so the three are exactly equal. Returns the new id, or -1 when the checks
// refuse the message.
qint64 TextMessageEngineImpl::createNewTextMessage(qint64 userId, qint64 roomId,
                                                   qint64 parentTextMessageId,
                                                   const TextMessageType &textMessageType,
                                                   const TextMarkupType &textMarkupType,
                                                   const QString &text,
                                                   const TextMessageProperties &properties)
{
    const qint64 now = nowUtcMillis();
    // The caller's properties are const and may hold read marks, for example when taken from
    // another message. The copy drops them, so a new message starts as read by its author and
    // nobody else.
    TextMessageProperties ownProperties = properties;
    ownProperties.textMessageReadTimestamps().clear();
    ownProperties.textMessageReadTimestamps().insert(userId, now);
    const qint64 textMessageId = nextTextMessageId();
    const TextMessage textMessage(textMessageId, userId, roomId, parentTextMessageId,
                                  textMessageType, textMarkupType, text, ownProperties, now, now);
    // Callers answer with the id; a refused message must not look stored.
    return createAndAnnounce(textMessage) ? textMessageId : -1;
}

// Updates the stored message in place, or moves it when its ids changed, and leaves the event to
// the caller. oldTextMessage receives the previous version on success and stays untouched on
// failure.
bool TextMessageEngineImpl::doUpdateTextMessage(const TextMessage &textMessage,
                                                TextMessage *oldTextMessage)
{
    const TextMessage old
        = m_storage->textMessageDao()->findTextMessageByTextMessageId(textMessage.textMessageId());
    if (old.isNull()) {
        QMessageLogger().critical() << textMessageNotFoundText(textMessage.textMessageId());
        return false;
    }
    // With unchanged ids the row is rewritten where it stands, so replies and attachments stay.
    // The parent needs no new check because it is the one already stored; author and room are
    // looked up again, as they may have gone since.
    if (textMessage.hasSameIds(old)) {
        if (m_storage->userDao()->findUserByUserId(textMessage.userId()).isNull()) {
            QMessageLogger().critical() << userNotFoundText(textMessage.userId());
            return false;
        }
        if (m_storage->roomDao()->findRoomByRoomId(textMessage.roomId()).isNull()) {
            QMessageLogger().critical() << roomNotFoundText(textMessage.roomId());
            return false;
        }
        m_storage->textMessageDao()->updateTextMessage(textMessage);
        *oldTextMessage = old;
        return true;
    }
    // The move is a deletion and a creation; the new place is checked
    // before anything of the old one goes.
    if (!isPlacementValid(textMessage)) {
        return false;
    }
    QMessageLogger().warning() << "TextMessage database keys or parent changed";
    // This also deletes the replies and attachments of the old message and emits a deletion event
    // for each deleted message. The creation below brings back the message alone.
    deleteTextMessage(textMessage.textMessageId());
    // Runs after the deletion because the id may be in use again, as when message 7 moves from
    // room 1 to room 2 and keeps its id 7. The placement is checked a second time in there.
    if (!doCreateTextMessage(textMessage)) {
        return false;
    }
    *oldTextMessage = old;
    return true;
}

void TextMessageEngineImpl::updateTextMessage(const TextMessage &textMessage)
{
    TextMessage old;
    if (doUpdateTextMessage(textMessage, &old)) {
        // For a moved message this follows the deletion event that deleteTextMessage has already
        // sent for the same id, so receivers see the deletion first and then the update.
        emit engineEvent(
            TextMessagesUpdatedEngineEvent(TextMessageList(textMessage), TextMessageList(old)));
    }
}

// Takes a mixed batch and decides for each message whether it is new, moved or changed in place. A
// refused message is logged and left out while the rest go on, and at most one created and one
// updated event close the batch.
void TextMessageEngineImpl::createOrUpdateTextMessages(const TextMessageList &textMessages)
{
    // Top-level messages go first, so that a reply listed before its new
    // parent still finds it; the events are in id order either way.
    TextMessageList ordered = textMessages;
    // The stable form keeps the given order within each group: reply 12 of 11, then 11, then 9
    // becomes 11, 9, 12. It also matters for moves: moving a top-level message deletes its
    // replies, and those listed in the batch are then created again after it.
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const TextMessage &m) { return !m.isInDiscussion(); });

    QMap<qint64, TextMessage> created;
    QMap<qint64, TextMessage> updated;
    // Filled together with updated under the same keys. QMap lists its values in key order, so the
    // new and old lists of the event match position by position.
    QMap<qint64, TextMessage> updatedOld;
    for (const TextMessage &textMessage : std::as_const(ordered)) {
        const qint64 id = textMessage.textMessageId();
        // Looked up at each turn and not once for the whole batch, because earlier turns may have
        // created this message or deleted it along with its parent.
        const TextMessage existing = findTextMessageByTextMessageId(id);
        if (existing.isNull()) {
            if (doCreateTextMessage(textMessage)) {
                created.insert(id, textMessage);
            }
        } else if (!textMessage.hasSameIds(existing)) {
            // Checked before the deletion, so that a move with a bad room or parent leaves the old
            // message, its replies and its attachments in place.
            if (!isPlacementValid(textMessage)) {
                continue;
            }
            deleteTextMessage(id);
            if (doCreateTextMessage(textMessage)) {
                // A moved message is reported as created, after the deletion event for its old
                // place. updateTextMessage reports the same change as an update.
                created.insert(id, textMessage);
            }
        } else {
            TextMessage old;
            if (doUpdateTextMessage(textMessage, &old)) {
                updated.insert(id, textMessage);
                updatedOld.insert(id, old);
            }
        }
    }
    // Emitted after the whole batch is stored, so a receiver can look up a reply and its parent
    // whichever it handles first. Deletion events of moved messages have gone out earlier, from
    // within the loop.
    if (!created.isEmpty()) {
        emit engineEvent(TextMessagesCreatedEngineEvent(TextMessageList(created.values()), false));
    }
    if (!updated.isEmpty()) {
        emit engineEvent(TextMessagesUpdatedEngineEvent(TextMessageList(updated.values()),
                                                        TextMessageList(updatedOld.values())));
    }
}

// Deletes from the leaves up: replies, then attachments, then the message itself, and then the
// event. An unknown id is logged and changes nothing, so repeating a deletion does no harm to
// other messages.
void TextMessageEngineImpl::deleteTextMessage(qint64 textMessageId)
{
    TextMessageDao *dao = m_storage->textMessageDao();
    const TextMessage textMessage = dao->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        QMessageLogger().critical() << textMessageNotFoundText(textMessageId);
        return;
    }
    // The reply ids are copied out and the chart let go before the first
    // write: the cache patches its chart on every deletion, and a copy still
    // held here would make each patch duplicate the whole room's chart.
    QList<qint64> replyIds;
    {
        // The message's own room is enough to find its replies, since isPlacementValid refuses a
        // reply whose parent is in another room.
        const DiscussionChart chart = dao->discussionChartByRoomId(textMessage.roomId());
        if (chart.hasDiscussion(textMessageId)) {
            const FlatSet<qint64> replies = chart.discussionTextMessageIds(textMessageId);
            replyIds = QList<qint64>(replies.cbegin(), replies.cend());
        }
    }
    // The recursion gives each reply the full treatment, with its own attachments and its own
    // event. As replies to replies are refused on creation, it goes one level down.
    for (const qint64 replyId : std::as_const(replyIds)) {
        deleteTextMessage(replyId);
    }
    // The ids are collected before the first attachment is deleted, so the loop does not walk a
    // list that its own deletions change.
    const QList<qint64> attachmentIds = m_storage->attachmentDao()
                                            ->selectAttachmentsByTextMessageId(textMessageId)
                                            .attachmentIds();
    AttachmentEngine *attachmentEngine = m_engine->attachmentEngine();
    for (const qint64 attachmentId : attachmentIds) {
        attachmentEngine->deleteAttachment(attachmentId);
    }
    dao->deleteTextMessageByTextMessageId(textMessageId);
    // The event carries the copy read at the start, because the row can no longer be looked up by
    // now.
    emit engineEvent(TextMessageDeletedEngineEvent(textMessage));
}

// Removes the user's messages in whatever room they are. Deleting one of his top-level messages
// also removes the replies that others wrote to it.
void TextMessageEngineImpl::deleteTextMessagesByUserId(qint64 userId)
{
    // The list is taken once, up front. If it holds both a top-level message and the user's own
    // reply to it, the reply goes with its parent, and its later turn ends at the lookup in
    // deleteTextMessage.
    const QList<qint64> ids = m_storage->textMessageDao()->selectTextMessageIdsByUserId(userId);
    for (const qint64 id : ids) {
        deleteTextMessage(id);
    }
}

// Goes message by message through deleteTextMessage, so that attachments are removed and events
// sent for each one.
void TextMessageEngineImpl::deleteTextMessagesByRoomId(qint64 roomId)
{
    const QList<qint64> ids
        = m_storage->textMessageDao()->textMessageIdToLastModifiedMap(roomId).entityIds();
    for (const qint64 id : ids) {
        deleteTextMessage(id);
    }
}

// The range selects which messages start a deletion. Replies to a selected message are deleted
// with it even when their own ids lie outside the range.
void TextMessageEngineImpl::deleteTextMessagesByRoomIdAndTextMessageIdRange(
    qint64 roomId, const EntityIdRange &range)
{
    const QList<qint64> ids
        = m_storage->textMessageDao()->textMessageIdToLastModifiedMap(roomId, range).entityIds();
    for (const qint64 id : ids) {
        deleteTextMessage(id);
    }
}

TextMessage TextMessageEngineImpl::findTextMessageByTextMessageId(qint64 textMessageId)
{
    return m_storage->textMessageDao()->findTextMessageByTextMessageId(textMessageId);
}

// Finds the neighbour by id, not by time, and counts replies as well as top-level messages.
// Returns a null message when the id is unknown or has nothing before it in the room.
TextMessage TextMessageEngineImpl::previousTextMessageInRoom(qint64 textMessageId)
{
    const TextMessage textMessage = findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        return TextMessage();
    }
    qint64 previousId = 0;
    {
        const QList<qint64> ids = textMessageIdToLastModifiedMap(textMessage.roomId()).entityIds();
        // The binary search needs the ids in ascending order. With ids 3, 7, 9 and message 7 it
        // stops at 7 and the element before gives 3; for message 3 it stops at the beginning, so
        // there is no previous message.
        const auto it = std::lower_bound(ids.cbegin(), ids.cend(), textMessageId);
        if (it == ids.cbegin()) {
            return TextMessage();
        }
        previousId = *(it - 1);
    }
    return findTextMessageByTextMessageId(previousId);
}

TextMessage TextMessageEngineImpl::lastTextMessageInRoom(qint64 roomId)
{
    // A count of 1 leaves at most one element, so the order of the list does not matter here.
    const TextMessageList latest
        = m_storage->textMessageDao()->selectLatestTextMessagesInRoom(roomId, 0, 1);
    return latest.isEmpty() ? TextMessage() : latest.constFirst();
}

TextMessage TextMessageEngineImpl::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return m_storage->textMessageDao()->lastTextMessageByUserIdAndRoomId(userId, roomId);
}

TextMessage TextMessageEngineImpl::lastTopLevelTextMessageInRoom(qint64 roomId)
{
    return m_storage->textMessageDao()->lastTopLevelTextMessageInRoom(roomId);
}

// Reads the user's messages in this room from the end of the id list and stops at the first one
// that is not a reply. Returns a null message when he wrote nothing there or only replies.
TextMessage TextMessageEngineImpl::lastTopLevelTextMessageByUserIdAndRoomId(qint64 userId,
                                                                            qint64 roomId)
{
    const QList<qint64> ids
        = m_storage->textMessageDao()->selectTextMessageIdsByUserIdAndRoomId(userId, roomId);
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        const TextMessage textMessage = findTextMessageByTextMessageId(*it);
        if (!textMessage.isNull() && !textMessage.isInDiscussion()) {
            return textMessage;
        }
    }
    return TextMessage();
}

// Looks for the user's newest contribution to a discussion, counting the top-level message itself
// as part of it.
TextMessage TextMessageEngineImpl::lastTextMessageByUserIdInDiscussion(qint64 userId,
                                                                       qint64 topLevelTextMessageId)
{
    QList<qint64> ids = discussionTextMessageIds(topLevelTextMessageId);
    // The top-level message goes to the front unless it is there already, so the backward walk
    // reaches it last. With top-level 10 and replies 12 and 15 the order is 15, 12, 10, and 10 is
    // returned only when the user wrote neither reply.
    if (ids.isEmpty() || ids.constFirst() != topLevelTextMessageId) {
        ids.prepend(topLevelTextMessageId);
    }
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        const TextMessage textMessage = findTextMessageByTextMessageId(*it);
        if (!textMessage.isNull() && textMessage.userId() == userId) {
            return textMessage;
        }
    }
    return TextMessage();
}

// Messages in rooms the user does not belong to are dropped without a log line, so the result can
// be shorter than the list of ids.
TextMessageList
TextMessageEngineImpl::selectTextMessagesByTextMessageIds(const QList<qint64> &textMessageIds,
                                                          qint64 userId)
{
    TextMessageList textMessages
        = m_storage->textMessageDao()->selectTextMessagesByTextMessageIds(textMessageIds);
    const QList<qint64> roomIdList = m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId);
    // A set makes the room test for each message a hash lookup instead of a scan of the user's
    // rooms.
    const QSet<qint64> roomIds(roomIdList.cbegin(), roomIdList.cend());
    textMessages.removeIf(
        [&roomIds](const TextMessage &m) { return !roomIds.contains(m.roomId()); });
    return textMessages;
}

TextMessageList TextMessageEngineImpl::selectTextMessagesByRoomIdsAndTextMessageType(
    const QList<qint64> &roomIds, const TextMessageType &textMessageType)
{
    return m_storage->textMessageDao()->selectTextMessagesByRoomIdsAndTextMessageType(
        roomIds, textMessageType);
}

IssueChart TextMessageEngineImpl::issueChart(const IssueFilter &issueFilter)
{
    return m_storage->textMessageDao()->issueChart(issueFilter);
}

// The ids come back in the order of the meetings' dates, not in id order, so callers must not
// search the list as if it were sorted by id.
QList<qint64> TextMessageEngineImpl::selectMeetingTextMessageIdsByUserId(qint64 userId)
{
    const RoomList rooms = m_engine->roomEngine()->selectRoomsByUserId(userId);
    TextMessageList meetings
        = m_storage->textMessageDao()->selectTextMessagesByRoomIdsAndTextMessageType(
            rooms.roomIds(), TextMessageType::Meeting);
    meetings.sortByMeetingDateTime();
    return meetings.textMessageIds();
}

EntityIdToLastModifiedMap
TextMessageEngineImpl::textMessageIdToLastModifiedMapInRange(qint64 roomId,
                                                             const EntityIdRange &range)
{
    return m_storage->textMessageDao()->textMessageIdToLastModifiedMap(roomId, range);
}

EntityIdToLastModifiedMap TextMessageEngineImpl::textMessageIdToLastModifiedMap(qint64 roomId)
{
    return m_storage->textMessageDao()->textMessageIdToLastModifiedMap(roomId);
}

DiscussionChart TextMessageEngineImpl::discussionChartByRoomId(qint64 roomId)
{
    return m_storage->textMessageDao()->discussionChartByRoomId(roomId);
}

// Returns the replies of a top-level message. An empty list can mean no replies, an unknown id or
// the id of a reply; the last two are also logged.
QList<qint64> TextMessageEngineImpl::discussionTextMessageIds(qint64 topLevelTextMessageId)
{
    const TextMessage textMessage = findTextMessageByTextMessageId(topLevelTextMessageId);
    if (textMessage.isNull()) {
        QMessageLogger().critical() << textMessageNotFoundText(topLevelTextMessageId);
        return {};
    }
    if (textMessage.isInDiscussion()) {
        QMessageLogger().critical() << topLevelTextMessageExpectedText(topLevelTextMessageId);
        return {};
    }
    const FlatSet<qint64> replies = discussionChartByRoomId(textMessage.roomId())
                                        .discussionTextMessageIds(topLevelTextMessageId);
    // Copied into a list of its own, so the caller holds no part of the room's chart while it goes
    // on to change messages.
    return QList<qint64>(replies.cbegin(), replies.cend());
}

// Gives each author once, in the order of their first message in the list of replies.
QList<qint64>
TextMessageEngineImpl::selectUserIdsWhoCreatedTextMessagesInDiscussion(qint64 topLevelTextMessageId)
{
    QList<qint64> userIds;
    for (const qint64 id : discussionTextMessageIds(topLevelTextMessageId)) {
        const TextMessage textMessage = findTextMessageByTextMessageId(id);
        if (textMessage.isNull()) {
            QMessageLogger().critical() << textMessageNotFoundText(id);
            continue;
        }
        // A linear search keeps that order without a second container; its cost grows with the
        // number of different authors, not only with the number of replies.
        if (!userIds.contains(textMessage.userId())) {
            userIds.append(textMessage.userId());
        }
    }
    return userIds;
}

QByteArray TextMessageEngineImpl::textMessageSummaryChecksum(qint64 roomId, int pageSize)
{
    return m_storage->textMessageDao()->textMessageSummaryChecksum(roomId, pageSize);
}

TextMessageList TextMessageEngineImpl::selectLatestTextMessagesInRoom(qint64 roomId,
                                                                      qint64 textMessageId,
                                                                      int count)
{
    // The storage gives them ascending; a client shows the newest first.
    TextMessageList latest
        = m_storage->textMessageDao()->selectLatestTextMessagesInRoom(roomId, textMessageId, count);
    std::reverse(latest.begin(), latest.end());
    return latest;
}

// Sets the reader's mark on each message to the time given for it, unlike markTextMessagesAsRead,
// which uses the current time. Unknown messages and those outside the reader's rooms are logged
// and skipped, and the others are announced in one event.
void TextMessageEngineImpl::setTextMessagesReadTimestamp(qint64 readerUserId,
                                                         const QMap<qint64, qint64> &readTimestamps)
{
    const QList<qint64> roomIdList
        = m_engine->userToRoomRelationEngine()->roomIdsByUserId(readerUserId);
    const QSet<qint64> roomIds(roomIdList.cbegin(), roomIdList.cend());
    TextMessageDao *dao = m_storage->textMessageDao();
    QMap<qint64, TextMessage> updated;
    QMap<qint64, TextMessage> old;
    for (auto it = readTimestamps.cbegin(); it != readTimestamps.cend(); ++it) {
        const TextMessage textMessage = dao->findTextMessageByTextMessageId(it.key());
        if (textMessage.isNull()) {
            QMessageLogger().critical() << textMessageNotFoundText(it.key());
            continue;
        }
        if (!roomIds.contains(textMessage.roomId())) {
            QMessageLogger().critical() << kNotRelatedToRoomText;
            continue;
        }
        const qint64 now = nowUtcMillis();
        // A time ahead of this machine's clock is cut to now, and anything below 1 becomes 0. So
        // -5 is stored as 0, and a time one hour ahead is stored as now.
        qint64 readUtcMillis = std::min(now, it.value());
        if (readUtcMillis < 1) {
            readUtcMillis = 0;
        }
        // Changed on a copy, because the event needs the version before the change as well.
        TextMessage changed = textMessage;
        changed.properties().textMessageReadTimestamps().insert(readerUserId, readUtcMillis);
        // The modification time is now even when the read time lies in the past, so a comparison
        // by last modification notices the change.
        changed.setLastModifiedUtcMillis(now);
        dao->updateTextMessage(changed);
        updated.insert(it.key(), changed);
        old.insert(it.key(), textMessage);
    }
    if (!updated.isEmpty()) {
        emit engineEvent(TextMessagesUpdatedEngineEvent(TextMessageList(updated.values()),
                                                        TextMessageList(old.values())));
    }
}

UnreadTextMessagesSummary TextMessageEngineImpl::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    return m_storage->textMessageDao()->unreadTextMessagesSummaryByUserId(userId);
}

void TextMessageEngineImpl::markTextMessagesAsRead(const QList<qint64> &textMessageIds,
                                                   qint64 readerUserId)
{
    // Ids come from clients: only messages that exist in the reader's own
    // rooms are marked, so nobody writes into rooms he is not in nor
    // records marks of messages that are not there.
    const QList<qint64> roomIdList
        = m_engine->userToRoomRelationEngine()->roomIdsByUserId(readerUserId);
    const QSet<qint64> roomIds(roomIdList.cbegin(), roomIdList.cend());
    // One query fetches the rooms of the requested messages. An id missing from this hash
    // therefore means that the message was not found.
    QHash<qint64, qint64> roomIdByTextMessageId;
    for (const TextMessage &textMessage :
         m_storage->textMessageDao()->selectTextMessagesByTextMessageIds(textMessageIds)) {
        roomIdByTextMessageId.insert(textMessage.textMessageId(), textMessage.roomId());
    }
    QList<qint64> markedIds;
    markedIds.reserve(textMessageIds.size());
    for (const qint64 id : textMessageIds) {
        const auto it = roomIdByTextMessageId.constFind(id);
        if (it == roomIdByTextMessageId.cend()) {
            QMessageLogger().critical() << textMessageNotFoundText(id);
            continue;
        }
        if (!roomIds.contains(it.value())) {
            QMessageLogger().critical() << kNotRelatedToRoomText;
            continue;
        }
        // Keeps the order of the request, and an id that was sent twice stays in the list twice.
        markedIds.append(id);
    }
    // With nothing left to mark, storage stays untouched and no event is sent.
    if (markedIds.isEmpty()) {
        return;
    }
    // Taken once, so the stored marks and those handed to the local data engine carry the same
    // time.
    const qint64 now = nowUtcMillis();
    m_storage->textMessageDao()->setTextMessageReadTimestampsByTextMessageIds(markedIds,
                                                                              readerUserId, now);
    m_engine->localDataItemEngine()->addTextMessagesReadTimestamps(markedIds, now);
    emit engineEvent(TextMessagesMarkedAsReadEngineEvent(readerUserId));
}

// Needs an existing room and a relation between reader and room; otherwise it logs and changes
// nothing.
void TextMessageEngineImpl::markAllTextMessagesInRoomAsRead(qint64 roomId, qint64 readerUserId)
{
    if (m_storage->roomDao()->findRoomByRoomId(roomId).isNull()) {
        QMessageLogger().critical() << roomNotFoundText(roomId);
        return;
    }
    if (m_engine->userToRoomRelationEngine()
            ->findUserToRoomRelationByUserIdAndRoomId(readerUserId, roomId)
            .isNull()) {
        QMessageLogger().critical() << userToRoomRelationNotFoundText(readerUserId, roomId);
        return;
    }
    const qint64 now = nowUtcMillis();
    // The storage picks the unread messages and returns their ids, so the local data engine
    // receives just those and earlier marks keep their times.
    const QList<qint64> changedIds
        = m_storage->textMessageDao()->setReadTimestampsForUnreadTextMessagesInRoom(
            roomId, readerUserId, now);
    m_engine->localDataItemEngine()->addTextMessagesReadTimestamps(changedIds, now);
    // Sent even when no message was unread, unlike in markTextMessagesAsRead, which returns early
    // when it has nothing to mark.
    emit engineEvent(TextMessagesMarkedAsReadEngineEvent(readerUserId));
}

QList<qint64> TextMessageEngineImpl::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    return m_storage->textMessageDao()->selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
}

qint64 TextMessageEngineImpl::textMessageCount()
{
    return m_storage->textMessageDao()->textMessageCount();
}

} // namespace engine_impl

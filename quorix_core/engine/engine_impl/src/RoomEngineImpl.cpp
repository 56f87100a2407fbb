#include "RoomEngineImpl.h"

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentList.h"
#include "AttachmentUploadTaskEngine.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "DiscussionChart.h"
#include "EngineErrorTexts.h"
#include "EngineImpl.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "RepliesInOtherRooms.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDao.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomUpdatedEngineEvent.h"
#include "Storage.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"
#include "prime/TimeRange.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace engine_impl {

namespace {

QList<qint64> sortedDistinct(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

RoomEngineImpl::RoomEngineImpl(Storage *storage, EngineImpl *engine)
    : RoomEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{ }

qint64 RoomEngineImpl::nextRoomId()
{
    return m_storage->roomDao()->nextRoomId();
}

bool RoomEngineImpl::checkNewRoom(const Room &room, const UserToRoomRelationList &relations)
{
    if (room.isNull()) {
        QMessageLogger().critical() << "Wrong room argument:" << room.toString();
        return false;
    }
    if (relations.isEmpty()) {
        QMessageLogger().critical() << "Wrong userToRoomRelations argument: is empty";
        return false;
    }
    if (!m_storage->roomDao()->findRoomByRoomId(room.roomId()).isNull()) {
        QMessageLogger().critical() << "Room already exists with roomId=" << room.roomId();
        return false;
    }
    UserDao *users = m_storage->userDao();
    QSet<qint64> memberIds;
    for (const UserToRoomRelation &relation : relations) {
        if (users->findUserByUserId(relation.userId()).isNull()) {
            QMessageLogger().critical()
                << "Wrong UserToRoomRelation: user not found by userId:" << relation.userId();
            return false;
        }
        if (relation.roomId() != room.roomId()) {
            QMessageLogger().critical()
                << "Wrong UserToRoomRelation: userToRoomRelation.roomId() != room.roomId()";
            return false;
        }
        // The membership table would refuse the second row only after the
        // room and the first rows were written.
        if (memberIds.contains(relation.userId())) {
            QMessageLogger().critical()
                << "Wrong UserToRoomRelation: user listed twice by userId:" << relation.userId();
            return false;
        }
        memberIds.insert(relation.userId());
    }
    return true;
}

void RoomEngineImpl::createRoom(const Room &room, const UserToRoomRelationList &relations)
{
    if (!checkNewRoom(room, relations)) {
        return;
    }
    m_storage->roomDao()->insertRoom(room);
    UserToRoomRelationDao *memberships = m_storage->userToRoomRelationDao();
    for (const UserToRoomRelation &relation : relations) {
        memberships->insertUserToRoomRelation(relation);
    }
    emit engineEvent(RoomCreatedEngineEvent(room.roomId()));
}

void RoomEngineImpl::createPrivateRoom(qint64 userId, qint64 otherUserId)
{
    // Both checks come before an id is drawn: a refused pair uses up none.
    if (userId == otherUserId) {
        QMessageLogger().critical()
            << "Private room of a user with himself refused, userId:" << userId;
        return;
    }
    UserDao *users = m_storage->userDao();
    for (const qint64 id : {otherUserId, userId}) {
        if (users->findUserByUserId(id).isNull()) {
            QMessageLogger().critical().noquote().nospace() << "User not found by user-id=" << id;
            return;
        }
    }
    if (privateRoomExists(userId, otherUserId)) {
        QMessageLogger().critical() << "Private room already exists";
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const Room room(nextRoomId(), RoomType::Private, QString(), RoomProperties(), now, now);
    UserToRoomRelationList relations;
    relations.append(UserToRoomRelation(userId, room.roomId(), UserToRoomRelationProperties()));
    relations.append(
        UserToRoomRelation(otherUserId, room.roomId(), UserToRoomRelationProperties()));
    createRoom(room, relations);
}

void RoomEngineImpl::updateRoom(const Room &room)
{
    RoomDao *rooms = m_storage->roomDao();
    if (rooms->findRoomByRoomId(room.roomId()).isNull()) {
        QMessageLogger().critical() << roomNotFoundText(room.roomId());
        return;
    }
    rooms->updateRoom(room);
    emit engineEvent(RoomUpdatedEngineEvent(room.roomId()));
}

void RoomEngineImpl::deleteTransferTasks(const QList<qint64> &attachmentIds)
{
    m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(
        attachmentIds);
    m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTasksByAttachmentIds(
        attachmentIds);
}

void RoomEngineImpl::deleteRepliesInOtherRooms(const QList<qint64> &textMessageIds)
{
    // One by one, each with its files and announced to its own room.
    TextMessageEngine *textMessages = m_engine->textMessageEngine();
    for (const qint64 replyId :
         repliesInOtherRoomsUnder(m_storage->textMessageDao(), textMessageIds)) {
        textMessages->deleteTextMessage(replyId);
    }
}

void RoomEngineImpl::deleteRoom(qint64 roomId)
{
    RoomDao *rooms = m_storage->roomDao();
    const Room room = rooms->findRoomByRoomId(roomId);
    if (room.isNull()) {
        QMessageLogger().critical() << roomNotFoundText(roomId);
        return;
    }
    QMessageLogger().debug() << "Start deleting the room:" << room.toString();
    // Taken before the memberships go: afterwards nothing names the members.
    const QList<qint64> usersToNotify
        = m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
    deleteRepliesInOtherRooms(
        m_storage->textMessageDao()->textMessageIdToLastModifiedMap(roomId).entityIds());
    const QList<qint64> attachmentIds
        = m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId).entityIds();
    deleteTransferTasks(attachmentIds);
    m_storage->attachmentDao()->deleteAttachmentsByRoomId(roomId);
    m_storage->textMessageDao()->deleteTextMessagesByRoomId(roomId);
    m_engine->userToRoomRelationEngine()->deleteAllUserToRoomRelationsByRoomId(roomId);
    rooms->deleteRoomByRoomId(roomId);
    if (!rooms->findRoomByRoomId(roomId).isNull()) {
        QMessageLogger().critical() << "Cannot delete room:" << room.toString();
        return;
    }
    QMessageLogger().debug() << "Room deleted successfully:" << room.toString();
    emit engineEvent(RoomDeletedEngineEvent(roomId, attachmentIds, usersToNotify));
}

RoomEngineImpl::ChatHistoryDeletion RoomEngineImpl::chatHistoryDeletion(qint64 roomId,
                                                                        const TimeRange &timeRange)
{
    // The chart lives only in this function: holding it while the messages
    // are deleted would make the cache copy its own chart at the first
    // deletion.
    const DiscussionChart chart = m_storage->textMessageDao()->discussionChartByRoomId(roomId);
    const QMap<qint64, qint64> &createdUtcMillis = chart.createdUtcMillisByTextMessageId();
    const QMap<qint64, FlatSet<qint64>> &repliesByParentId = chart.repliesByParentId();

    // A parent named by a reply is listed as top-level although it may lie
    // in another room or be a reply itself; only the room's own messages
    // that reply to nothing are cleared.
    QSet<qint64> replyIds;
    for (const FlatSet<qint64> &replies : repliesByParentId) {
        for (const qint64 id : replies) {
            replyIds.insert(id);
        }
    }

    ChatHistoryDeletion deletion;
    QSet<qint64> taken;
    for (const qint64 topLevelId : chart.topLevelTextMessageIds()) {
        const auto created = createdUtcMillis.constFind(topLevelId);
        if (created == createdUtcMillis.cend() || replyIds.contains(topLevelId)
            || *created < timeRange.startUtcMillis() || *created >= timeRange.endUtcMillis()) {
            continue;
        }
        // Replies go before the message they answer, and a reply to a reply
        // goes with them, so that no reply outlives its parent.
        QList<qint64> discussion;
        QList<qint64> parents {topLevelId};
        while (!parents.isEmpty()) {
            const qint64 parentId = parents.takeLast();
            const auto replies = repliesByParentId.constFind(parentId);
            if (replies == repliesByParentId.cend()) {
                continue;
            }
            for (const qint64 replyId : *replies) {
                if (replyId != topLevelId && !taken.contains(replyId)) {
                    taken.insert(replyId);
                    discussion.append(replyId);
                    parents.append(replyId);
                }
            }
        }
        std::sort(discussion.begin(), discussion.end());
        deletion.textMessageIds.append(discussion);
        deletion.textMessageIds.append(topLevelId);
        taken.insert(topLevelId);
    }

    // Each single deletion makes the cache update every view of the room;
    // a long stretch of the room's ids that goes whole is one statement
    // instead, after which the cache rebuilds its views once.
    constexpr qsizetype kShortestRange = 100;
    QList<qint64> run;
    const auto endRun = [&]() {
        if (run.size() >= kShortestRange) {
            deletion.rangeIds.append(run);
        } else {
            for (const qint64 id : run) {
                deletion.singleIds.insert(id);
            }
        }
        run.clear();
    };
    for (auto it = createdUtcMillis.cbegin(); it != createdUtcMillis.cend(); ++it) {
        if (taken.contains(it.key())) {
            run.append(it.key());
        } else if (!run.isEmpty()) {
            endRun();
        }
    }
    endRun();
    return deletion;
}

AttachmentList RoomEngineImpl::attachmentsByTextMessageIds(qint64 roomId,
                                                           const QList<qint64> &textMessageIds)
{
    // One look at all of the room's attachments instead of one per message.
    AttachmentDao *attachments = m_storage->attachmentDao();
    const QSet<qint64> messageIds(textMessageIds.cbegin(), textMessageIds.cend());
    AttachmentList found;
    const AttachmentList roomAttachments = attachments->selectAttachmentsByAttachmentIds(
        attachments->attachmentIdToLastModifiedMap(roomId).entityIds());
    for (const Attachment &attachment : roomAttachments) {
        if (messageIds.contains(attachment.textMessageId())) {
            found.append(attachment);
        }
    }
    return found;
}

void RoomEngineImpl::clearChatHistory(qint64 roomId, const TimeRange &timeRange)
{
    const Room room = m_storage->roomDao()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        QMessageLogger().critical() << roomNotFoundText(roomId);
        return;
    }
    QMessageLogger().debug() << "Start clearing chat history in:" << room.toString();
    const ChatHistoryDeletion deletion = chatHistoryDeletion(roomId, timeRange);
    if (deletion.textMessageIds.isEmpty()) {
        return;
    }
    deleteRepliesInOtherRooms(deletion.textMessageIds);
    QList<qint64> messagesWithAttachments;
    QList<qint64> attachmentIds;
    for (const Attachment &attachment :
         attachmentsByTextMessageIds(roomId, deletion.textMessageIds)) {
        messagesWithAttachments.append(attachment.textMessageId());
        attachmentIds.append(attachment.attachmentId());
    }
    attachmentIds = sortedDistinct(attachmentIds);
    deleteTransferTasks(attachmentIds);

    AttachmentDao *attachments = m_storage->attachmentDao();
    for (const qint64 id : sortedDistinct(messagesWithAttachments)) {
        attachments->deleteAttachmentsByTextMessageId(id);
    }
    // A range statement takes every message of the room between its ends:
    // should the storage know one that the chart did not, that stretch goes
    // one by one. All are checked before the first range goes, since that
    // empties the cache's views.
    TextMessageDao *messages = m_storage->textMessageDao();
    QList<EntityIdRange> ranges;
    QList<qint64> singleIds;
    for (const QList<qint64> &ids : deletion.rangeIds) {
        const EntityIdRange range(ids.first(), ids.last());
        if (messages->textMessageIdToLastModifiedMap(roomId, range).entityIds() == ids) {
            ranges.append(range);
        } else {
            singleIds.append(ids);
        }
    }
    for (const qint64 id : deletion.textMessageIds) {
        if (deletion.singleIds.contains(id)) {
            messages->deleteTextMessageByTextMessageId(id);
        }
    }
    for (const qint64 id : singleIds) {
        messages->deleteTextMessageByTextMessageId(id);
    }
    for (const EntityIdRange &range : ranges) {
        messages->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
    }
    const QList<qint64> usersToNotify
        = m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
    emit engineEvent(ChatHistoryClearedEngineEvent(roomId, attachmentIds, usersToNotify));
}

Room RoomEngineImpl::findRoomByRoomId(qint64 roomId)
{
    return m_storage->roomDao()->findRoomByRoomId(roomId);
}

Room RoomEngineImpl::findPrivateRoom(qint64 userId, qint64 otherUserId)
{
    if (userId == otherUserId) {
        return Room();
    }
    UserToRoomRelationDao *memberships = m_storage->userToRoomRelationDao();
    const UserToRoomRelationList first = memberships->selectUserToRoomRelationsByUserId(userId);
    const UserToRoomRelationList second
        = memberships->selectUserToRoomRelationsByUserId(otherUserId);
    for (const UserToRoomRelation &a : first) {
        for (const UserToRoomRelation &b : second) {
            if (a.roomId() != b.roomId()) {
                continue;
            }
            const Room room = m_storage->roomDao()->findRoomByRoomId(a.roomId());
            if (room.isNull()) {
                QMessageLogger().critical() << "Foreign key violation. Must never happen.";
                return Room();
            }
            if (room.roomType() == RoomType::Private) {
                return room;
            }
        }
    }
    return Room();
}

RoomList RoomEngineImpl::selectRoomsByRoomIds(const QList<qint64> &roomIds)
{
    return m_storage->roomDao()->selectAllRooms().roomsByRoomIds(roomIds);
}

RoomList RoomEngineImpl::selectRoomsByUserId(qint64 userId)
{
    const QList<qint64> roomIds
        = m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId).roomIds();
    return m_storage->roomDao()->selectAllRooms().roomsByRoomIds(roomIds);
}

RoomList RoomEngineImpl::selectRoomsByUserIdAndRoomType(qint64 userId, const RoomType &roomType)
{
    return selectRoomsByUserId(userId).roomsByRoomType(roomType);
}

QList<qint64> RoomEngineImpl::roomIdsByUserIdAndRoomType(qint64 userId, const RoomType &roomType)
{
    QList<qint64> ids;
    for (const Room &room : selectRoomsByUserIdAndRoomType(userId, roomType)) {
        ids.append(room.roomId());
    }
    return ids;
}

RoomList RoomEngineImpl::selectAllRooms()
{
    return m_storage->roomDao()->selectAllRooms();
}

bool RoomEngineImpl::privateRoomExists(qint64 userId, qint64 otherUserId)
{
    const QList<qint64> otherRoomIds = roomIdsByUserIdAndRoomType(otherUserId, RoomType::Private);
    for (const qint64 roomId : roomIdsByUserIdAndRoomType(userId, RoomType::Private)) {
        if (otherRoomIds.contains(roomId)) {
            return true;
        }
    }
    return false;
}

bool RoomEngineImpl::isUserRelatedToRoom(qint64 userId, qint64 roomId)
{
    for (const Room &room : selectRoomsByUserId(userId)) {
        if (room.roomId() == roomId) {
            return true;
        }
    }
    return false;
}

} // namespace engine_impl

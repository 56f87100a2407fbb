/*
 * Produces random but repeatable writes for testing a storage cache. Each write goes through the
 * cache, while its target is chosen from the wrapped storage or straight from the tables, so that
 * choosing does not load the cache's memory. step() draws one kind of write by weight and returns
 * a text saying what was done; restarts and clears are only requested through flags that the
 * caller acts on. setStorages has to come before any write, and fill normally comes before the
 * first step. Helpers keep the data consistent: replies are one level deep when created or moved,
 * and attachments and their tasks go before the messages they belong to.
 */
#include "StorageCacheRandomWrites.h"

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentList.h"
#include "AttachmentUploadTaskDao.h"
#include "EntityIdRange.h"
#include "RoomDao.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "Storage.h"
#include "StorageCacheTestData.h"
#include "TextMessageDao.h"
#include "TextMessageList.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationList.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace storage_cache_test {

// The seed fixes the raw numbers, but the standard distributions may map them differently in
// another standard library, so a seed repeats a run only with the same one.
StorageCacheRandomWrites::StorageCacheRandomWrites(quint32 seed)
    : m_random(seed)
{ }

// Neither storage is owned here. Calling it again after a restart swaps the pointers and leaves
// the generator where it was, so the sequence goes on.
void StorageCacheRandomWrites::setStorages(Storage *cache, Storage *wrapped)
{
    m_cache = cache;
    m_wrapped = wrapped;
}

// Returns an index from 0 to count - 1. A count of 0 also gives 0, so callers check for an empty
// list before using the result. Counts of 0 and 1 use up no random number.
int StorageCacheRandomWrites::pick(int count)
{
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(m_random);
}

// The roll lies between 0 and 99, so chance(25) holds for the 25 values 0 to 24. It uses one draw
// whatever the percentage.
bool StorageCacheRandomWrites::chance(int percent)
{
    return pick(100) < percent;
}

// Users and rooms come first because memberships and messages need them, and messages come before
// attachments for the same reason.
void StorageCacheRandomWrites::fill(int userCount, int roomCount, int messageCount,
                                    int attachmentCount)
{
    for (int i = 0; i < userCount; ++i) {
        // The next id is asked for directly before each insert, so every row gets the id that
        // follows from the previous one.
        const qint64 userId = m_cache->userDao()->nextUserId();
        m_cache->userDao()->insertUser(userRow(userId));
    }
    for (int i = 0; i < roomCount; ++i) {
        const qint64 roomId = m_cache->roomDao()->nextRoomId();
        m_cache->roomDao()->insertRoom(roomRow(roomId));
    }
    // Each pair of user and room is decided separately, so a room may end up without members and a
    // user without rooms.
    for (qint64 userId : userIds())
        for (qint64 roomId : roomIds())
            if (chance(50))
                m_cache->userToRoomRelationDao()->insertUserToRoomRelation(
                    membershipRow(userId, roomId));
    for (int i = 0; i < messageCount; ++i)
        insertMessage();
    for (int i = 0; i < attachmentCount; ++i)
        insertAttachment();
}

QString StorageCacheRandomWrites::step()
{
    // The flags describe the latest step only, so the caller has to read them before calling
    // step() again.
    m_wantsRestart = false;
    m_wantsClear = false;
    m_wroteUnstorableText = false;
    // Weights of the kinds of write, in the order of the switch below.
    static const std::vector<int> weights {24, 20, 6, 9, 6, 5, 2, 2, 2, 2,
                                           7,  5,  4, 3, 3, 2, 1, 1, 1};
    // The weights add up to 105. A message insert has 24 chances in 105, about 23 percent, and a
    // restart has one, which gives nearly four restarts in 400 steps on average.
    std::discrete_distribution<int> kind(weights.cbegin(), weights.cend());
    switch (kind(m_random)) {
    case 0:
        return insertMessage();
    case 1:
        return updateMessage();
    case 2:
        return deleteMessage();
    case 3:
        return markRead();
    case 4:
        return join();
    case 5:
        return leave();
    case 6:
        return updateMembership();
    case 7:
        return deleteRoomMemberships();
    case 8:
        return deleteUserMemberships();
    case 9:
        return deleteMessagesInBulk();
    case 10:
        return insertAttachment();
    case 11:
        return updateAttachment();
    case 12:
        return deleteAttachment();
    case 13:
        return changeTask();
    case 14:
        return changeUser();
    case 15:
        return changeRoom();
    case 16:
        return changeServerProperty();
    case 17:
        // Nothing is cleared here; the caller does it when it sees the flag.
        m_wantsClear = true;
        return QStringLiteral("clearCaches");
    default:
        // Reached by the last of the nineteen weights, number 18. The caller reopens the cache and
        // then hands the new storages to setStorages.
        m_wantsRestart = true;
        return QStringLiteral("restart through the snapshot");
    }
}

QString StorageCacheRandomWrites::insertMessage()
{
    const QList<qint64> rooms = roomIds();
    const QList<qint64> users = userIds();
    if (rooms.isEmpty() || users.isEmpty())
        return QStringLiteral("no room or user for a message");
    const qint64 roomId = rooms.at(pick(rooms.size()));
    const QList<qint64> members = memberIds(roomId);
    // Most authors are members, but at least 15 percent of the picks are made among all users, so
    // messages by people outside the room occur too.
    const qint64 userId = !members.isEmpty() && chance(85) ? members.at(pick(members.size()))
                                                           : users.at(pick(users.size()));
    // Only top-level messages of the same room can be parents, which keeps a reply in its parent's
    // room and replies one level deep. Passing 0 excludes no message.
    const QList<qint64> parents = topLevelIds(roomId, 0);
    const qint64 parentId = !parents.isEmpty() && chance(35) ? parents.at(pick(parents.size())) : 0;
    const qint64 id = m_cache->textMessageDao()->nextTextMessageId();
    TextMessageProperties properties;
    // The author has read the message from the start, and each other user has with a chance of a
    // quarter, so the unread counts differ between users.
    properties.textMessageReadTimestamps().insert(userId, tick());
    for (qint64 reader : users)
        if (reader != userId && chance(25))
            properties.textMessageReadTimestamps().insert(reader, tick());
    // Rolls 0 to 24 make an issue, 25 to 29 a meeting and the remaining 70 a regular message.
    const int typeRoll = pick(100);
    const TextMessageType type = typeRoll < 25 ? TextMessageType::Issue
        : typeRoll < 30                        ? TextMessageType::Meeting
                                               : TextMessageType::Regular;
    const qint64 now = tick();
    TextMessage message(id, userId, roomId, parentId, type, TextMarkupType::TextPlain,
                        messageText(id), properties, now, now);
    // The issue fields are written into the finished message, as setIssueFields works on the
    // message's own properties.
    if (type == TextMessageType::Issue)
        setIssueFields(message);
    m_cache->textMessageDao()->insertTextMessage(message);
    return QStringLiteral("insert %1").arg(message.toString());
}

// Starts from the stored row, changes local copies of its fields according to the variant and
// writes the whole row back. With no message to update it inserts one, and the returned text says
// so.
QString StorageCacheRandomWrites::updateMessage()
{
    const QList<TextMessage> all = messages();
    if (all.isEmpty())
        return insertMessage();
    const int variant = pick(7);
    QList<TextMessage> candidates;
    // Issues are a minority, so half of the time this variant picks among issues only. Otherwise
    // messages would seldom leave the issues.
    if (variant == 3 && chance(50))
        for (const TextMessage &message : all)
            if (message.textMessageType() == TextMessageType::Issue)
                candidates.append(message);
    if (candidates.isEmpty())
        candidates = all;
    const TextMessage old = candidates.at(pick(candidates.size()));
    qint64 roomId = old.roomId();
    qint64 parentId = old.parentTextMessageId();
    TextMessageType type = old.textMessageType();
    QString text = old.text();
    TextMessageProperties properties = old.properties();
    qint64 lastModified = tick();
    QString what;
    switch (variant) {
    case 0:
        what = QStringLiteral("edit");
        text = QStringLiteral("edited %1").arg(lastModified);
        // An edit makes the message unread again for everyone but its author.
        properties.textMessageReadTimestamps().clear();
        properties.textMessageReadTimestamps().insert(old.userId(), lastModified);
        break;
    case 1: {
        what = QStringLiteral("move to another room");
        const QList<qint64> rooms = roomIds();
        // A message with replies stays where it is, since its replies would remain in the old
        // room. The update then still brings a new modification time.
        if (hasReplies(old.textMessageId()) || rooms.size() < 2)
            break;
        // Ends because there are at least two rooms, so one that differs from the old room can be
        // drawn.
        do {
            roomId = rooms.at(pick(rooms.size()));
        } while (roomId == old.roomId());
        // The parent has to be chosen anew, because the old one belongs to the room being left.
        const QList<qint64> parents = topLevelIds(roomId, old.textMessageId());
        parentId = !parents.isEmpty() && chance(40) ? parents.at(pick(parents.size())) : 0;
        break;
    }
    case 2: {
        what = QStringLiteral("move to another parent");
        // Putting a message that has replies under another one would create a second level of
        // replies.
        if (hasReplies(old.textMessageId()))
            break;
        const QList<qint64> parents = topLevelIds(roomId, old.textMessageId());
        QList<qint64> choices = parents;
        // Leaves only real changes. For a reply to message 4 in a room whose other top-level
        // message is 7, the choices become 7 and 0, where 0 makes it top-level.
        choices.removeAll(parentId);
        if (parentId > 0)
            choices.append(0);
        // A message that is already top-level and alone at that level has no choice left and keeps
        // its place.
        if (!choices.isEmpty())
            parentId = choices.at(pick(choices.size()));
        break;
    }
    case 3:
        if (type == TextMessageType::Issue && chance(60)) {
            what = QStringLiteral("out of the issues");
            // Only the type changes; the issue fields stay in the properties, so an issue chart
            // has to go by the type.
            type = TextMessageType::Regular;
        } else {
            // Covers both a message that becomes an issue and an issue that gets newly drawn
            // fields further down.
            what = QStringLiteral("into the issues or a new issue state");
            type = TextMessageType::Issue;
        }
        break;
    case 4: {
        what = QStringLiteral("read through its properties");
        const QList<qint64> users = userIds();
        if (!users.isEmpty())
            properties.textMessageReadTimestamps().insert(users.at(pick(users.size())), tick());
        // Keeps the old modification time, so the row changes while its timestamp does not. A
        // cache that relied on the timestamp to notice changes would miss this.
        lastModified = old.lastModifiedUtcMillis();
        break;
    }
    case 5:
        what = QStringLiteral("touch");
        break;
    default:
        what = QStringLiteral("unread for everyone");
        properties.textMessageReadTimestamps().clear();
        break;
    }
    // Applies to any variant. A high surrogate without its partner is not valid UTF-16 text and
    // has no UTF-8 form.
    if (chance(4))
        text = QStringLiteral("broken ") + QChar(0xD800) + QString::number(lastModified);
    TextMessage message(old.textMessageId(), old.userId(), roomId, parentId, type,
                        old.textMarkupType(), text, properties, old.createdUtcMillis(),
                        lastModified);
    // Runs for every update that ends as an issue, so even a touch or an edit draws a new type,
    // status, priority and assignees.
    if (type == TextMessageType::Issue)
        setIssueFields(message);
    // A lone surrogate is replaced on encoding, so the text that comes back differs. The caller
    // uses this flag to allow critical log lines for this step.
    m_wroteUnstorableText = QString::fromUtf8(message.text().toUtf8()) != message.text();
    m_cache->textMessageDao()->updateTextMessage(message);
    return QStringLiteral("update (%1) %2").arg(what, message.toString());
}

// Takes any message, including one that has replies. Its attachments go first, so none is left
// pointing at a deleted message.
QString StorageCacheRandomWrites::deleteMessage()
{
    const QList<TextMessage> all = messages();
    if (all.isEmpty())
        return insertMessage();
    const qint64 id = all.at(pick(all.size())).textMessageId();
    deleteAttachmentsOf({id});
    m_cache->textMessageDao()->deleteTextMessageByTextMessageId(id);
    return QStringLiteral("delete message %1").arg(id);
}

QString StorageCacheRandomWrites::markRead()
{
    const QList<qint64> users = userIds();
    const QList<qint64> rooms = roomIds();
    if (users.isEmpty() || rooms.isEmpty())
        return QStringLiteral("nobody to read");
    const qint64 userId = users.at(pick(users.size()));
    // Half of the marks cover a whole room and the other half a list of messages that may span
    // several rooms, which are two separate calls of the cache.
    if (chance(50)) {
        const qint64 roomId = rooms.at(pick(rooms.size()));
        const QList<qint64> marked
            = m_cache->textMessageDao()->setReadTimestampsForUnreadTextMessagesInRoom(
                roomId, userId, tick());
        return QStringLiteral("user %1 reads room %2 (%3 marked)")
            .arg(userId)
            .arg(roomId)
            .arg(marked.size());
    }
    const QList<TextMessage> all = messages();
    QList<qint64> chosen;
    for (const TextMessage &message : all)
        if (chance(15))
            chosen.append(message.textMessageId());
    // Adds an id far above those a run of this length hands out, so the list is never empty and
    // also names a message that is not there. The label subtracts it again.
    chosen.append(999999);
    m_cache->textMessageDao()->setTextMessageReadTimestampsByTextMessageIds(chosen, userId, tick());
    return QStringLiteral("user %1 reads %2 messages").arg(userId).arg(chosen.size() - 1);
}

// Tries up to ten random pairs and inserts the first that is not yet a membership. If all ten are
// taken, or there are no users or rooms, nothing is written.
QString StorageCacheRandomWrites::join()
{
    const QList<qint64> users = userIds();
    const QList<qint64> rooms = roomIds();
    for (int attempt = 0; attempt < 10 && !users.isEmpty() && !rooms.isEmpty(); ++attempt) {
        const qint64 userId = users.at(pick(users.size()));
        const qint64 roomId = rooms.at(pick(rooms.size()));
        // Asked of the wrapped storage, so the check neither relies on the cache's memory nor
        // fills it.
        if (!m_wrapped->userToRoomRelationDao()
                 ->findUserToRoomRelationByUserIdAndRoomId(userId, roomId)
                 .isNull())
            continue;
        m_cache->userToRoomRelationDao()->insertUserToRoomRelation(membershipRow(userId, roomId));
        return QStringLiteral("user %1 joins room %2").arg(userId).arg(roomId);
    }
    return QStringLiteral("nobody left to join");
}

QString StorageCacheRandomWrites::leave()
{
    const QList<UserToRoomRelation> relations
        = m_wrapped->userToRoomRelationDao()->selectAllUserToRoomRelations().values();
    // Without memberships every pair is free, so join succeeds at its first attempt if there is a
    // user and a room. It never calls back here.
    if (relations.isEmpty())
        return join();
    const UserToRoomRelation relation = relations.at(pick(relations.size()));
    m_cache->userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(relation.userId(),
                                                                                relation.roomId());
    return QStringLiteral("user %1 leaves room %2").arg(relation.userId()).arg(relation.roomId());
}

QString StorageCacheRandomWrites::updateMembership()
{
    const QList<UserToRoomRelation> relations
        = m_wrapped->userToRoomRelationDao()->selectAllUserToRoomRelations().values();
    if (relations.isEmpty())
        return join();
    const UserToRoomRelation relation = relations.at(pick(relations.size()));
    // Passes the opposite of the stored pinned state, so the new row always differs from the old
    // one.
    m_cache->userToRoomRelationDao()->updateUserToRoomRelation(
        membershipRow(relation.userId(), relation.roomId(), !relation.properties().isPinned()));
    return QStringLiteral("membership of user %1 in room %2 changes")
        .arg(relation.userId())
        .arg(relation.roomId());
}

// The room may already be empty, so the bulk delete is also tried with nothing to remove.
QString StorageCacheRandomWrites::deleteRoomMemberships()
{
    const QList<qint64> rooms = roomIds();
    if (rooms.isEmpty())
        return QStringLiteral("no room");
    const qint64 roomId = rooms.at(pick(rooms.size()));
    m_cache->userToRoomRelationDao()->deleteAllUserToRoomRelationsByRoomId(roomId);
    return QStringLiteral("everyone leaves room %1").arg(roomId);
}

QString StorageCacheRandomWrites::deleteUserMemberships()
{
    const QList<qint64> users = userIds();
    if (users.isEmpty())
        return QStringLiteral("no user");
    const qint64 userId = users.at(pick(users.size()));
    m_cache->userToRoomRelationDao()->deleteAllUserToRoomRelationsByUserId(userId);
    return QStringLiteral("user %1 leaves every room").arg(userId);
}

// Deletes by author, by room or by a range of ids within a room. The ids are collected before
// anything is deleted, because the tables could no longer supply them afterwards.
QString StorageCacheRandomWrites::deleteMessagesInBulk()
{
    const QList<qint64> rooms = roomIds();
    const QList<qint64> users = userIds();
    if (rooms.isEmpty() || users.isEmpty())
        return QStringLiteral("nothing to delete");
    TextMessageDao *dao = m_cache->textMessageDao();
    switch (pick(3)) {
    case 0: {
        const qint64 userId = users.at(pick(users.size()));
        const QList<qint64> written
            = m_wrapped->textMessageDao()->selectTextMessageIdsByUserId(userId);
        // Tasks are found through the attachments, so they have to go before the attachment rows
        // do.
        for (qint64 id : written)
            for (qint64 attachmentId :
                 attachmentIds(QStringLiteral("TEXT_MESSAGE_ID = %1").arg(id)))
                deleteTasksOf(attachmentId);
        m_cache->attachmentDao()->deleteAttachmentsByUserId(userId);
        dao->deleteTextMessagesByUserId(userId);
        return QStringLiteral("delete the %1 messages of user %2").arg(written.size()).arg(userId);
    }
    case 1: {
        const qint64 roomId = rooms.at(pick(rooms.size()));
        const QList<qint64> inRoom
            = ids(QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = %1")
                      .arg(roomId));
        for (qint64 attachmentId : attachmentIds(QStringLiteral("ROOM_ID = %1").arg(roomId)))
            deleteTasksOf(attachmentId);
        m_cache->attachmentDao()->deleteAttachmentsByRoomId(roomId);
        // An attachment carries its own room id, and updateMessage writes no attachment when it
        // moves a message. This call therefore catches attachments of messages in this room that
        // are filed under another one.
        deleteAttachmentsOf(inRoom);
        dao->deleteTextMessagesByRoomId(roomId);
        return QStringLiteral("delete the %1 messages of room %2").arg(inRoom.size()).arg(roomId);
    }
    default: {
        const qint64 roomId = rooms.at(pick(rooms.size()));
        const QList<qint64> inRoom = ids(
            QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = %1 ORDER BY "
                           "TEXT_MESSAGE_ID")
                .arg(roomId));
        if (inRoom.isEmpty())
            return QStringLiteral("room %1 has nothing to delete").arg(roomId);
        const int first = pick(int(inRoom.size()));
        // Extends the range by up to three messages, stopping at the last. With ten messages,
        // first 8 and a draw of 3, last is 9 and the range covers two.
        const int last = std::min<int>(int(inRoom.size()) - 1, first + pick(4));
        // The list is sorted by id, so the lower bound never exceeds the upper one. Ids between
        // the bounds may belong to other rooms, whose messages have to survive.
        const EntityIdRange range(inRoom.at(first), inRoom.at(last));
        deleteAttachmentsOf(inRoom.mid(first, last - first + 1));
        dao->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
        return QStringLiteral("delete %1 in room %2").arg(range.toString()).arg(roomId);
    }
    }
}

QString StorageCacheRandomWrites::insertAttachment()
{
    const QList<TextMessage> all = messages();
    if (all.isEmpty())
        return insertMessage();
    // The attachment takes its room from the message, so the two agree at the time of the insert.
    const TextMessage message = all.at(pick(all.size()));
    const qint64 id = m_cache->attachmentDao()->nextAttachmentId();
    m_cache->attachmentDao()->insertAttachment(
        attachmentRow(id, message.textMessageId(), message.roomId(), tick()));
    return QStringLiteral("insert attachment %1 on message %2")
        .arg(id)
        .arg(message.textMessageId());
}

// Changes an existing attachment and sometimes moves it. Without attachments it inserts one, which
// in turn becomes a message insert if there are no messages either.
QString StorageCacheRandomWrites::updateAttachment()
{
    const QList<qint64> attachments = attachmentIds();
    if (attachments.isEmpty())
        return insertAttachment();
    const Attachment old = m_wrapped->attachmentDao()->findAttachmentByAttachmentId(
        attachments.at(pick(attachments.size())));
    qint64 textMessageId = old.textMessageId();
    qint64 roomId = old.roomId();
    if (chance(25)) {
        const QList<TextMessage> all = messages();
        // Needs at least one message, which holds as long as messages take their attachments with
        // them when they are deleted. The target may be the message the attachment already has.
        const TextMessage target = all.at(pick(all.size()));
        textMessageId = target.textMessageId();
        roomId = target.roomId();
    }
    // The longer name and the larger size make every update a real change. One time in five the
    // old modification time is kept, so the row changes under an unchanged timestamp.
    const Attachment changed(old.attachmentId(), textMessageId, roomId,
                             chance(50) ? AttachmentState::UploadFromClientToServerInProgress
                                        : AttachmentState::ReadyForDownloadFromServerToClient,
                             old.fileName() + QLatin1Char('+'), old.fileSize() + 1,
                             old.fileChecksum(), old.properties(), old.createdUtcMillis(),
                             chance(80) ? tick() : old.lastModifiedUtcMillis());
    m_cache->attachmentDao()->updateAttachment(changed);
    return QStringLiteral("update %1").arg(changed.toString());
}

QString StorageCacheRandomWrites::deleteAttachment()
{
    const QList<qint64> attachments = attachmentIds();
    if (attachments.isEmpty())
        return insertAttachment();
    // Three times in ten the pick only determines a message, and all attachments of that message
    // go. Messages with several attachments are therefore more likely to be hit.
    if (chance(30)) {
        const Attachment one = m_wrapped->attachmentDao()->findAttachmentByAttachmentId(
            attachments.at(pick(attachments.size())));
        deleteAttachmentsOf({one.textMessageId()});
        return QStringLiteral("delete the attachments of message %1").arg(one.textMessageId());
    }
    const qint64 id = attachments.at(pick(attachments.size()));
    // An upload or download task names the attachment, so it goes first.
    deleteTasksOf(id);
    m_cache->attachmentDao()->deleteAttachmentByAttachmentId(id);
    return QStringLiteral("delete attachment %1").arg(id);
}

QString StorageCacheRandomWrites::changeTask()
{
    const QList<qint64> attachments = attachmentIds();
    if (attachments.isEmpty())
        return insertAttachment();
    const qint64 id = attachments.at(pick(attachments.size()));
    AttachmentUploadTaskDao *uploads = m_cache->attachmentUploadTaskDao();
    AttachmentDownloadTaskDao *downloads = m_cache->attachmentDownloadTaskDao();
    if (chance(50)) {
        // The wrapped storage decides which write fits: a missing task is inserted, and an
        // existing one is paused or deleted with equal chance. A task is thus never inserted
        // twice.
        if (m_wrapped->attachmentUploadTaskDao()
                ->findAttachmentUploadTaskByAttachmentId(id)
                .isNull())
            uploads->insertAttachmentUploadTask(uploadTaskRow(id));
        else if (chance(50))
            uploads->updateAttachmentUploadTask(
                uploadTaskRow(id, AttachmentUploadTaskState::Paused));
        else
            uploads->deleteAttachmentUploadTaskByAttachmentId(id);
        return QStringLiteral("upload task of attachment %1 changes").arg(id);
    }
    if (m_wrapped->attachmentDownloadTaskDao()
            ->findAttachmentDownloadTaskByAttachmentId(id)
            .isNull())
        downloads->insertAttachmentDownloadTask(downloadTaskRow(id));
    else if (chance(50))
        downloads->updateAttachmentDownloadTask(
            downloadTaskRow(id, AttachmentDownloadTaskState::Completed));
    else
        downloads->deleteAttachmentDownloadTaskByAttachmentId(id);
    return QStringLiteral("download task of attachment %1 changes").arg(id);
}

// Inserts on a roll of 0 and tries to delete on a roll of 1. A delete that is not allowed falls
// through to the update, so each call writes something.
QString StorageCacheRandomWrites::changeUser()
{
    UserDao *dao = m_cache->userDao();
    const QList<qint64> users = userIds();
    const int roll = pick(3);
    if (roll == 0 || users.isEmpty()) {
        const qint64 userId = dao->nextUserId();
        dao->insertUser(userRow(userId));
        return QStringLiteral("insert user %1").arg(userId);
    }
    const qint64 userId = users.at(pick(users.size()));
    // Messages written and memberships count as references; read marks and issue assignees do not.
    const bool referred
        = !m_wrapped->textMessageDao()->selectTextMessageIdsByUserId(userId).isEmpty()
        || !m_wrapped->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId).isEmpty();
    if (roll == 1 && !referred && users.size() > 3) {
        dao->deleteUserByUserId(userId);
        return QStringLiteral("delete user %1").arg(userId);
    }
    const User old = m_wrapped->userDao()->findUserByUserId(userId);
    // The name always changes, so a lookup by the old name must no longer find the user in memory.
    dao->updateUser(User(userId, QStringLiteral("renamed%1_%2").arg(userId).arg(tick()),
                         old.passwordHash(),
                         chance(50) ? UserStatus::Suspended : UserStatus::Active, old.isAdmin(),
                         old.properties(), old.createdUtcMillis(), tick()));
    return QStringLiteral("update user %1").arg(userId);
}

QString StorageCacheRandomWrites::changeRoom()
{
    RoomDao *dao = m_cache->roomDao();
    const QList<qint64> rooms = roomIds();
    if (chance(40) || rooms.isEmpty()) {
        const qint64 roomId = dao->nextRoomId();
        dao->insertRoom(roomRow(roomId));
        return QStringLiteral("insert room %1").arg(roomId);
    }
    // Rooms that no message, attachment or membership names. A newly inserted room is one until
    // something happens in it.
    const QList<qint64> unreferred
        = ids(QStringLiteral("SELECT ROOM_ID FROM ROOM WHERE ROOM_ID NOT IN (SELECT ROOM_ID FROM "
                             "TEXT_MESSAGE UNION SELECT ROOM_ID FROM ATTACHMENT UNION SELECT "
                             "ROOM_ID FROM USER_TO_ROOM_RELATION)"));
    // The size check keeps at least three rooms, so messages still have somewhere to move to. If
    // no delete takes place, the code goes on to an update.
    if (!unreferred.isEmpty() && rooms.size() > 3 && chance(40)) {
        const qint64 roomId = unreferred.at(pick(unreferred.size()));
        dao->deleteRoomByRoomId(roomId);
        return QStringLiteral("delete room %1").arg(roomId);
    }
    const qint64 roomId = rooms.at(pick(rooms.size()));
    const Room old = m_wrapped->roomDao()->findRoomByRoomId(roomId);
    // The table keeps the creation time of the insert whatever the update
    // says; the answers must keep it too.
    dao->updateRoom(Room(roomId, old.roomType(), QStringLiteral("renamed room %1").arg(tick()),
                         old.properties(), old.createdUtcMillis() + 1, tick()));
    return QStringLiteral("update room %1").arg(roomId);
}

QString StorageCacheRandomWrites::changeServerProperty()
{
    ServerPropertyDao *dao = m_cache->serverPropertyDao();
    const ServerProperty property = ServerProperty::fromQuorixServerId(QByteArray::number(tick()));
    // The first call inserts the property and later ones update it, as the table then holds it.
    if (m_wrapped->serverPropertyDao()
            ->findServerPropertyByServerPropertyType(ServerPropertyType::QuorixServerId)
            .isNull())
        dao->insertServerProperty(property);
    else
        dao->updateServerProperty(property);
    return QStringLiteral("server id changes");
}

QList<qint64> StorageCacheRandomWrites::userIds()
{
    // The fixed order matters here and in the similar queries below: pick() returns an index, and
    // the same index has to mean the same id for a seed to repeat.
    return ids(QStringLiteral("SELECT USER_ID FROM USER ORDER BY USER_ID"));
}

QList<qint64> StorageCacheRandomWrites::roomIds()
{
    return ids(QStringLiteral("SELECT ROOM_ID FROM ROOM ORDER BY ROOM_ID"));
}

// Reads every message from the wrapped storage on each call, so the result reflects the tables and
// not the cache.
QList<TextMessage> StorageCacheRandomWrites::messages()
{
    TextMessageDao *dao = m_wrapped->textMessageDao();
    return dao->selectTextMessagesByTextMessageIds(dao->selectAllTextMessageIds());
}

// A parent id below 1 marks a top-level message. The exception keeps a message from being offered
// as its own parent.
QList<qint64> StorageCacheRandomWrites::topLevelIds(qint64 roomId, qint64 except)
{
    return ids(QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = %1 AND "
                              "PARENT_TEXT_MESSAGE_ID < 1 AND TEXT_MESSAGE_ID != %2 ORDER BY "
                              "TEXT_MESSAGE_ID")
                   .arg(roomId)
                   .arg(except));
}

bool StorageCacheRandomWrites::hasReplies(qint64 textMessageId)
{
    return !ids(QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE "
                               "PARENT_TEXT_MESSAGE_ID = %1")
                    .arg(textMessageId))
                .isEmpty();
}

QList<qint64> StorageCacheRandomWrites::memberIds(qint64 roomId)
{
    return ids(QStringLiteral("SELECT USER_ID FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = %1 ORDER "
                              "BY USER_ID")
                   .arg(roomId));
}

QList<qint64> StorageCacheRandomWrites::attachmentIds(const QString &condition)
{
    // An empty condition selects every attachment; otherwise the text is put after WHERE as it
    // stands.
    return ids(QStringLiteral("SELECT ATTACHMENT_ID FROM ATTACHMENT %1 ORDER BY ATTACHMENT_ID")
                   .arg(condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition));
}

void StorageCacheRandomWrites::deleteAttachmentsOf(const QList<qint64> &textMessageIds)
{
    for (qint64 textMessageId : textMessageIds) {
        const QList<qint64> attachments
            = attachmentIds(QStringLiteral("TEXT_MESSAGE_ID = %1").arg(textMessageId));
        if (attachments.isEmpty())
            continue;
        for (qint64 attachmentId : attachments)
            deleteTasksOf(attachmentId);
        // Either one call removes all attachments of the message or each is removed by its own id.
        // Both ways have to leave the cache with the same answers.
        if (chance(50)) {
            m_cache->attachmentDao()->deleteAttachmentsByTextMessageId(textMessageId);
        } else {
            for (qint64 attachmentId : attachments)
                m_cache->attachmentDao()->deleteAttachmentByAttachmentId(attachmentId);
        }
    }
}

// Deletes only tasks that the wrapped storage really has, so an attachment without tasks causes no
// write.
void StorageCacheRandomWrites::deleteTasksOf(qint64 attachmentId)
{
    if (!m_wrapped->attachmentUploadTaskDao()
             ->findAttachmentUploadTaskByAttachmentId(attachmentId)
             .isNull())
        m_cache->attachmentUploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
    if (!m_wrapped->attachmentDownloadTaskDao()
             ->findAttachmentDownloadTaskByAttachmentId(attachmentId)
             .isNull())
        m_cache->attachmentDownloadTaskDao()->deleteAttachmentDownloadTaskByAttachmentId(
            attachmentId);
}

QList<qint64> StorageCacheRandomWrites::ids(const QString &statement)
{
    // Uses the connection registered under the database's file path, so it sees the writes made on
    // that connection. The false argument means that a closed connection is not opened here.
    QSqlQuery query(QSqlDatabase::database(m_wrapped->databaseFilePathName(), false));
    // The result is not checked: a statement that fails yields no rows and looks like an empty
    // table.
    query.exec(statement);
    QList<qint64> result;
    while (query.next())
        result.append(query.value(0).toLongLong());
    return result;
}

QString StorageCacheRandomWrites::messageText(qint64 textMessageId)
{
    return QStringLiteral("message %1").arg(textMessageId);
}

void StorageCacheRandomWrites::setIssueFields(TextMessage &message)
{
    static const QList<IssueType> types {IssueType::Task, IssueType::Bug, IssueType::Story};
    static const QList<IssueStatus> statuses {IssueStatus::Backlog, IssueStatus::ToDo,
                                              IssueStatus::InProgress, IssueStatus::Done};
    static const QList<TextMessagePriority> priorities {
        TextMessagePriority::High, TextMessagePriority::Normal, TextMessagePriority::Low};
    // A reference into the message, so the setters below change the message itself.
    TextMessageProperties &properties = message.properties();
    properties.setIssueType(types.at(pick(types.size())));
    properties.setIssueStatus(statuses.at(pick(statuses.size())));
    properties.setPriority(priorities.at(pick(priorities.size())));
    // Each user is assigned with a chance of one in five, so an issue may have no assignee or
    // several.
    QList<qint64> assignees;
    for (qint64 userId : userIds())
        if (chance(20))
            assignees.append(userId);
    properties.setIssueAssignees(assignees);
}

} // namespace storage_cache_test

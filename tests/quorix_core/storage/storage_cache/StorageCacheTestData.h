/*
 * Builds storage rows with predictable values and seeds a small database from them. Each helper
 * turns the ids it is given into names, texts, sizes and times by fixed arithmetic, so equal
 * arguments give equal rows and a mismatch in a comparison can be traced back to an id. The
 * seeding function passes such rows to the DAOs of the Storage it receives, so a cache can be
 * filled through its own write path.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentUploadTask.h"
#include "Room.h"
#include "RoomDao.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"

#include <QList>
#include <QString>

// Rows as the tests write them: every field derived from the ids, so that a
// test names only what it is about.
namespace storage_cache_test {

// An empty name selects the default: userRow(2) is named user2 and ends with the numbers 102 and
// 202. A given name changes nothing else.
inline User userRow(qint64 userId, const QString &userName = QString())
{
    return User(userId, userName.isEmpty() ? QStringLiteral("user%1").arg(userId) : userName,
                QStringLiteral("hash"), UserStatus::Active, false, UserProperties(), 100 + userId,
                200 + userId);
}

// The offsets differ from those of userRow, so user 1 (101, 201) and room 1 (301, 401) cannot be
// mistaken for each other in a failed comparison.
inline Room roomRow(qint64 roomId, const QString &roomName = QString())
{
    return Room(roomId, RoomType::Public,
                roomName.isEmpty() ? QStringLiteral("room%1").arg(roomId) : roomName,
                RoomProperties(), 300 + roomId, 400 + roomId);
}

inline UserToRoomRelation membershipRow(qint64 userId, qint64 roomId, bool isPinned = false)
{
    UserToRoomRelationProperties properties;
    properties.setIsPinned(isPinned);
    return UserToRoomRelation(userId, roomId, properties);
}

// A message its author has read; readers lists who else has read it.
inline TextMessage messageRow(qint64 textMessageId, qint64 userId, qint64 roomId,
                              qint64 parentTextMessageId = 0,
                              TextMessageType type = TextMessageType::Regular,
                              const QList<qint64> &readers = {})
{
    TextMessageProperties properties;
    // The author's time is 5000 plus the message id, another reader's 6000 plus it: message 4 by
    // user 1 with reader 2 holds 5004 for user 1 and 6004 for user 2.
    properties.textMessageReadTimestamps().insert(userId, 5000 + textMessageId);
    for (qint64 reader : readers)
        properties.textMessageReadTimestamps().insert(reader, 6000 + textMessageId);
    return TextMessage(textMessageId, userId, roomId, parentTextMessageId, type,
                       TextMarkupType::TextPlain, QStringLiteral("text %1").arg(textMessageId),
                       properties, 1000 + textMessageId, 2000 + textMessageId);
}

inline Attachment attachmentRow(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
                                qint64 lastModifiedUtcMillis = 0)
{
    // The room id is taken as given, so the caller has to pass the room of the message. The 20
    // bytes repeat the id narrowed to a char, so ids 1 and 257 share them and differ only in other
    // fields. A last modified time of 0 means 8000 plus the id.
    return Attachment(
        attachmentId, textMessageId, roomId, AttachmentState::ReadyForDownloadFromServerToClient,
        QStringLiteral("file%1.bin").arg(attachmentId), 10 * attachmentId,
        QByteArray(20, char(attachmentId)), AttachmentProperties(), 7000 + attachmentId,
        lastModifiedUtcMillis ? lastModifiedUtcMillis : 8000 + attachmentId);
}

inline AttachmentUploadTask uploadTaskRow(qint64 attachmentId,
                                          AttachmentUploadTaskState state
                                          = AttachmentUploadTaskState::Active)
{
    return AttachmentUploadTask(attachmentId, QStringLiteral("/up/%1").arg(attachmentId), state);
}

inline AttachmentDownloadTask downloadTaskRow(qint64 attachmentId,
                                              AttachmentDownloadTaskState state
                                              = AttachmentDownloadTaskState::Active)
{
    return AttachmentDownloadTask(attachmentId, QStringLiteral("/down/%1").arg(attachmentId),
                                  state);
}

// Three users; rooms 1 (users 1, 2, 3) and 2 (users 1, 2); messages 1 to 6
// with a reply (2 under 1) and an issue (3); attachments 1 (on 1) and 2
// (on 4).
inline void seedSmallData(Storage &storage)
{
    // Users and rooms go in first because the memberships, messages and attachments below refer to
    // them by id.
    for (qint64 userId : {1, 2, 3})
        storage.userDao()->insertUser(userRow(userId));
    for (qint64 roomId : {1, 2})
        storage.roomDao()->insertRoom(roomRow(roomId));
    // Each pair is user id, then room id. User 3 stays out of room 2.
    const QList<QPair<qint64, qint64>> memberships {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}};
    for (const auto &[userId, roomId] : memberships)
        storage.userToRoomRelationDao()->insertUserToRoomRelation(membershipRow(userId, roomId));
    TextMessageDao *messages = storage.textMessageDao();
    messages->insertTextMessage(messageRow(1, 1, 1));
    messages->insertTextMessage(messageRow(2, 2, 1, 1));
    messages->insertTextMessage(messageRow(3, 3, 1, 0, TextMessageType::Issue));
    messages->insertTextMessage(messageRow(4, 1, 2));
    messages->insertTextMessage(messageRow(5, 2, 2));
    // Back in room 1 after two messages in room 2, so the ids of room 1 (1, 2, 3, 6) have a gap.
    messages->insertTextMessage(messageRow(6, 3, 1));
    storage.attachmentDao()->insertAttachment(attachmentRow(1, 1, 1));
    storage.attachmentDao()->insertAttachment(attachmentRow(2, 4, 2));
}

} // namespace storage_cache_test

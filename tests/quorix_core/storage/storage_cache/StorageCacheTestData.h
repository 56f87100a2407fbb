#pragma once

#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentUploadTask.h"
#include "Room.h"
#include "TextMessage.h"
#include "User.h"
#include "UserToRoomRelation.h"

#include <QList>
#include <QString>

// Rows as the tests write them: every field derived from the ids, so that a
// test names only what it is about.
namespace storage_cache_test {

inline User userRow(qint64 userId, const QString &userName = QString())
{
    return User(userId, userName.isEmpty() ? QStringLiteral("user%1").arg(userId) : userName,
                QStringLiteral("hash"), UserStatus::Active, false, UserProperties(), 100 + userId,
                200 + userId);
}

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

} // namespace storage_cache_test

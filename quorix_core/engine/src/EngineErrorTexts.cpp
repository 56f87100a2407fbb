/*
 * Builds each error text by joining fixed English wording with decimal ids and a closing full
 * stop.
 */
#include "EngineErrorTexts.h"

namespace {

// The prefix must end in "=" itself, since nothing is put between it and the number: "Room not
// found by roomId=" with 42 gives "Room not found by roomId=42." It is read as Latin-1.
QString withId(const char *prefix, qint64 id)
{
    return QLatin1String(prefix) + QString::number(id) + QLatin1Char('.');
}

} // namespace

QString attachmentNotFoundText(qint64 attachmentId)
{
    return withId("Attachment not found by attachmentId=", attachmentId);
}

QString roomNotFoundText(qint64 roomId)
{
    return withId("Room not found by roomId=", roomId);
}

QString textMessageAlreadyExistsText(qint64 textMessageId)
{
    return withId("TextMessage already exists with textMessageId=", textMessageId);
}

QString textMessageNotFoundText(qint64 textMessageId)
{
    return withId("TextMessage not found by textMessageId=", textMessageId);
}

QString topLevelTextMessageExpectedText(qint64 textMessageId)
{
    return withId("Top level TextMessage expected by textMessageId=", textMessageId);
}

QString userNotFoundText(qint64 userId)
{
    return withId("User not found by userId=", userId);
}

// Joined by hand because withId takes a single id.
QString userToRoomRelationNotFoundText(qint64 userId, qint64 roomId)
{
    return QStringLiteral("UserToRoomRelation not found by userId=") + QString::number(userId)
        + QStringLiteral(" and roomId=") + QString::number(roomId) + QLatin1Char('.');
}

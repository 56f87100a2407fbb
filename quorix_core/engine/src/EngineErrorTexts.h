#pragma once

#include <QString>
#include <QtGlobal>

// The texts of failed engine checks. The sub-engines log them, the request
// handlers answer with them and the permission watchers give them as the
// reason of a denial, so each one is built in one place only.
QString attachmentNotFoundText(qint64 attachmentId);
QString roomNotFoundText(qint64 roomId);
QString textMessageAlreadyExistsText(qint64 textMessageId);
QString textMessageNotFoundText(qint64 textMessageId);
QString topLevelTextMessageExpectedText(qint64 textMessageId);
QString userNotFoundText(qint64 userId);
QString userToRoomRelationNotFoundText(qint64 userId, qint64 roomId);

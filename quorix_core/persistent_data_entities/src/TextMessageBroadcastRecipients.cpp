#include "TextMessageBroadcastRecipients.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

TextMessageBroadcastRecipients::TextMessageBroadcastRecipients(const QList<qint64> &userIdsToSendTo,
                                                               bool isSendToAllUsers,
                                                               const QList<qint64> &roomIdsToSendTo,
                                                               bool isSendToAllRooms)
    : m_isNull(false)
    , m_userIdsToSendTo(userIdsToSendTo)
    , m_isSendToAllUsers(isSendToAllUsers)
    , m_roomIdsToSendTo(roomIdsToSendTo)
    , m_isSendToAllRooms(isSendToAllRooms)
{ }

TextMessageBroadcastRecipients
TextMessageBroadcastRecipients::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return TextMessageBroadcastRecipients();
    }
    ArgReader reader(bytes);
    const QList<qint64> userIds = reader.readInt64Vector();
    const bool isSendToAllUsers = reader.readBool();
    const QList<qint64> roomIds = reader.readInt64Vector();
    const bool isSendToAllRooms = reader.readBool();
    if (reader.hasError()) {
        // This line has always been logged without a source location.
        QMessageLogger(nullptr, 0, nullptr).critical() << reader.errorText();
        return TextMessageBroadcastRecipients();
    }
    return TextMessageBroadcastRecipients(userIds, isSendToAllUsers, roomIds, isSendToAllRooms);
}

QByteArray TextMessageBroadcastRecipients::toByteArray() const
{
    if (m_isNull) {
        return QByteArray();
    }
    ArgList args;
    args.addInt64Vector(m_userIdsToSendTo);
    args.addBool(m_isSendToAllUsers);
    args.addInt64Vector(m_roomIdsToSendTo);
    args.addBool(m_isSendToAllRooms);
    return args.toByteArray();
}

QString TextMessageBroadcastRecipients::toString() const
{
    ToStringBuilder b(QStringLiteral("TextMessageBroadcastRecipients"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_userIdsToSendTo"), m_userIdsToSendTo);
    b.add(QStringLiteral("m_isSendToAllUsers"), m_isSendToAllUsers);
    b.add(QStringLiteral("m_roomIdsToSendTo"), m_roomIdsToSendTo);
    b.add(QStringLiteral("m_isSendToAllRooms"), m_isSendToAllRooms);
    return b.toString();
}

bool TextMessageBroadcastRecipients::operator==(const TextMessageBroadcastRecipients &other) const
{
    return m_isNull == other.m_isNull && m_userIdsToSendTo == other.m_userIdsToSendTo
        && m_isSendToAllUsers == other.m_isSendToAllUsers
        && m_roomIdsToSendTo == other.m_roomIdsToSendTo
        && m_isSendToAllRooms == other.m_isSendToAllRooms;
}

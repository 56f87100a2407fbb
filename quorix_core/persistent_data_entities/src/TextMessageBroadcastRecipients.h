#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The addressees of a message broadcast: listed or all users, listed or all
// rooms.
class TextMessageBroadcastRecipients
{
public:
    TextMessageBroadcastRecipients() = default;
    TextMessageBroadcastRecipients(const QList<qint64> &userIdsToSendTo, bool isSendToAllUsers,
                                   const QList<qint64> &roomIdsToSendTo, bool isSendToAllRooms);

    bool isNull() const { return m_isNull; }
    const QList<qint64> &userIdsToSendTo() const { return m_userIdsToSendTo; }
    bool isSendToAllUsers() const { return m_isSendToAllUsers; }
    const QList<qint64> &roomIdsToSendTo() const { return m_roomIdsToSendTo; }
    bool isSendToAllRooms() const { return m_isSendToAllRooms; }

    static TextMessageBroadcastRecipients fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;
    QString toString() const;

    bool operator==(const TextMessageBroadcastRecipients &other) const;
    bool operator!=(const TextMessageBroadcastRecipients &other) const { return !(*this == other); }

private:
    bool m_isNull = true;
    QList<qint64> m_userIdsToSendTo;
    bool m_isSendToAllUsers = false;
    QList<qint64> m_roomIdsToSendTo;
    bool m_isSendToAllRooms = false;
};

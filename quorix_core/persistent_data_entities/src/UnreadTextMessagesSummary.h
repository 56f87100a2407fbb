#pragma once

#include <QByteArray>
#include <QMap>

#include "FlatSet.h"

// For one user, the ids of the messages the user has not read, per room; a
// room without unread messages has no entry.
class UnreadTextMessagesSummary
{
public:
    UnreadTextMessagesSummary() = default;
    UnreadTextMessagesSummary(qint64 userId,
                              const QMap<qint64, FlatSet<qint64>> &unreadTextMessageIdsByRoomId);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    const QMap<qint64, FlatSet<qint64>> &unreadTextMessageIdsByRoomId() const
    {
        return m_unreadTextMessageIdsByRoomId;
    }

    static UnreadTextMessagesSummary fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;

    bool operator==(const UnreadTextMessagesSummary &other) const;
    bool operator!=(const UnreadTextMessagesSummary &other) const { return !(*this == other); }

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    QMap<qint64, FlatSet<qint64>> m_unreadTextMessageIdsByRoomId;
};

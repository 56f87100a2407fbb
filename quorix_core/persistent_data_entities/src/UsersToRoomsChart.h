#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>

#include "UserToRoomRelation.h"

// For one user: the last-modified times of the users and rooms visible to
// that user and the memberships between them, summed up in one checksum that
// the client compares with its own.
class UsersToRoomsChart
{
public:
    using RelationKey = QPair<qint64, qint64>; // (user id, room id)

    UsersToRoomsChart() = default;
    UsersToRoomsChart(qint64 targetUserId, const QMap<qint64, qint64> &userIdToLastModifiedPairs,
                      const QMap<qint64, qint64> &roomIdToLastModifiedPairs,
                      const QMap<RelationKey, UserToRoomRelation> &userToRoomRelations);

    bool isNull() const { return m_isNull; }
    qint64 targetUserId() const { return m_targetUserId; }
    const QMap<qint64, qint64> &userIdToLastModifiedPairs() const
    {
        return m_userIdToLastModifiedPairs;
    }
    const QMap<qint64, qint64> &roomIdToLastModifiedPairs() const
    {
        return m_roomIdToLastModifiedPairs;
    }
    const QMap<RelationKey, UserToRoomRelation> &userToRoomRelations() const
    {
        return m_userToRoomRelations;
    }

    // SHA-1 over the null flag, the target user and every entry as raw
    // little-endian numbers (relations followed by their properties blob).
    QByteArray checksum() const;
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_targetUserId = 0;
    QMap<qint64, qint64> m_userIdToLastModifiedPairs;
    QMap<qint64, qint64> m_roomIdToLastModifiedPairs;
    QMap<RelationKey, UserToRoomRelation> m_userToRoomRelations;
};

#pragma once

#include "UserToRoomRelationProperties.h"

// A user's membership of a room.
class UserToRoomRelation
{
public:
    UserToRoomRelation() = default;
    UserToRoomRelation(qint64 userId, qint64 roomId,
                       const UserToRoomRelationProperties &properties);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    const UserToRoomRelationProperties &properties() const { return m_properties; }

    bool operator==(const UserToRoomRelation &other) const;
    bool operator!=(const UserToRoomRelation &other) const { return !(*this == other); }

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    UserToRoomRelationProperties m_properties;
};

#include "UserToRoomRelation.h"

UserToRoomRelation::UserToRoomRelation(qint64 userId, qint64 roomId,
                                       const UserToRoomRelationProperties &properties)
    : m_isNull(false)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_properties(properties)
{ }

bool UserToRoomRelation::operator==(const UserToRoomRelation &other) const
{
    return m_isNull == other.m_isNull && m_userId == other.m_userId && m_roomId == other.m_roomId
        && m_properties == other.m_properties;
}

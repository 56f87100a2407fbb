/*
 * Builds, compares and prints rooms, which are plain values without any link to a store.
 */
#include "Room.h"

#include "prime/ToStringBuilder.h"

// The result is non-null whatever the arguments are, even with id 0 or an empty name.
Room::Room(qint64 roomId, RoomType roomType, const QString &roomName,
           const RoomProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_roomId(roomId)
    , m_roomType(roomType)
    , m_roomName(roomName)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{ }

// Compares full content, not identity: two copies of a room with the same id differ once the name
// or the modification time differs. A null room also differs from one built with the same default
// values.
bool Room::operator==(const Room &other) const
{
    return m_isNull == other.m_isNull && m_roomId == other.m_roomId
        && m_roomType == other.m_roomType && m_roomName == other.m_roomName
        && m_properties == other.m_properties && m_createdUtcMillis == other.m_createdUtcMillis
        && m_lastModifiedUtcMillis == other.m_lastModifiedUtcMillis;
}

QString Room::toString() const
{
    ToStringBuilder builder(QStringLiteral("Room"));
    builder.add(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_roomType.name()"), m_roomType.name());
    builder.add(QStringLiteral("m_roomName"), m_roomName);
    builder.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    builder.add(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    builder.add(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}

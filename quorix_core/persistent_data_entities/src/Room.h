/*
 * Declares a chat room as a value that is set at construction and then read through getters;
 * changing a room means building a new one or assigning over it.
 */
#pragma once

#include <QString>

#include "RoomProperties.h"
#include "RoomType.h"

// A chat room.
class Room
{
public:
    // The null room, of type Private.
    Room() = default;
    Room(qint64 roomId, RoomType roomType, const QString &roomName,
         const RoomProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 roomId() const { return m_roomId; }
    RoomType roomType() const { return m_roomType; }
    // This reference and the one from properties point into the room, so they must not outlive it,
    // as with a temporary room.
    const QString &roomName() const { return m_roomName; }
    const RoomProperties &properties() const { return m_properties; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    bool operator==(const Room &other) const;
    bool operator!=(const Room &other) const { return !(*this == other); }

    QString toString() const;

private:
    // The initialisers here make up the null room; the other constructor overrides all of them.
    bool m_isNull = true;
    qint64 m_roomId = 0;
    RoomType m_roomType = RoomType::Private;
    QString m_roomName;
    RoomProperties m_properties;
    qint64 m_createdUtcMillis = 0;
    qint64 m_lastModifiedUtcMillis = 0;
};

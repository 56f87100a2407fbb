#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The type of a room.
// The numbers are what the database, the entity blobs and the protocol carry.
class RoomType
{
public:
    enum Value : qint8 {
        Private = 0,
        Public = 1,
    };

    // Default-constructed values are Private, the member a number outside the
    // table reads as.
    constexpr RoomType(Value value = Private)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Private.
    static RoomType fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const RoomType &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const RoomType &other) const { return m_value != other.m_value; }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const RoomType &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(RoomType key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

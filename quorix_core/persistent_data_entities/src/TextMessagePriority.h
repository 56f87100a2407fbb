#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The priority of a message or an issue.
// The numbers are what the database, the entity blobs and the protocol carry.
class TextMessagePriority
{
public:
    enum Value : qint8 {
        Blocker = 0,
        Critical = 1,
        High = 2,
        Normal = 3,
        Low = 4,
        Trivial = 5,
    };

    // Default-constructed values are Normal, the member a number outside the
    // table reads as.
    constexpr TextMessagePriority(Value value = Normal)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Normal.
    static TextMessagePriority fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const TextMessagePriority &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const TextMessagePriority &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const TextMessagePriority &other) const
    {
        return m_value < other.m_value;
    }

private:
    Value m_value;
};

inline size_t qHash(TextMessagePriority key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

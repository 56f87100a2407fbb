#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The kind of a message. Its numbers need 16 bits.
// The numbers are what the database, the entity blobs and the protocol carry.
class TextMessageType
{
public:
    enum Value : qint16 {
        Regular = 0,
        Issue = 256,
        Meeting = 512,
    };

    // Default-constructed values are Regular, the member a number outside the
    // table reads as.
    constexpr TextMessageType(Value value = Regular)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Regular.
    static TextMessageType fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const TextMessageType &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const TextMessageType &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const TextMessageType &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(TextMessageType key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

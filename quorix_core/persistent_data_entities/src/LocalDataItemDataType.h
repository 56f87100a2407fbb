#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The kind of a data blob that the server keeps for itself.
// The numbers are what the database, the entity blobs and the protocol carry.
class LocalDataItemDataType
{
public:
    enum Value : qint8 {
        Undefined = 0,
        TextMessagesReadTimestamps = 1,
        StorageCache = 2,
    };

    // Default-constructed values are Undefined, the member a number outside the
    // table reads as.
    constexpr LocalDataItemDataType(Value value = Undefined)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Undefined.
    static LocalDataItemDataType fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const LocalDataItemDataType &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const LocalDataItemDataType &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const LocalDataItemDataType &other) const
    {
        return m_value < other.m_value;
    }

private:
    Value m_value;
};

inline size_t qHash(LocalDataItemDataType key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

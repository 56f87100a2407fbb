#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The platform of a client application.
// The numbers are what the database, the entity blobs and the protocol carry.
class ClientType
{
public:
    enum Value : qint8 {
        Unknown = 0,
        Windows = 1,
        MacOS = 2,
        LinuxDesktop = 3,
        Android = 4,
        iOS = 5,
        Web = 6,
    };

    // Default-constructed values are Unknown, the member a number outside the
    // table reads as.
    constexpr ClientType(Value value = Unknown)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Unknown.
    static ClientType fromInt(int value);
    QString name() const;
    constexpr Value value() const { return m_value; }
    bool isMobile() const { return m_value == Android || m_value == iOS; }

    constexpr bool operator==(const ClientType &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const ClientType &other) const { return m_value != other.m_value; }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const ClientType &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(ClientType key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

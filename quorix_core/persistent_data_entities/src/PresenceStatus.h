#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The presence a user shows to others. 4 is no member.
// The numbers are what the database, the entity blobs and the protocol carry.
class PresenceStatus
{
public:
    enum Value : qint8 {
        Undefined = 0,
        Offline = 1,
        Available = 2,
        Away = 3,
        BusyWorking = 5,
        Sleeping = 6,
        BusyMeeting = 7,
    };

    // Default-constructed values are Undefined, the member a number outside the
    // table reads as.
    constexpr PresenceStatus(Value value = Undefined)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Undefined. Inline, with a test against the set of members and no jump:
    // records of thousands of users are read one after another.
    static PresenceStatus fromInt(int value)
    {
        constexpr unsigned kMembers = (1u << Undefined) | (1u << Offline) | (1u << Available)
            | (1u << Away) | (1u << BusyWorking) | (1u << Sleeping) | (1u << BusyMeeting);
        if (value >= 0 && value < 32 && ((kMembers >> value) & 1u) != 0) {
            return Value(value);
        }
        return fromUnexpectedInt(value);
    }
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const PresenceStatus &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const PresenceStatus &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const PresenceStatus &other) const { return m_value < other.m_value; }

private:
    static PresenceStatus fromUnexpectedInt(int value);

    Value m_value;
};

inline size_t qHash(PresenceStatus key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

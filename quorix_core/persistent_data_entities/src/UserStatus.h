#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The state of a user account.
// The numbers are what the database, the entity blobs and the protocol carry.
class UserStatus
{
public:
    enum Value : qint8 {
        Active = 0,
        Suspended = 1,
        DeletionInProgress = 2,
    };

    // Default-constructed values are Suspended, the member a number outside the
    // table reads as.
    constexpr UserStatus(Value value = Suspended)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Suspended.
    static UserStatus fromInt(int value);
    // Every member in ascending order of number.
    static QList<UserStatus> values();
    QString name() const;
    constexpr Value value() const { return m_value; }
    // Whether an account with this status may be moved to newValue.
    bool isTransitionAllowed(Value newValue) const;

    constexpr bool operator==(const UserStatus &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const UserStatus &other) const { return m_value != other.m_value; }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const UserStatus &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(UserStatus key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

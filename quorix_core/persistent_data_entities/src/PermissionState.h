#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// One permission of one layer; a later layer overrides an earlier one unless it
// says Inherited.
// The numbers are what the database, the entity blobs and the protocol carry.
class PermissionState
{
public:
    enum Value : qint8 {
        Denied = 0,
        Granted = 1,
        Inherited = 2,
    };

    // Default-constructed values are Inherited, the member a number outside the
    // table reads as.
    constexpr PermissionState(Value value = Inherited)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Inherited.
    static PermissionState fromInt(int value);
    // Every member in ascending order of number.
    static QList<PermissionState> values();
    QString name() const;
    constexpr Value value() const { return m_value; }
    // The other state, unless it is Inherited: then this one.
    constexpr PermissionState overriddenBy(PermissionState other) const
    {
        return other.m_value == Inherited ? *this : other;
    }

    constexpr bool operator==(const PermissionState &other) const
    {
        return m_value == other.m_value;
    }
    constexpr bool operator!=(const PermissionState &other) const
    {
        return m_value != other.m_value;
    }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const PermissionState &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(PermissionState key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

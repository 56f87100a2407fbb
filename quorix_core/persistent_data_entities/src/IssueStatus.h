#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The status of an issue. 6 is no member.
// The numbers are what the database, the entity blobs and the protocol carry.
class IssueStatus
{
public:
    enum Value : qint8 {
        Backlog = 1,
        ToDo = 2,
        InProgress = 3,
        ToVerify = 4,
        Done = 5,
        Declined = 7,
    };

    // Default-constructed values are Backlog, the member a number outside the
    // table reads as.
    constexpr IssueStatus(Value value = Backlog)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Backlog.
    static IssueStatus fromInt(int value);
    // Every member in ascending order of number.
    static QList<IssueStatus> values();
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const IssueStatus &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const IssueStatus &other) const { return m_value != other.m_value; }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const IssueStatus &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(IssueStatus key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

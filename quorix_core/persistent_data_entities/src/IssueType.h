#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

// The type of an issue.
// The numbers are what the database, the entity blobs and the protocol carry.
class IssueType
{
public:
    enum Value : qint8 {
        Task = 1,
        Subtask = 2,
        Bug = 3,
        Epic = 4,
        Story = 5,
        FeatureRequest = 6,
        MergeRequest = 7,
    };

    // Default-constructed values are Task, the member a number outside the
    // table reads as.
    constexpr IssueType(Value value = Task)
        : m_value(value)
    { }

    // The member with that number; any other number is logged and gives
    // Task.
    static IssueType fromInt(int value);
    // Every member in ascending order of number.
    static QList<IssueType> values();
    QString name() const;
    constexpr Value value() const { return m_value; }

    constexpr bool operator==(const IssueType &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const IssueType &other) const { return m_value != other.m_value; }
    // Ordered by number, so that the values can key ordered containers.
    constexpr bool operator<(const IssueType &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

inline size_t qHash(IssueType key, size_t seed = 0) noexcept
{
    return qHash(int(key.value()), seed);
}

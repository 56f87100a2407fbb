#pragma once

#include <QHash>
#include <QList>
#include <functional>

#include "IssueStatus.h"

// Lets IssueStatus key a QHash. QHash prefers a qHash overload, so one added
// beside the enumeration later takes over without a clash.
template<>
struct std::hash<IssueStatus>
{
    size_t operator()(const IssueStatus &status, size_t seed = 0) const noexcept
    {
        return ::qHash(int(status.value()), seed);
    }
};

// The issues that passed an IssueFilter: their ids per status, and the
// rooms, authors and assignees they involve, each ascending and once.
class IssueChart
{
public:
    IssueChart() = default;
    IssueChart(const QHash<IssueStatus, QList<qint64>> &issueIdsByStatus,
               const QList<qint64> &roomIds, const QList<qint64> &authorIds,
               const QList<qint64> &assigneeIds);

    const QHash<IssueStatus, QList<qint64>> &issueIdsByStatus() const { return m_issueIdsByStatus; }
    const QList<qint64> &roomIds() const { return m_roomIds; }
    const QList<qint64> &authorIds() const { return m_authorIds; }
    const QList<qint64> &assigneeIds() const { return m_assigneeIds; }

    bool operator==(const IssueChart &other) const;
    bool operator!=(const IssueChart &other) const { return !(*this == other); }

private:
    QHash<IssueStatus, QList<qint64>> m_issueIdsByStatus;
    QList<qint64> m_roomIds;
    QList<qint64> m_authorIds;
    QList<qint64> m_assigneeIds;
};

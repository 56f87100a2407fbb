/*
 * Stores the four collections as they are given and compares them member by member. Nothing here
 * sorts or drops repeats, so whoever builds the chart has to supply the lists in order.
 */
#include "IssueChart.h"

IssueChart::IssueChart(const QHash<IssueStatus, QList<qint64>> &issueIdsByStatus,
                       const QList<qint64> &roomIds, const QList<qint64> &authorIds,
                       const QList<qint64> &assigneeIds)
    : m_issueIdsByStatus(issueIdsByStatus)
    , m_roomIds(roomIds)
    , m_authorIds(authorIds)
    , m_assigneeIds(assigneeIds)
{ }

bool IssueChart::operator==(const IssueChart &other) const
{
    return m_issueIdsByStatus == other.m_issueIdsByStatus && m_roomIds == other.m_roomIds
        && m_authorIds == other.m_authorIds && m_assigneeIds == other.m_assigneeIds;
}

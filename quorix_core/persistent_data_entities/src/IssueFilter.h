/*
 * Declares a filter value whose conditions are set once in the constructor and then only read, by
 * matches for a single issue or through the getters. A default filter has empty lists and the flag
 * off, so it matches every issue.
 */
#pragma once

#include <QHashFunctions>
#include <QList>

#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMessagePriority.h"

// A declaration is enough because matches takes the properties by reference.
class TextMessageProperties;

// A query over the issue messages; an empty list sets no condition.
class IssueFilter
{
public:
    IssueFilter() = default;
    IssueFilter(const QList<qint64> &authorIds, const QList<qint64> &roomIds,
                const QList<qint64> &assigneeIds, const QList<IssueType> &issueTypes,
                const QList<IssueStatus> &issueStatuses,
                const QList<TextMessagePriority> &priorities, bool isIncludeUnassigned);

    const QList<qint64> &authorIds() const { return m_authorIds; }
    const QList<qint64> &roomIds() const { return m_roomIds; }
    const QList<qint64> &assigneeIds() const { return m_assigneeIds; }
    const QList<IssueType> &issueTypes() const { return m_issueTypes; }
    const QList<IssueStatus> &issueStatuses() const { return m_issueStatuses; }
    const QList<TextMessagePriority> &priorities() const { return m_priorities; }
    bool isIncludeUnassigned() const { return m_isIncludeUnassigned; }

    bool matches(qint64 authorId, qint64 roomId, const TextMessageProperties &properties) const;

    bool operator==(const IssueFilter &other) const;
    bool operator!=(const IssueFilter &other) const { return !(*this == other); }

private:
    QList<qint64> m_authorIds;
    QList<qint64> m_roomIds;
    QList<qint64> m_assigneeIds;
    QList<IssueType> m_issueTypes;
    QList<IssueStatus> m_issueStatuses;
    QList<TextMessagePriority> m_priorities;
    // When set, this is a condition of its own, even if the assignee list is empty.
    bool m_isIncludeUnassigned = false;
};

// Has to stay in step with operator==: a member hashed here but not compared there would give
// equal filters different hashes.
size_t qHash(const IssueFilter &filter, size_t seed = 0);

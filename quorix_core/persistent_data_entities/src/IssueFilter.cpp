/*
 * Tests one issue against the filter and makes filters usable as hash keys. In matches the
 * conditions are joined by "and", while the values inside one list are alternatives, and the first
 * failed condition ends the test. Comparison and hash both cover all seven members, so equal
 * filters hash alike.
 */
#include "IssueFilter.h"

#include "TextMessageProperties.h"

IssueFilter::IssueFilter(const QList<qint64> &authorIds, const QList<qint64> &roomIds,
                         const QList<qint64> &assigneeIds, const QList<IssueType> &issueTypes,
                         const QList<IssueStatus> &issueStatuses,
                         const QList<TextMessagePriority> &priorities, bool isIncludeUnassigned)
    : m_authorIds(authorIds)
    , m_roomIds(roomIds)
    , m_assigneeIds(assigneeIds)
    , m_issueTypes(issueTypes)
    , m_issueStatuses(issueStatuses)
    , m_priorities(priorities)
    , m_isIncludeUnassigned(isIncludeUnassigned)
{ }

bool IssueFilter::matches(qint64 authorId, qint64 roomId,
                          const TextMessageProperties &properties) const
{
    if (!m_authorIds.isEmpty() && !m_authorIds.contains(authorId)) {
        return false;
    }
    if (!m_roomIds.isEmpty() && !m_roomIds.contains(roomId)) {
        return false;
    }
    // The flag and the list work together. With ids {5} and the flag off, only issues assigned to
    // 5 pass; with the flag on, unassigned ones pass too. With the flag on and no ids, only
    // unassigned issues pass, because no assignee is found in the empty list.
    if (m_isIncludeUnassigned || !m_assigneeIds.isEmpty()) {
        const QList<qint64> &assignees = properties.issueAssignees();
        if (assignees.isEmpty()) {
            if (!m_isIncludeUnassigned) {
                return false;
            }
        } else {
            // One shared assignee is enough; the others need not be in the filter.
            bool isAssignedToOne = false;
            for (const qint64 assignee : assignees) {
                if (m_assigneeIds.contains(assignee)) {
                    isAssignedToOne = true;
                    break;
                }
            }
            if (!isAssignedToOne) {
                return false;
            }
        }
    }
    if (!m_issueTypes.isEmpty() && !m_issueTypes.contains(properties.issueType())) {
        return false;
    }
    if (!m_issueStatuses.isEmpty() && !m_issueStatuses.contains(properties.issueStatus())) {
        return false;
    }
    if (!m_priorities.isEmpty() && !m_priorities.contains(properties.priority())) {
        return false;
    }
    return true;
}

bool IssueFilter::operator==(const IssueFilter &other) const
{
    // List order counts: author ids {1, 2} and {2, 1} match the same issues but make unequal
    // filters.
    return m_authorIds == other.m_authorIds && m_roomIds == other.m_roomIds
        && m_assigneeIds == other.m_assigneeIds && m_issueTypes == other.m_issueTypes
        && m_issueStatuses == other.m_issueStatuses && m_priorities == other.m_priorities
        && m_isIncludeUnassigned == other.m_isIncludeUnassigned;
}

namespace {
template<typename Enumeration>
size_t hashValues(const QList<Enumeration> &values, size_t seed)
{
    QtPrivate::QHashCombine combine;
    for (const Enumeration &value : values) {
        seed = combine(seed, int(value.value()));
    }
    // Without the length, type 1 with status 2 would feed the same numbers as types 1 and 2 with
    // no status. With it the sequences are 1, 1, 2, 1 and 1, 2, 2, 0.
    return combine(seed, values.size());
}
} // namespace

size_t qHash(const IssueFilter &filter, size_t seed)
{
    QtPrivate::QHashCombine combine;
    // Each list's length goes into the hash so that ids cannot slide from
    // one list to the next and still give the same value.
    seed = combine(seed, qHashRange(filter.authorIds().cbegin(), filter.authorIds().cend()));
    seed = combine(seed, filter.authorIds().size());
    seed = combine(seed, qHashRange(filter.roomIds().cbegin(), filter.roomIds().cend()));
    seed = combine(seed, filter.roomIds().size());
    seed = combine(seed, qHashRange(filter.assigneeIds().cbegin(), filter.assigneeIds().cend()));
    seed = combine(seed, filter.assigneeIds().size());
    // The running seed goes through each call, so the same number counts differently as a type, a
    // status or a priority.
    seed = hashValues(filter.issueTypes(), seed);
    seed = hashValues(filter.issueStatuses(), seed);
    seed = hashValues(filter.priorities(), seed);
    return combine(seed, filter.isIncludeUnassigned());
}

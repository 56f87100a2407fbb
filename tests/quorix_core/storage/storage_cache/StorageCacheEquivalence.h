#pragma once

#include "IssueFilter.h"

#include <QList>
#include <QStringList>

class Storage;

namespace storage_cache_test {

// What to ask about: the ids the data holds plus a few that it does not.
struct EquivalenceScope
{
    QList<qint64> userIds;
    QList<qint64> roomIds;
    QList<qint64> textMessageIds;
    QList<qint64> attachmentIds;
    QList<IssueFilter> issueFilters;
    QList<int> pageSizes {7, 50};
};

// Asks the cache and the storage it wraps every read question the cache
// answers from memory, on the same connection; each answer that differs is
// one line of the result, naming the question and both answers.
QStringList cacheDifferences(Storage &cache, Storage &wrapped, const EquivalenceScope &scope);

// The scope of everything the wrapped storage holds, with one id past the
// end of each kind and the given filters.
EquivalenceScope wholeDatabaseScope(Storage &wrapped, const QList<IssueFilter> &issueFilters);

// Filters that between them select by every field an issue chart knows.
QList<IssueFilter> issueFilterTable(const QList<qint64> &userIds, const QList<qint64> &roomIds);

} // namespace storage_cache_test

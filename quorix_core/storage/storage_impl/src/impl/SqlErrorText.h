#pragma once

#include "impl/SourceLocation.h"
#include <QSqlError>
#include <QString>

class QSqlQuery;

namespace storage_impl {

// The text form of a database error in every log line and exception of the
// storage.
QString sqlErrorText(const QSqlError &error);

// "<qualifiedName>:<line>", the where-part of a StorageException.
QString whereText(const char *qualifiedName, const SourceLocation &location);

// Throws a StorageException when the query's last error is valid, after
// logging the error text at critical level under the caller's location.
void throwIfQueryFailed(const QSqlQuery &query, const char *qualifiedName,
                        const SourceLocation &location = SourceLocation::current());

// The same without the log line, for the id counter, whose callers report.
void throwIfQueryFailedQuietly(const QSqlQuery &query, const char *qualifiedName,
                               const SourceLocation &location = SourceLocation::current());

// Ends a read: checks the error that stepping to the last row may have left
// and releases the statement, so that a short result never passes for a
// complete one and no open statement keeps the database locked.
void finishRead(QSqlQuery &query, const char *qualifiedName,
                const SourceLocation &location = SourceLocation::current());

// Logs the error text at critical level under the caller's location.
void logSqlError(const QSqlError &error,
                 const SourceLocation &location = SourceLocation::current());

} // namespace storage_impl

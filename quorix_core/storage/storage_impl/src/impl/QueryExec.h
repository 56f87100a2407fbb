#pragma once

#include "impl/SourceLocation.h"

#include <QVariant>
#include <initializer_list>

class QSqlQuery;

namespace storage_impl {

// Binds the values to the prepared statement's placeholders in order, runs
// it, and throws a StorageException under the caller's name when it fails.
void execWrite(QSqlQuery *query, std::initializer_list<QVariant> values, const char *qualifiedName,
               const SourceLocation &location = SourceLocation::current());

} // namespace storage_impl

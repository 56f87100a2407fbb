#pragma once

#include "impl/SourceLocation.h"

#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <initializer_list>

namespace storage_impl {

// Puts the values in the prepared statement's bound value list, in
// placeholder order, replacing what the previous run bound. The same as
// QSqlQuery::bindValue(int) per value, without the placeholder name that it
// formats and looks up for every value of every run.
void bindValues(QSqlQuery *query, std::initializer_list<QVariant> values);

// Binds the values to the prepared statement's placeholders in order, runs
// it, and throws a StorageException under the caller's name when it fails.
void execWrite(QSqlQuery *query, std::initializer_list<QVariant> values, const char *qualifiedName,
               const SourceLocation &location = SourceLocation::current());

// Binds the values in order, runs the read and hands its rows to readRow one
// by one while readRow returns true; then checks for an error left by the
// last step, so that a short result never passes for a complete one.
void execRead(QSqlQuery *query, std::initializer_list<QVariant> values, const char *qualifiedName,
              const std::function<bool(const QSqlQuery &)> &readRow,
              const SourceLocation &location = SourceLocation::current());

} // namespace storage_impl

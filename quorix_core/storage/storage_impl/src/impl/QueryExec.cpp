#include "impl/QueryExec.h"

#include "impl/SqlErrorText.h"

#include <QSqlQuery>

namespace storage_impl {

void execWrite(QSqlQuery *query, std::initializer_list<QVariant> values, const char *qualifiedName,
               const SourceLocation &location)
{
    int index = 0;
    for (const QVariant &value : values) {
        query->bindValue(index++, value);
    }
    query->exec();
    throwIfQueryFailed(*query, qualifiedName, location);
}

void execRead(QSqlQuery *query, std::initializer_list<QVariant> values, const char *qualifiedName,
              const std::function<bool(const QSqlQuery &)> &readRow, const SourceLocation &location)
{
    execWrite(query, values, qualifiedName, location);
    while (query->next()) {
        if (!readRow(*query)) {
            break;
        }
    }
    finishRead(*query, qualifiedName, location);
}

} // namespace storage_impl

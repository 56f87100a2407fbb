#include "impl/QueryExec.h"

#include "impl/SqlErrorText.h"

#include <QSqlQuery>
#include <QSqlResult>

namespace storage_impl {

namespace {

// The result's own list of bound values, which its exec() reads. Reached
// through a pointer to the protected member, formed in a derived class's
// scope; the class itself is never instantiated.
class BoundValueList : public QSqlResult
{
public:
    static QVariantList &of(const QSqlQuery *query)
    {
        return (query->result()->*(&BoundValueList::boundValues))();
    }
};

} // namespace

void bindValues(QSqlQuery *query, std::initializer_list<QVariant> values)
{
    QVariantList &bound = BoundValueList::of(query);
    const qsizetype count = qsizetype(values.size());
    // After the first run the list has the statement's length already, and
    // assigning in place reuses its storage.
    if (bound.size() != count)
        bound.resize(count);
    qsizetype index = 0;
    for (const QVariant &value : values)
        bound[index++] = value;
}

void execWrite(QSqlQuery *query, std::initializer_list<QVariant> values, const char *qualifiedName,
               const SourceLocation &location)
{
    bindValues(query, values);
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

#include "impl/SqlErrorText.h"

#include "StorageException.h"

#include <QMessageLogger>
#include <QSqlQuery>

namespace storage_impl {

namespace {

QString errorTypeName(int type)
{
    switch (type) {
    case QSqlError::NoError:
        return QStringLiteral("No error occurred");
    case QSqlError::ConnectionError:
        return QStringLiteral("Connection error");
    case QSqlError::StatementError:
        return QStringLiteral("SQL statement syntax error");
    case QSqlError::TransactionError:
        return QStringLiteral("Transaction failed error");
    case QSqlError::UnknownError:
        return QStringLiteral("Unknown error");
    }
    return QStringLiteral("QSqlError (") + QString::number(type) + QStringLiteral(")");
}

void appendPart(QString &text, const QString &part)
{
    if (!part.isEmpty()) {
        text += QStringLiteral("; ");
        text += part;
    }
}

void logAt(const QSqlError &error, const SourceLocation &location, const char *function)
{
    QMessageLogger(location.file_name(), location.line(), function).critical().noquote()
        << sqlErrorText(error);
}

} // namespace

QString sqlErrorText(const QSqlError &error)
{
    QString text = errorTypeName(int(error.type()));
    appendPart(text, error.driverText());
    appendPart(text, error.databaseText());
    appendPart(text, error.text());
    return text;
}

QString whereText(const char *qualifiedName, const SourceLocation &location)
{
    return QString::fromLatin1(qualifiedName) + QLatin1Char(':') + QString::number(location.line());
}

void logSqlError(const QSqlError &error, const SourceLocation &location)
{
    logAt(error, location, location.function_name());
}

void throwIfQueryFailed(const QSqlQuery &query, const char *qualifiedName,
                        const SourceLocation &location)
{
    const QSqlError error = query.lastError();
    if (!error.isValid())
        return;
    // The qualified name reads better in the log than the bare one.
    logAt(error, location, qualifiedName);
    throw StorageException(whereText(qualifiedName, location), sqlErrorText(error));
}

void throwIfQueryFailedQuietly(const QSqlQuery &query, const char *qualifiedName,
                               const SourceLocation &location)
{
    const QSqlError error = query.lastError();
    if (error.isValid())
        throw StorageException(whereText(qualifiedName, location), sqlErrorText(error));
}

void finishRead(QSqlQuery &query, const char *qualifiedName, const SourceLocation &location)
{
    const QSqlError error = query.lastError();
    query.finish();
    if (!error.isValid())
        return;
    // The qualified name reads better in the log than the bare one.
    logAt(error, location, qualifiedName);
    throw StorageException(whereText(qualifiedName, location), sqlErrorText(error));
}

} // namespace storage_impl

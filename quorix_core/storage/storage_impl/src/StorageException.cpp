/*
 * Stores where and why a database call failed and joins both for the log.
 */
#include "StorageException.h"

StorageException::StorageException(const QString &where, const QString &what)
    : m_where(where)
    , m_what(what)
{ }

QString StorageException::toString() const
{
    return QStringLiteral("StorageException at ") + m_where + QStringLiteral(" - ") + m_what;
}

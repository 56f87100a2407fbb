#pragma once

#include <QString>

// The storage's only way of reporting a database failure. Thrown by value,
// caught by reference; the application's event dispatch logs it.
class StorageException
{
public:
    StorageException(const QString &where, const QString &what);

    const QString &where() const { return m_where; }
    const QString &what() const { return m_what; }
    QString toString() const;

    QString m_where;
    QString m_what;
};

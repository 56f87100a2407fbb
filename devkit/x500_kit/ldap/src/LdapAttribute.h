#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One attribute of a directory entry: its type and its values as sent.
class LdapAttribute
{
public:
    LdapAttribute() = default;
    LdapAttribute(const QString &type, const QList<QByteArray> &values);

    bool isNull() const { return m_isNull; }
    const QString &type() const { return m_type; }
    const QList<QByteArray> &values() const { return m_values; }
    QStringList toStringList() const;

    bool operator==(const LdapAttribute &other) const = default;

private:
    bool m_isNull = true;
    QString m_type;
    QList<QByteArray> m_values;
};

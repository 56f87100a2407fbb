#pragma once

#include "LdapAttribute.h"

#include <QList>
#include <QString>

// One entry a search returned: its DN and the attributes asked for.
class LdapSearchResultEntry
{
public:
    LdapSearchResultEntry() = default;
    LdapSearchResultEntry(const QString &objectName, const QList<LdapAttribute> &attributes);

    const QString &objectName() const { return m_objectName; }
    const QList<LdapAttribute> &attributes() const { return m_attributes; }

    bool operator==(const LdapSearchResultEntry &other) const = default;

private:
    QString m_objectName;
    QList<LdapAttribute> m_attributes;
};

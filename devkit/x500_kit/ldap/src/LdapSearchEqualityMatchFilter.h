#pragma once

#include "LdapSearchFilter.h"

#include <QString>

// (attribute=value), the value compared as the attribute's matching rule says.
class LdapSearchEqualityMatchFilter : public LdapSearchFilter
{
public:
    LdapSearchEqualityMatchFilter(const QString &attributeDescription,
                                  const QByteArray &assertionValue);

    QByteArray toBer() const override;

private:
    QString m_attributeDescription;
    QByteArray m_assertionValue;
};

#pragma once

#include "LdapSearchFilter.h"

#include <QString>

// (attribute=*): every entry that has the attribute.
class LdapSearchPresentFilter : public LdapSearchFilter
{
public:
    explicit LdapSearchPresentFilter(const QString &attributeDescription);

    QByteArray toBer() const override;

private:
    QString m_attributeDescription;
};

#pragma once

#include <QByteArray>

// A search filter in its encoded form; shared between searches.
class LdapSearchFilter
{
public:
    virtual ~LdapSearchFilter() = default;
    virtual QByteArray toBer() const = 0;
};

#pragma once

#include "../LdapSearchResultEntry.h"

#include <QString>

namespace ldap_impl {

// One decoded server message, reduced to what the client acts on.
struct LdapResponse
{
    enum Type {
        BindResponse,
        SearchResultEntry,
        SearchResultDone,
        SearchResultReference,
        ExtendedResponse,
        // Any other operation; skipped.
        Other,
    };

    qint64 messageId = -1;
    Type type = Other;
    int resultCode = -1;
    QString matchedDn;
    QString diagnosticMessage;
    LdapSearchResultEntry entry;
};

} // namespace ldap_impl

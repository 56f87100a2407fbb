/*
 * Holds a decoded entry's name and attributes as a plain value.
 */
#include "LdapSearchResultEntry.h"

LdapSearchResultEntry::LdapSearchResultEntry(const QString &objectName,
                                             const QList<LdapAttribute> &attributes)
    : m_objectName(objectName)
    , m_attributes(attributes)
{ }

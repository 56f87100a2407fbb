/*
 * Fills in the description of a search; negative limits become 0, which LDAP takes as no limit,
 * while scope and derefAliases are stored unchecked.
 */
#include "LdapSearchParameters.h"

#include <algorithm>

// The filter may be null; the codec then sends a presence filter instead.
LdapSearchParameters::LdapSearchParameters(const QString &baseObject, int scope, int derefAliases,
                                           int sizeLimit, int timeLimitSeconds, bool typesOnly,
                                           const QSharedPointer<LdapSearchFilter> &filter,
                                           const QStringList &attributes)
    : m_baseObject(baseObject)
    , m_scope(scope)
    , m_derefAliases(derefAliases)
    , m_sizeLimit(std::max(0, sizeLimit))
    , m_timeLimitSeconds(std::max(0, timeLimitSeconds))
    , m_typesOnly(typesOnly)
    , m_filter(filter)
    , m_attributes(attributes)
{ }

/*
 * Collects entries while the search runs; once finish leaves InProgress, later entries and ends
 * are dropped. The fields are set before stateChanged, so slots read the final outcome.
 */
#include "LdapSearchResultsImpl.h"

namespace ldap_impl {

LdapSearchResultsImpl::LdapSearchResultsImpl(QObject *parent)
    : LdapSearchResults(parent)
{ }

void LdapSearchResultsImpl::addEntry(const LdapSearchResultEntry &entry)
{
    if (m_state == InProgress) {
        m_entries.append(entry);
    }
}

void LdapSearchResultsImpl::finish(int state, int resultCode, const QString &diagnosticMessage)
{
    if (m_state != InProgress) {
        return;
    }
    m_state = state;
    m_resultCode = resultCode;
    m_diagnosticMessage = diagnosticMessage;
    emit stateChanged();
}

} // namespace ldap_impl

/*
 * Keeps the entries and outcome of one search for readers of the base class. It starts in
 * InProgress, is filled through addEntry and then closed by finish.
 */
#pragma once

#include "../LdapSearchResults.h"

namespace ldap_impl {

class LdapSearchResultsImpl : public LdapSearchResults
{
    Q_OBJECT
public:
    explicit LdapSearchResultsImpl(QObject *parent);

    int state() const override { return m_state; }
    // A reference to the live list, which addEntry can still grow.
    const QList<LdapSearchResultEntry> &entries() const override { return m_entries; }
    int resultCode() const override { return m_resultCode; }
    QString diagnosticMessage() const override { return m_diagnosticMessage; }

    void addEntry(const LdapSearchResultEntry &entry);
    // Only the first end counts.
    void finish(int state, int resultCode, const QString &diagnosticMessage);

private:
    int m_state = InProgress;
    QList<LdapSearchResultEntry> m_entries;
    int m_resultCode = -1;
    QString m_diagnosticMessage;
};

} // namespace ldap_impl

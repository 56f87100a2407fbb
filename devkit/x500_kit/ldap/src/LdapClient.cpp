/*
 * Creates the concrete client behind the abstract interface, owned by parent.
 */
#include "LdapClient.h"

#include "impl/LdapClientImpl.h"

LdapClient *LdapClient::create(QObject *parent)
{
    return new ldap_impl::LdapClientImpl(parent);
}

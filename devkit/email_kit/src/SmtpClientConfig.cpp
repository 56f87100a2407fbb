#include "SmtpClientConfig.h"

SmtpClientConfig::SmtpClientConfig(const QString &host, int port, const QString &userName,
                                   const QString &password)
    : SmtpClientConfig(host, port, userName, password, Smtp, false)
{ }

SmtpClientConfig::SmtpClientConfig(const QString &host, int port, const QString &userName,
                                   const QString &password, ConnectionType connectionType,
                                   bool isUnencryptedConnectionAllowed)
    : m_host(host)
    , m_port(port)
    , m_userName(userName)
    , m_password(password)
    , m_connectionType(connectionType)
    , m_isUnencryptedConnectionAllowed(isUnencryptedConnectionAllowed)
{ }

bool SmtpClientConfig::isNull() const
{
    return m_host.isEmpty() || m_port <= 0 || m_port > 65535;
}

#pragma once

#include <QString>

// Where and how the mail client delivers: the server, the credentials and
// the transport security.
class SmtpClientConfig
{
public:
    enum ConnectionType {
        // Plain SMTP upgraded with STARTTLS (in clear only when allowed).
        Smtp = 0,
        // TLS from the first byte.
        Smtps = 1,
    };

    SmtpClientConfig() = default;
    // Plain SMTP that must be upgraded with STARTTLS.
    SmtpClientConfig(const QString &host, int port, const QString &userName,
                     const QString &password);
    SmtpClientConfig(const QString &host, int port, const QString &userName,
                     const QString &password, ConnectionType connectionType,
                     bool isUnencryptedConnectionAllowed);

    bool isNull() const;

    const QString &host() const { return m_host; }
    int port() const { return m_port; }
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    ConnectionType connectionType() const { return m_connectionType; }
    bool isUnencryptedConnectionAllowed() const { return m_isUnencryptedConnectionAllowed; }
    // How long the client waits for the connection or any one reply.
    int responseTimeoutMillis() const { return m_responseTimeoutMillis; }
    void setResponseTimeoutMillis(int millis) { m_responseTimeoutMillis = millis; }

private:
    QString m_host;
    int m_port = 0;
    QString m_userName;
    QString m_password;
    ConnectionType m_connectionType = Smtp;
    bool m_isUnencryptedConnectionAllowed = false;
    int m_responseTimeoutMillis = 30000;
};

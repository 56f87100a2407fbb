#pragma once

#include <QByteArray>
#include <QString>

// The outgoing mail server and the sender the server's mail shows.
class SmtpServerOptions
{
public:
    SmtpServerOptions();
    SmtpServerOptions(const QString &smtpServerHost, quint16 smtpServerPort,
                      const QString &userName, const QString &password, const QString &senderEmail,
                      const QString &senderDisplayName, bool useSmtpsProtocol,
                      bool isUnencryptedSmtpConnectionAllowed);

    static const SmtpServerOptions &defaultOptions();

    bool isNull() const { return m_isNull; }
    const QString &smtpServerHost() const { return m_smtpServerHost; }
    quint16 smtpServerPort() const { return m_smtpServerPort; }
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    const QString &senderEmail() const { return m_senderEmail; }
    const QString &senderDisplayName() const { return m_senderDisplayName; }
    bool useSmtpsProtocol() const { return m_useSmtpsProtocol; }
    bool isUnencryptedSmtpConnectionAllowed() const { return m_isUnencryptedSmtpConnectionAllowed; }

    bool operator==(const SmtpServerOptions &other) const = default;

    QByteArray toByteArray() const;
    static SmtpServerOptions fromByteArray(const QByteArray &bytes);

    // The password shows only its length.
    QString toString() const;

private:
    bool m_isNull;
    QString m_smtpServerHost;
    quint16 m_smtpServerPort;
    QString m_userName;
    QString m_password;
    QString m_senderEmail;
    QString m_senderDisplayName;
    bool m_useSmtpsProtocol;
    bool m_isUnencryptedSmtpConnectionAllowed;
};

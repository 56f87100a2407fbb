#pragma once

#include <QByteArray>
#include <QString>

// The listener certificate an administrator chose, with its private key and
// the key's pass phrase.
class ServerSslOptions
{
public:
    ServerSslOptions();
    ServerSslOptions(bool isUseCaCertificateForSsl, const QString &caCertificateInPem,
                     const QString &caCertificatePrivateKey, const QString &privateKeyPassword);

    static const ServerSslOptions &defaultOptions();

    bool isNull() const { return m_isNull; }
    bool isUseCaCertificateForSsl() const { return m_isUseCaCertificateForSsl; }
    const QString &caCertificateInPem() const { return m_caCertificateInPem; }
    const QString &caCertificatePrivateKey() const { return m_caCertificatePrivateKey; }
    const QString &privateKeyPassword() const { return m_privateKeyPassword; }

    bool operator==(const ServerSslOptions &other) const = default;

    QByteArray toByteArray() const;
    static ServerSslOptions fromByteArray(const QByteArray &bytes);

    // The private key and its pass phrase show only their lengths.
    QString toString() const;

private:
    bool m_isNull;
    bool m_isUseCaCertificateForSsl;
    QString m_caCertificateInPem;
    QString m_caCertificatePrivateKey;
    QString m_privateKeyPassword;
};

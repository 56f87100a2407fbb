#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>

// A certificate with its private key; null when either could not be made.
class SslCertificate
{
public:
    SslCertificate();
    SslCertificate(const QSslCertificate &certificate, const QSslKey &privateKey);

    bool isNull() const { return m_isNull; }
    QSslCertificate certificate() const { return m_certificate; }
    QSslKey privateKey() const { return m_privateKey; }

    bool operator==(const SslCertificate &other) const;
    bool operator!=(const SslCertificate &other) const { return !(*this == other); }

private:
    bool m_isNull;
    QSslCertificate m_certificate;
    QSslKey m_privateKey;
};

// The first certificate and the first private key of the PEM texts, the key
// decrypted with the pass phrase; the key must belong to the certificate. On
// failure the null value and, when errors is given, OpenSSL's error lines.
SslCertificate loadSslCertificateFromPem(const QByteArray &certificatePem,
                                         const QByteArray &privateKeyPem,
                                         const QByteArray &passPhrase, QStringList *errors);

// A new 4096-bit RSA key with a self-issued certificate valid for 1,095 days.
SslCertificate createSelfSignedSslCertificate(QStringList *errors);

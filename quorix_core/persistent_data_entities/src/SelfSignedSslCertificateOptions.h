/*
 * Pairs a PEM certificate with its private key as one value that may be null, and converts it to
 * and from the bytes ServerProperty stores.
 */
#pragma once

#include <QByteArray>
#include <QString>

// The certificate and private key the server generated for itself. It never
// leaves the server.
class SelfSignedSslCertificateOptions
{
public:
    SelfSignedSslCertificateOptions();
    SelfSignedSslCertificateOptions(const QByteArray &caCertificateInPem,
                                    const QByteArray &privateKeyInPem);

    bool isNull() const { return m_isNull; }
    const QByteArray &caCertificateInPem() const { return m_caCertificateInPem; }
    const QByteArray &privateKeyInPem() const { return m_privateKeyInPem; }

    // Compares the null flag too, so a null object differs from one built from two empty arrays.
    bool operator==(const SelfSignedSslCertificateOptions &other) const = default;

    QByteArray toByteArray() const;
    static SelfSignedSslCertificateOptions fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    bool m_isNull;
    QByteArray m_caCertificateInPem;
    QByteArray m_privateKeyInPem;
};

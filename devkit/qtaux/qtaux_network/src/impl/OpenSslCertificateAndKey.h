#pragma once

#include <QByteArray>
#include <QSsl>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace qtaux_network_impl {

// Owns one OpenSSL certificate and key for the length of one call.
class OpenSslCertificateAndKey
{
public:
    OpenSslCertificateAndKey();
    ~OpenSslCertificateAndKey();
    OpenSslCertificateAndKey(const OpenSslCertificateAndKey &) = delete;
    OpenSslCertificateAndKey &operator=(const OpenSslCertificateAndKey &) = delete;

    bool readFromPem(const QByteArray &certificatePem, const QByteArray &privateKeyPem,
                     const QByteArray &passPhrase);
    bool generate(QSsl::KeyAlgorithm algorithm);
    // False (outputs untouched) unless both a certificate and a key are held
    // and both convert.
    bool toSslCertificate(QSslCertificate *certificate, QSslKey *privateKey) const;

    // Empties the calling thread's OpenSSL error queue into lines of text.
    static QStringList openSslErrorTexts();

private:
    X509 *m_certificate;
    EVP_PKEY *m_privateKey;
};

} // namespace qtaux_network_impl

/*
 * Makes certificate and key pairs in two steps: an OpenSslCertificateAndKey reads PEM texts or
 * generates a new pair, then finish() converts it to Qt's types. A failure in either step gives
 * the null value.
 */
#include "SslCertificate.h"

#include "impl/OpenSslCertificateAndKey.h"

using qtaux_network_impl::OpenSslCertificateAndKey;

SslCertificate::SslCertificate()
    : m_isNull(true)
    , m_certificate(QByteArray())
{ }

// Not null even when handed a null certificate or key: the flag is set without looking at them.
SslCertificate::SslCertificate(const QSslCertificate &certificate, const QSslKey &privateKey)
    : m_isNull(false)
    , m_certificate(certificate)
    , m_privateKey(privateKey)
{ }

bool SslCertificate::operator==(const SslCertificate &other) const
{
    return m_isNull == other.m_isNull && m_certificate == other.m_certificate
        && m_privateKey == other.m_privateKey;
}

namespace {

// The shared end of both factory functions; ok is the result of their first step, and the
// conversion is tried only when it is true.
SslCertificate finish(OpenSslCertificateAndKey &source, bool ok, QStringList *errors)
{
    if (!ok) {
        if (errors)
            *errors = OpenSslCertificateAndKey::openSslErrorTexts();
        return SslCertificate();
    }
    QSslCertificate certificate;
    QSslKey key;
    if (!source.toSslCertificate(&certificate, &key)) {
        if (errors)
            *errors = OpenSslCertificateAndKey::openSslErrorTexts();
        return SslCertificate();
    }
    return SslCertificate(certificate, key);
}

} // namespace

SslCertificate loadSslCertificateFromPem(const QByteArray &certificatePem,
                                         const QByteArray &privateKeyPem,
                                         const QByteArray &passPhrase, QStringList *errors)
{
    // Emptied first, so that a list reused after an earlier failure is empty on success.
    if (errors)
        errors->clear();
    OpenSslCertificateAndKey source;
    const bool ok = source.readFromPem(certificatePem, privateKeyPem, passPhrase);
    return finish(source, ok, errors);
}

SslCertificate createSelfSignedSslCertificate(QStringList *errors)
{
    if (errors)
        errors->clear();
    OpenSslCertificateAndKey source;
    const bool ok = source.generate(QSsl::Rsa);
    return finish(source, ok, errors);
}

/*
 * Packs the certificate and private key into one byte array and unpacks them again, using an empty
 * array to stand for the null object.
 */
#include "SelfSignedSslCertificateOptions.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

SelfSignedSslCertificateOptions::SelfSignedSslCertificateOptions()
    : m_isNull(true)
{ }

SelfSignedSslCertificateOptions::SelfSignedSslCertificateOptions(
    const QByteArray &caCertificateInPem, const QByteArray &privateKeyInPem)
    : m_isNull(false)
    , m_caCertificateInPem(caCertificateInPem)
    , m_privateKeyInPem(privateKeyInPem)
{ }

QByteArray SelfSignedSslCertificateOptions::toByteArray() const
{
    if (m_isNull) {
        return QByteArray();
    }
    ArgList args;
    args.addByteArray(m_caCertificateInPem);
    args.addByteArray(m_privateKeyInPem);
    return args.toByteArray();
}

SelfSignedSslCertificateOptions
SelfSignedSslCertificateOptions::fromByteArray(const QByteArray &bytes)
{
    // Empty bytes are the regular form of a null object, so they return before the reader and log
    // nothing.
    if (bytes.isEmpty()) {
        return SelfSignedSslCertificateOptions();
    }
    ArgReader reader(bytes);
    // The reads must follow the order in which toByteArray() adds the values, as both are plain
    // byte arrays and a swap would go unnoticed.
    const QByteArray caCertificateInPem = reader.readByteArray();
    const QByteArray privateKeyInPem = reader.readByteArray();
    // One check after both reads covers either failing; a half-read pair is dropped as a whole.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return SelfSignedSslCertificateOptions();
    }
    return SelfSignedSslCertificateOptions(caCertificateInPem, privateKeyInPem);
}

QString SelfSignedSslCertificateOptions::toString() const
{
    ToStringBuilder b(QStringLiteral("SelfSignedSslCertificateOptions"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    // Only the sizes are written, which keeps the private key out of the text.
    b.add(QStringLiteral("m_caCertificateInPem.size()"), qint64(m_caCertificateInPem.size()));
    b.add(QStringLiteral("m_privateKeyInPem.size()"), qint64(m_privateKeyInPem.size()));
    return b.toString();
}

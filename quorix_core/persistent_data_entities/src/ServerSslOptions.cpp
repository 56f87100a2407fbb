#include "ServerSslOptions.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

ServerSslOptions::ServerSslOptions()
    : m_isNull(true)
    , m_isUseCaCertificateForSsl(false)
{ }

ServerSslOptions::ServerSslOptions(bool isUseCaCertificateForSsl, const QString &caCertificateInPem,
                                   const QString &caCertificatePrivateKey,
                                   const QString &privateKeyPassword)
    : m_isNull(false)
    , m_isUseCaCertificateForSsl(isUseCaCertificateForSsl)
    , m_caCertificateInPem(caCertificateInPem)
    , m_caCertificatePrivateKey(caCertificatePrivateKey)
    , m_privateKeyPassword(privateKeyPassword)
{ }

const ServerSslOptions &ServerSslOptions::defaultOptions()
{
    static const ServerSslOptions options(false, QString(), QString(), QString());
    return options;
}

QByteArray ServerSslOptions::toByteArray() const
{
    ArgList args;
    args.addBool(m_isUseCaCertificateForSsl);
    args.addString(m_caCertificateInPem);
    args.addString(m_caCertificatePrivateKey);
    args.addString(m_privateKeyPassword);
    return args.toByteArray();
}

ServerSslOptions ServerSslOptions::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    const bool isUseCaCertificateForSsl = reader.readBool();
    const QString caCertificateInPem = reader.readString();
    const QString caCertificatePrivateKey = reader.readString();
    const QString privateKeyPassword = reader.readString();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return ServerSslOptions();
    }
    return ServerSslOptions(isUseCaCertificateForSsl, caCertificateInPem, caCertificatePrivateKey,
                            privateKeyPassword);
}

QString ServerSslOptions::toString() const
{
    ToStringBuilder b(QStringLiteral("ServerSslOptions"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_isUseCaCertificateForSsl"), m_isUseCaCertificateForSsl);
    b.add(QStringLiteral("m_caCertificateInPem"), m_caCertificateInPem);
    b.addSecret(QStringLiteral("m_caCertificatePrivateKey"), m_caCertificatePrivateKey);
    b.addSecret(QStringLiteral("m_privateKeyPassword"), m_privateKeyPassword);
    return b.toString();
}

#include "SmtpServerOptions.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

SmtpServerOptions::SmtpServerOptions()
    : m_isNull(true)
    , m_smtpServerPort(0)
    , m_useSmtpsProtocol(false)
    , m_isUnencryptedSmtpConnectionAllowed(false)
{ }

SmtpServerOptions::SmtpServerOptions(const QString &smtpServerHost, quint16 smtpServerPort,
                                     const QString &userName, const QString &password,
                                     const QString &senderEmail, const QString &senderDisplayName,
                                     bool useSmtpsProtocol, bool isUnencryptedSmtpConnectionAllowed)
    : m_isNull(false)
    , m_smtpServerHost(smtpServerHost)
    , m_smtpServerPort(smtpServerPort)
    , m_userName(userName)
    , m_password(password)
    , m_senderEmail(senderEmail)
    , m_senderDisplayName(senderDisplayName)
    , m_useSmtpsProtocol(useSmtpsProtocol)
    , m_isUnencryptedSmtpConnectionAllowed(isUnencryptedSmtpConnectionAllowed)
{ }

const SmtpServerOptions &SmtpServerOptions::defaultOptions()
{
    static const SmtpServerOptions options(QString(), 587, QString(), QString(), QString(),
                                           QString(), false, false);
    return options;
}

QByteArray SmtpServerOptions::toByteArray() const
{
    ArgList args;
    args.addString(m_smtpServerHost);
    args.addUInt16(m_smtpServerPort);
    args.addString(m_userName);
    args.addString(m_password);
    args.addString(m_senderEmail);
    args.addString(m_senderDisplayName);
    args.addBool(m_useSmtpsProtocol);
    args.addBool(m_isUnencryptedSmtpConnectionAllowed);
    return args.toByteArray();
}

SmtpServerOptions SmtpServerOptions::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    const QString smtpServerHost = reader.readString();
    const quint16 smtpServerPort = reader.readUInt16();
    const QString userName = reader.readString();
    const QString password = reader.readString();
    const QString senderEmail = reader.readString();
    const QString senderDisplayName = reader.readString();
    const bool useSmtpsProtocol = reader.readBool();
    const bool isUnencryptedSmtpConnectionAllowed = reader.readBool();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return SmtpServerOptions();
    }
    return SmtpServerOptions(smtpServerHost, smtpServerPort, userName, password, senderEmail,
                             senderDisplayName, useSmtpsProtocol,
                             isUnencryptedSmtpConnectionAllowed);
}

QString SmtpServerOptions::toString() const
{
    ToStringBuilder b(QStringLiteral("SmtpServerOptions"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_smtpServerHost"), m_smtpServerHost);
    b.add(QStringLiteral("m_smtpServerPort"), int(m_smtpServerPort));
    b.add(QStringLiteral("m_userName"), m_userName);
    b.addSecret(QStringLiteral("m_password"), m_password);
    b.add(QStringLiteral("m_senderEmail"), m_senderEmail);
    b.add(QStringLiteral("m_senderDisplayName"), m_senderDisplayName);
    b.add(QStringLiteral("m_useSmtpsProtocol"), m_useSmtpsProtocol);
    b.add(QStringLiteral("m_isUnencryptedSmtpConnectionAllowed"),
          m_isUnencryptedSmtpConnectionAllowed);
    return b.toString();
}

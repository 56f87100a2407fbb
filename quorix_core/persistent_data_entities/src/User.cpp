#include "User.h"

#include <QCryptographicHash>

#include "prime/ToStringBuilder.h"

User::User(qint64 userId, const QString &userName, const QString &passwordHash, UserStatus status,
           bool isAdmin, const UserProperties &properties, qint64 createdUtcMillis,
           qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_userId(userId)
    , m_userName(userName)
    , m_passwordHash(passwordHash)
    , m_status(status)
    , m_isAdmin(isAdmin)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{ }

QString User::passwordHash(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString User::displayName() const
{
    const QString nickname = m_properties.nickname().trimmed();
    if (!nickname.isEmpty()) {
        return nickname;
    }
    const QString fullName
        = (m_properties.firstName() + QLatin1Char(' ') + m_properties.lastName()).trimmed();
    if (!fullName.isEmpty()) {
        return fullName;
    }
    return m_userName;
}

bool User::operator==(const User &other) const
{
    return m_isNull == other.m_isNull && m_userId == other.m_userId
        && m_userName == other.m_userName && m_passwordHash == other.m_passwordHash
        && m_status == other.m_status && m_isAdmin == other.m_isAdmin
        && m_properties == other.m_properties && m_createdUtcMillis == other.m_createdUtcMillis
        && m_lastModifiedUtcMillis == other.m_lastModifiedUtcMillis;
}

QString User::toString() const
{
    ToStringBuilder builder(QStringLiteral("User"));
    builder.add(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_userName"), m_userName);
    builder.add(QStringLiteral("m_status.name()"), m_status.name());
    builder.add(QStringLiteral("m_isAdmin"), m_isAdmin);
    builder.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    builder.add(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    builder.add(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}

#pragma once

#include <QString>

#include "UserProperties.h"
#include "UserStatus.h"

// A user account.
class User
{
public:
    // The null user: status Active, default properties.
    User() = default;
    User(qint64 userId, const QString &userName, const QString &passwordHash, UserStatus status,
         bool isAdmin, const UserProperties &properties, qint64 createdUtcMillis,
         qint64 lastModifiedUtcMillis);

    // The stored form of a password: the SHA-1 of its UTF-8 bytes as 40
    // lower-case hex digits. Stored accounts and every login depend on this
    // exact form.
    static QString passwordHash(const QString &password);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    const QString &userName() const { return m_userName; }
    const QString &passwordHash() const { return m_passwordHash; }
    UserStatus status() const { return m_status; }
    bool isAdmin() const { return m_isAdmin; }
    const UserProperties &properties() const { return m_properties; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    // The nickname, else first and last name, else the user name.
    QString displayName() const;

    bool operator==(const User &other) const;
    bool operator!=(const User &other) const { return !(*this == other); }

    // Shows the password hash by its length only.
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    QString m_userName;
    QString m_passwordHash;
    UserStatus m_status = UserStatus::Active;
    bool m_isAdmin = false;
    UserProperties m_properties;
    qint64 m_createdUtcMillis = 0;
    qint64 m_lastModifiedUtcMillis = 0;
};

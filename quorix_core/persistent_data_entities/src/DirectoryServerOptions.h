/*
 * Carries the directory settings as a plain value with getters and no setters: a change means
 * building a new object and assigning it. The null state, set by the default constructor, is
 * separate from the default options, which are a filled-in object.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include "DirectoryFieldMapping.h"
#include "prime/HostPort.h"

// The LDAP directory the server authenticates users against and copies
// users from.
class DirectoryServerOptions
{
public:
    DirectoryServerOptions();
    DirectoryServerOptions(bool isDirectoryServerEnabled, const HostPort &hostPort,
                           bool isSslEnabled, const QString &adminDn, const QString &adminPassword,
                           const QString &baseDnForUserAuth, const QString &attrNameForUserAuth,
                           bool isUserSyncEnabled, qint64 userSyncIntervalInMillis,
                           const DirectoryFieldMapping &fieldMapping);

    static const DirectoryServerOptions &defaultOptions();

    // True for default-constructed objects and for what fromByteArray returns on empty or damaged
    // bytes.
    bool isNull() const { return m_isNull; }
    bool isDirectoryServerEnabled() const { return m_isDirectoryServerEnabled; }
    const HostPort &hostPort() const { return m_hostPort; }
    bool isSslEnabled() const { return m_isSslEnabled; }
    const QString &adminDn() const { return m_adminDn; }
    const QString &adminPassword() const { return m_adminPassword; }
    const QString &baseDnForUserAuth() const { return m_baseDnForUserAuth; }
    const QString &attrNameForUserAuth() const { return m_attrNameForUserAuth; }
    bool isUserSyncEnabled() const { return m_isUserSyncEnabled; }
    qint64 userSyncIntervalInMillis() const { return m_userSyncIntervalInMillis; }
    const DirectoryFieldMapping &fieldMapping() const { return m_fieldMapping; }

    // Compares every member, the null flag and the password included. A new member joins the
    // comparison by itself, but has to be added to toByteArray, fromByteArray and toString by
    // hand.
    bool operator==(const DirectoryServerOptions &other) const = default;

    QByteArray toByteArray() const;
    static DirectoryServerOptions fromByteArray(const QByteArray &bytes);

    // The administrator password shows only its length.
    QString toString() const;

private:
    // The bools and the interval have no initialisers here, so each constructor must set them; one
    // left out would be indeterminate when compared or serialised.
    bool m_isNull;
    bool m_isDirectoryServerEnabled;
    HostPort m_hostPort;
    bool m_isSslEnabled;
    QString m_adminDn;
    QString m_adminPassword;
    QString m_baseDnForUserAuth;
    QString m_attrNameForUserAuth;
    bool m_isUserSyncEnabled;
    qint64 m_userSyncIntervalInMillis;
    DirectoryFieldMapping m_fieldMapping;
};

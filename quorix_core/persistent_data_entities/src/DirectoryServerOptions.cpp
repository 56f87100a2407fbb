/*
 * Builds, serialises and prints the settings of the LDAP directory. A null object becomes an empty
 * byte array and back; any other is written as a fixed sequence of fields that carries no names,
 * so toByteArray and fromByteArray must list the same fields in the same order with the same
 * types. The field mapping is nested inside as its own byte array. Damaged outer bytes are logged
 * and give a null object.
 */
#include "DirectoryServerOptions.h"

#include <QDebug>

#include "prime/ToStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

// The flags and the interval get values here because they have no initialisers in the class, and
// operator== reads them even on null objects.
DirectoryServerOptions::DirectoryServerOptions()
    : m_isNull(true)
    , m_isDirectoryServerEnabled(false)
    , m_isSslEnabled(false)
    , m_isUserSyncEnabled(false)
    , m_userSyncIntervalInMillis(0)
{ }

DirectoryServerOptions::DirectoryServerOptions(
    bool isDirectoryServerEnabled, const HostPort &hostPort, bool isSslEnabled,
    const QString &adminDn, const QString &adminPassword, const QString &baseDnForUserAuth,
    const QString &attrNameForUserAuth, bool isUserSyncEnabled, qint64 userSyncIntervalInMillis,
    const DirectoryFieldMapping &fieldMapping)
    : m_isNull(false)
    , m_isDirectoryServerEnabled(isDirectoryServerEnabled)
    , m_hostPort(hostPort)
    , m_isSslEnabled(isSslEnabled)
    , m_adminDn(adminDn)
    , m_adminPassword(adminPassword)
    , m_baseDnForUserAuth(baseDnForUserAuth)
    , m_attrNameForUserAuth(attrNameForUserAuth)
    , m_isUserSyncEnabled(isUserSyncEnabled)
    , m_userSyncIntervalInMillis(userSyncIntervalInMillis)
    , m_fieldMapping(fieldMapping)
{ }

// One shared object, created on the first call. It is not null: the directory is off, while SSL on
// port 636 and a user sync every 3600000 ms, one hour, are already set for when it is turned on.
const DirectoryServerOptions &DirectoryServerOptions::defaultOptions()
{
    static const DirectoryServerOptions options(false, HostPort(QString(), 636), true, QString(),
                                                QString(), QString(), QString(), true, 3600000,
                                                DirectoryFieldMapping::defaultMapping());
    return options;
}

QByteArray DirectoryServerOptions::toByteArray() const
{
    if (m_isNull) {
        return QByteArray();
    }
    ArgList args;
    args.addBool(m_isDirectoryServerEnabled);
    args.addString(m_hostPort.host());
    args.addUInt16(m_hostPort.port());
    args.addBool(m_isSslEnabled);
    args.addString(m_adminDn);
    args.addString(m_adminPassword);
    args.addString(m_baseDnForUserAuth);
    args.addString(m_attrNameForUserAuth);
    args.addBool(m_isUserSyncEnabled);
    args.addInt64(m_userSyncIntervalInMillis);
    // Wrapped as a single argument because the mapping's reader consumes pairs until its bytes
    // end; the wrapping gives it that end.
    args.addByteArray(m_fieldMapping.toByteArray());
    return args.toByteArray();
}

DirectoryServerOptions DirectoryServerOptions::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return DirectoryServerOptions();
    }
    ArgReader reader(bytes);
    // Catches bytes the reader rejects on construction, before any field is read.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return DirectoryServerOptions();
    }
    // Each field is read into a local in its own statement: C++ does not fix the order in which
    // function arguments are evaluated, so reads placed inside the constructor call could take the
    // fields in the wrong order.
    const bool isDirectoryServerEnabled = reader.readBool();
    const QString host = reader.readString();
    const quint16 port = reader.readUInt16();
    const bool isSslEnabled = reader.readBool();
    const QString adminDn = reader.readString();
    const QString adminPassword = reader.readString();
    const QString baseDnForUserAuth = reader.readString();
    const QString attrNameForUserAuth = reader.readString();
    const bool isUserSyncEnabled = reader.readBool();
    const qint64 userSyncIntervalInMillis = reader.readInt64();
    const QByteArray fieldMappingBytes = reader.readByteArray();
    // A single check for all the reads above; none of the values is used before it.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return DirectoryServerOptions();
    }
    // A damaged field mapping does not make the options null: DirectoryFieldMapping::fromByteArray
    // logs it and returns the all-empty mapping, and the other settings are kept.
    return DirectoryServerOptions(isDirectoryServerEnabled, HostPort(host, port), isSslEnabled,
                                  adminDn, adminPassword, baseDnForUserAuth, attrNameForUserAuth,
                                  isUserSyncEnabled, userSyncIntervalInMillis,
                                  DirectoryFieldMapping::fromByteArray(fieldMappingBytes));
}

QString DirectoryServerOptions::toString() const
{
    ToStringBuilder b(QStringLiteral("DirectoryServerOptions"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_isDirectoryServerEnabled"), m_isDirectoryServerEnabled);
    b.add(QStringLiteral("m_hostPort.toString()"), m_hostPort.toString());
    b.add(QStringLiteral("m_isSslEnabled"), m_isSslEnabled);
    b.add(QStringLiteral("m_adminDn"), m_adminDn);
    // Must stay addSecret, since add is the call used for values shown in clear.
    b.addSecret(QStringLiteral("m_adminPassword"), m_adminPassword);
    b.add(QStringLiteral("m_baseDnForUserAuth"), m_baseDnForUserAuth);
    b.add(QStringLiteral("m_attrNameForUserAuth"), m_attrNameForUserAuth);
    b.add(QStringLiteral("m_isUserSyncEnabled"), m_isUserSyncEnabled);
    b.add(QStringLiteral("m_userSyncIntervalInMillis"), m_userSyncIntervalInMillis);
    b.add(QStringLiteral("m_fieldMapping.toString()"), m_fieldMapping.toString());
    return b.toString();
}

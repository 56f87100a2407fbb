#pragma once

#include <QString>
#include <QStringList>

#include "prime/HostPort.h"

namespace quorix_server_app_impl {

// What the server was told on its command line, checked for consistency.
// Options that take a value are given as "--name value" (or "--name=value").
class CommandLineOptions
{
public:
    static constexpr qint32 kDefaultWebApiSessionTimeoutInSec = 1800;
    static constexpr qint32 kDefaultMobileSessionTimeoutInSec = 604800;

    // The arguments include the program name first, as
    // QCoreApplication::arguments gives them. On failure errorText says what
    // is wrong without repeating any value that might be a password.
    static bool parse(const QStringList &arguments, CommandLineOptions *options,
                      QString *errorText);

    const HostPort &listenHostPort() const { return m_listenHostPort; }
    // As given; the application makes it absolute.
    const QString &storageDirPath() const { return m_storageDirPath; }
    bool isCreateAdminRequested() const { return m_isCreateAdminRequested; }
    bool isChangePasswordRequested() const { return m_isChangePasswordRequested; }
    const QString &userName() const { return m_userName; }
    // Without --password the password is read from standard input.
    bool hasPassword() const { return m_hasPassword; }
    const QString &password() const { return m_password; }
    const HostPort &controlServerHostPort() const { return m_controlServerHostPort; }
    bool isCloudModeEnabled() const { return m_isCloudModeEnabled; }
    qint32 idleTimeoutInSec() const { return m_idleTimeoutInSec; }
    qint32 webApiSessionTimeoutInSec() const { return m_webApiSessionTimeoutInSec; }
    qint32 mobileSessionTimeoutInSec() const { return m_mobileSessionTimeoutInSec; }
    const QString &testDataDirPath() const { return m_testDataDirPath; }
    const QString &webRootDirPath() const { return m_webRootDirPath; }
    // Empty when no log files are to be written.
    const QString &logDirPath() const { return m_logDirPath; }

private:
    HostPort m_listenHostPort;
    QString m_storageDirPath = QStringLiteral("./storage");
    bool m_isCreateAdminRequested = false;
    bool m_isChangePasswordRequested = false;
    QString m_userName;
    bool m_hasPassword = false;
    QString m_password;
    HostPort m_controlServerHostPort;
    bool m_isCloudModeEnabled = false;
    qint32 m_idleTimeoutInSec = 0;
    qint32 m_webApiSessionTimeoutInSec = kDefaultWebApiSessionTimeoutInSec;
    qint32 m_mobileSessionTimeoutInSec = kDefaultMobileSessionTimeoutInSec;
    QString m_testDataDirPath;
    QString m_webRootDirPath;
    QString m_logDirPath;
};

} // namespace quorix_server_app_impl

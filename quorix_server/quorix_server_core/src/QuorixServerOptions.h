#pragma once

#include <QString>

#include "prime/HostPort.h"

// The server's settings from the command line, copied into every part of
// the core that needs them.
class QuorixServerOptions
{
public:
    QuorixServerOptions();
    QuorixServerOptions(const HostPort &listenHostPort, bool isCloudModeEnabled,
                        const QString &attachmentsDirPath, qint32 webApiSessionTimeoutInSec,
                        qint32 mobileSessionTimeoutInSec);

    const HostPort &listenHostPort() const { return m_listenHostPort; }
    bool isCloudModeEnabled() const { return m_isCloudModeEnabled; }
    const QString &attachmentsDirPath() const { return m_attachmentsDirPath; }
    qint32 webApiSessionTimeoutInSec() const { return m_webApiSessionTimeoutInSec; }
    qint32 mobileSessionTimeoutInSec() const { return m_mobileSessionTimeoutInSec; }

private:
    HostPort m_listenHostPort;
    bool m_isCloudModeEnabled;
    QString m_attachmentsDirPath;
    qint32 m_webApiSessionTimeoutInSec;
    qint32 m_mobileSessionTimeoutInSec;
};

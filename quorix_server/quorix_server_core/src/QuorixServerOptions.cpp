#include "QuorixServerOptions.h"

QuorixServerOptions::QuorixServerOptions()
    : QuorixServerOptions(HostPort(), false, QString(), 1800, 604800)
{ }

QuorixServerOptions::QuorixServerOptions(const HostPort &listenHostPort, bool isCloudModeEnabled,
                                         const QString &attachmentsDirPath,
                                         qint32 webApiSessionTimeoutInSec,
                                         qint32 mobileSessionTimeoutInSec)
    : m_listenHostPort(listenHostPort)
    , m_isCloudModeEnabled(isCloudModeEnabled)
    , m_attachmentsDirPath(attachmentsDirPath)
    , m_webApiSessionTimeoutInSec(webApiSessionTimeoutInSec)
    , m_mobileSessionTimeoutInSec(mobileSessionTimeoutInSec)
{ }

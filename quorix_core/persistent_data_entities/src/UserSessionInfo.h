#pragma once

#include <QByteArray>
#include <QString>

#include "ClientType.h"

// The public description of a live session. The session is named by a hash
// of its id, never by the id itself.
class UserSessionInfo
{
public:
    UserSessionInfo();
    UserSessionInfo(const QByteArray &userSessionIdHash, qint64 userSessionCreatedUtcInMillis,
                    quint32 clientIpV4Address, ClientType clientType);

    bool isNull() const { return m_isNull; }
    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
    qint64 userSessionCreatedUtcInMillis() const { return m_userSessionCreatedUtcInMillis; }
    // Most significant byte first; 0 without an IPv4 peer.
    quint32 clientIpV4Address() const { return m_clientIpV4Address; }
    ClientType clientType() const { return m_clientType; }

    bool operator==(const UserSessionInfo &other) const = default;

    QString toString() const;

private:
    bool m_isNull;
    QByteArray m_userSessionIdHash;
    qint64 m_userSessionCreatedUtcInMillis;
    quint32 m_clientIpV4Address;
    ClientType m_clientType;
};

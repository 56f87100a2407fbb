#include "UserSessionInfo.h"

#include "prime/NumberUtil.h"
#include "prime/ToStringBuilder.h"

UserSessionInfo::UserSessionInfo()
    : m_isNull(true)
    , m_userSessionCreatedUtcInMillis(0)
    , m_clientIpV4Address(0)
    , m_clientType(ClientType::Unknown)
{ }

UserSessionInfo::UserSessionInfo(const QByteArray &userSessionIdHash,
                                 qint64 userSessionCreatedUtcInMillis, quint32 clientIpV4Address,
                                 ClientType clientType)
    : m_isNull(false)
    , m_userSessionIdHash(userSessionIdHash)
    , m_userSessionCreatedUtcInMillis(userSessionCreatedUtcInMillis)
    , m_clientIpV4Address(clientIpV4Address)
    , m_clientType(clientType)
{ }

QString UserSessionInfo::toString() const
{
    ToStringBuilder b(QStringLiteral("UserSessionInfo"));
    b.add(QStringLiteral("m_isNull"), m_isNull);
    b.add(QStringLiteral("m_userSessionIdHash"), QString::fromLatin1(m_userSessionIdHash.toHex()));
    b.add(QStringLiteral("m_userSessionCreatedUtcInMillis"), m_userSessionCreatedUtcInMillis);
    b.add(QStringLiteral("m_clientIpV4Address"), ipv4ToText(m_clientIpV4Address));
    b.add(QStringLiteral("m_clientType"), int(m_clientType.value()));
    return b.toString();
}

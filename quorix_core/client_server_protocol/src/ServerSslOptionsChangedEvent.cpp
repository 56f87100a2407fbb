#include "ServerSslOptionsChangedEvent.h"

#include "impl/MessageCodec.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

ServerSslOptionsChangedEvent::ServerSslOptionsChangedEvent()
    : NetworkMessage(kType, true)
{ }

ServerSslOptionsChangedEvent::ServerSslOptionsChangedEvent(const ServerSslOptions &serverSslOptions)
    : NetworkMessage(kType, false)
    , m_serverSslOptions(serverSslOptions)
{ }

QUORIX_MESSAGE_FROM_ARGS(ServerSslOptionsChangedEvent)
QUORIX_MESSAGE_TO_ARGS(ServerSslOptionsChangedEvent)

QString ServerSslOptionsChangedEvent::toString() const
{
    ToStringBuilder builder(QStringLiteral("ServerSslOptionsChangedEvent"));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("m_serverSslOptions.toString()"), m_serverSslOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol

#include "HandshakeResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

HandshakeResponse::HandshakeResponse()
    : Response(kType)
{ }

HandshakeResponse::HandshakeResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

HandshakeResponse::HandshakeResponse(qint32 requestId, const ResponseError &error,
                                     qint16 minProtocolVersionSupportedByServer,
                                     qint16 maxProtocolVersionSupportedByServer,
                                     const HostPort &redirectHostPort,
                                     const QByteArray &quorixServerId,
                                     const QVector<qint16> &networkMessageTypesSupportedByServer)
    : Response(kType, requestId, error)
    , m_minProtocolVersionSupportedByServer(minProtocolVersionSupportedByServer)
    , m_maxProtocolVersionSupportedByServer(maxProtocolVersionSupportedByServer)
    , m_redirectHostPort(redirectHostPort)
    , m_quorixServerId(quorixServerId)
    , m_networkMessageTypesSupportedByServer(networkMessageTypesSupportedByServer)
{ }

QUORIX_MESSAGE(HandshakeResponse)

} // namespace client_server_protocol

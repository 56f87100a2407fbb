#include "HandshakeRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

HandshakeRequest::HandshakeRequest()
    : Request(kType)
{ }

HandshakeRequest::HandshakeRequest(qint32 requestId, qint32 clientProtocolVersion,
                                   const HostPort &quorixServerHostPort)
    : Request(kType, requestId)
    , m_clientProtocolVersion(clientProtocolVersion)
    , m_quorixServerHostPort(quorixServerHostPort)
{ }

QUORIX_MESSAGE(HandshakeRequest)

} // namespace client_server_protocol

#include "impl/HandshakeRequestHandler.h"

#include <QVector>

#include "Engine.h"
#include "HandshakeResponse.h"
#include "NetworkMessageType.h"
#include "QuorixServer.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"

using client_server_protocol::HandshakeRequest;
using client_server_protocol::HandshakeResponse;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

namespace {

QVector<qint16> supportedMessageTypes()
{
    QVector<qint16> codes;
    const QList<NetworkMessageType> &types = NetworkMessageType::values();
    codes.reserve(types.size());
    for (const NetworkMessageType &type : types) {
        codes.append(type.toInt16());
    }
    return codes;
}

} // namespace

HandshakeRequestHandler::HandshakeRequestHandler(const HandshakeRequest &request)
    : m_request(request)
{ }

HandshakeRequestHandler::~HandshakeRequestHandler() = default;

Response *HandshakeRequestHandler::handle()
{
    const qint32 clientVersion = m_request.clientProtocolVersion();
    // Stored whatever its value: from now on the connection gets the events
    // meant for connections that completed the handshake.
    if (TcpConnection *tcpConnection = connection()) {
        tcpConnection->setClientProtocolVersion(clientVersion);
    }
    ResponseError error;
    if (clientVersion < kMinProtocolVersion || clientVersion > kMaxProtocolVersion) {
        error = ResponseError(QStringLiteral("Unsupported protocol version provided by client: %1; "
                                             "while server expects protocol version from %2 to %3")
                                  .arg(clientVersion)
                                  .arg(kMinProtocolVersion)
                                  .arg(kMaxProtocolVersion));
    }
    static const QVector<qint16> kSupportedMessageTypes = supportedMessageTypes();
    return new HandshakeResponse(
        m_request.requestId(), error, kMinProtocolVersion, kMaxProtocolVersion, HostPort(),
        server()->engine()->serverPropertyEngine()->quorixServerId(), kSupportedMessageTypes);
}

} // namespace network_message_processor_impl

/*
 * Answers a ping with the request's id, the client's own timestamp and the server's current time,
 * and records in the user's session the round-trip time the client reports for an earlier ping.
 * The response is built first and returned on every path, so a missing connection or session costs
 * only that measurement.
 */
#include "impl/PingRequestHandler.h"

#include <QDateTime>
#include <QDebug>

#include "NetworkMessage.h"
#include "PingResponse.h"
#include "QuorixServer.h"
#include "TcpConnection.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::PingRequest;
using client_server_protocol::PingResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

PingRequestHandler::PingRequestHandler(const PingRequest &request)
    : m_request(request)
{ }

PingRequestHandler::~PingRequestHandler() = default;

Response *PingRequestHandler::handle()
{
    auto *response = new PingResponse(m_request.requestId(), m_request.clientTimestampUtcInMillis(),
                                      QDateTime::currentMSecsSinceEpoch());
    TcpConnection *tcpConnection = connection();
    // The pointer is tested before the id is read. A connection with an empty session id has no
    // session to record in, which is not logged as an error.
    if (!tcpConnection || tcpConnection->userSessionId().isEmpty()) {
        return response;
    }
    const QByteArray userSessionId = tcpConnection->userSessionId();
    if (UserSession *session
        = server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId)) {
        session->roundTripTimeList().append(m_request.previousRoundTripTimeInMillis());
    } else {
        // The id lets whoever reads it take the session over: only its hash
        // goes to the log.
        qCritical() << "UserSession not found by userSessionIdHash="
                    << NetworkMessage::userSessionIdHash(userSessionId).toHex();
    }
    return response;
}

} // namespace network_message_processor_impl

/*
 * Looks up the session whose id the client sent and ties the handler's connection to it, so that a
 * client can use more than one connection per session. The answer is success or a single error,
 * which covers an empty id, an unknown id and a connection already bound elsewhere. Without a
 * connection a live session still yields success, and nothing is bound.
 */
#include "impl/InitConnectionRequestHandler.h"

#include "InitConnectionResponse.h"
#include "QuorixServer.h"
#include "TcpConnection.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::InitConnectionRequest;
using client_server_protocol::InitConnectionResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

InitConnectionRequestHandler::InitConnectionRequestHandler(const InitConnectionRequest &request)
    : m_request(request)
{ }

InitConnectionRequestHandler::~InitConnectionRequestHandler() = default;

Response *InitConnectionRequestHandler::handle()
{
    const QByteArray &userSessionId = m_request.userSessionId();
    UserSession *session = userSessionId.isEmpty()
        ? nullptr
        : server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId);
    TcpConnection *tcpConnection = connection();
    if (session && tcpConnection) {
        const QByteArray boundUserSessionId = tcpConnection->userSessionId();
        // Just an unbound connection is written to. If the bound id equals the requested one,
        // neither branch runs, so a repeated request succeeds again.
        if (boundUserSessionId.isEmpty()) {
            tcpConnection->setUserSessionId(userSessionId);
        } else if (boundUserSessionId != userSessionId) {
            // A binding never changes: the connection stays with the session
            // it has, and the client is told it did not join this one.
            session = nullptr;
        }
    }
    return new InitConnectionResponse(m_request.requestId(),
                                      session ? InitConnectionResponse::Success
                                              : InitConnectionResponse::NoSuchUserSessionError);
}

} // namespace network_message_processor_impl

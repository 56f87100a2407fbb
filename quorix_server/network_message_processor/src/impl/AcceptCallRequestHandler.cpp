/*
 * Accepts a call in the name of the session that sent the request. The session is looked up by the
 * id that init stored, the call manager does the work, and its yes or no becomes the response.
 */
#include "impl/AcceptCallRequestHandler.h"

#include "CallManager.h"
#include "QuorixServer.h"
#include "UserSessionPool.h"

using client_server_protocol::AcceptCallRequest;
using client_server_protocol::AcceptCallResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

AcceptCallRequestHandler::AcceptCallRequestHandler(const AcceptCallRequest &request)
    : m_request(request)
{ }

AcceptCallRequestHandler::~AcceptCallRequestHandler() = default;

Response *AcceptCallRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    UserSession *session
        = quorixServer->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    // The session is tested first, so acceptCall never gets a null one. Its false return is what
    // the client sees as a lost caller.
    if (session && !quorixServer->callManager()->acceptCall(session, m_request.callId())) {
        return new AcceptCallResponse(
            m_request.requestId(),
            ResponseError(QStringLiteral("Network connection to the caller was lost")));
    }
    return new AcceptCallResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

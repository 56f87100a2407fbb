#include "impl/EndCallRequestHandler.h"

#include "CallManager.h"
#include "QuorixServer.h"
#include "UserSessionPool.h"

using client_server_protocol::EndCallRequest;
using client_server_protocol::EndCallResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

EndCallRequestHandler::EndCallRequestHandler(const EndCallRequest &request)
    : m_request(request)
{ }

EndCallRequestHandler::~EndCallRequestHandler() = default;

Response *EndCallRequestHandler::handle()
{
    QuorixServer *quorixServer = server();
    if (UserSession *session
        = quorixServer->userSessionPool()->findUserSessionByUserSessionId(userSessionId())) {
        quorixServer->callManager()->endCall(session, m_request.callId());
    }
    return new EndCallResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

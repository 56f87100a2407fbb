#include "impl/SetIdleStateRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetIdleStateRequest;
using client_server_protocol::SetIdleStateResponse;

namespace network_message_processor_impl {

SetIdleStateRequestHandler::SetIdleStateRequestHandler(const SetIdleStateRequest &request)
    : m_request(request)
{ }

SetIdleStateRequestHandler::~SetIdleStateRequestHandler() = default;

Response *SetIdleStateRequestHandler::handle()
{
    UserSession *session
        = server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    if (session) {
        session->setIdleState(m_request.isIdleState());
    }
    return new SetIdleStateResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

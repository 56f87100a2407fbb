#include "impl/SetPresenceStatusRequestHandler.h"

#include "PresenceStatusManager.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPresenceStatusRequest;
using client_server_protocol::SetPresenceStatusResponse;

namespace network_message_processor_impl {

SetPresenceStatusRequestHandler::SetPresenceStatusRequestHandler(
    const SetPresenceStatusRequest &request)
    : m_request(request)
{ }

SetPresenceStatusRequestHandler::~SetPresenceStatusRequestHandler() = default;

Response *SetPresenceStatusRequestHandler::handle()
{
    UserSession *session
        = server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    if (session) {
        server()->presenceStatusManager()->setPresenceStatus(session->userId(),
                                                             m_request.presenceStatus());
    }
    return new SetPresenceStatusResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

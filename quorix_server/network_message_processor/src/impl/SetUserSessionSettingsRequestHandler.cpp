#include "impl/SetUserSessionSettingsRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserSessionSettingsRequest;
using client_server_protocol::SetUserSessionSettingsResponse;

namespace network_message_processor_impl {

SetUserSessionSettingsRequestHandler::SetUserSessionSettingsRequestHandler(
    const SetUserSessionSettingsRequest &request)
    : m_request(request)
{ }

SetUserSessionSettingsRequestHandler::~SetUserSessionSettingsRequestHandler() = default;

Response *SetUserSessionSettingsRequestHandler::handle()
{
    UserSession *session
        = server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    if (session) {
        session->setUserSessionSettings(m_request.userSessionSettings());
    }
    return new SetUserSessionSettingsResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

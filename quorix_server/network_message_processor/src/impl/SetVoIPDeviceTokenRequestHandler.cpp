#include "impl/SetVoIPDeviceTokenRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetVoIPDeviceTokenRequest;
using client_server_protocol::SetVoIPDeviceTokenResponse;

namespace network_message_processor_impl {

SetVoIPDeviceTokenRequestHandler::SetVoIPDeviceTokenRequestHandler(
    const SetVoIPDeviceTokenRequest &request)
    : m_request(request)
{ }

SetVoIPDeviceTokenRequestHandler::~SetVoIPDeviceTokenRequestHandler() = default;

Response *SetVoIPDeviceTokenRequestHandler::handle()
{
    UserSession *session
        = server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    if (session) {
        session->setVoIpDeviceToken(m_request.voIPDeviceToken());
    }
    return new SetVoIPDeviceTokenResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

#include "impl/LogoutRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::LogoutRequest;
using client_server_protocol::LogoutResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

LogoutRequestHandler::LogoutRequestHandler(const LogoutRequest &request)
    : m_request(request)
{ }

LogoutRequestHandler::~LogoutRequestHandler() = default;

Response *LogoutRequestHandler::handle()
{
    UserSession *session
        = server()->userSessionPool()->findUserSessionByUserSessionId(userSessionId());
    if (session) {
        session->deleteLater();
    }
    return new LogoutResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

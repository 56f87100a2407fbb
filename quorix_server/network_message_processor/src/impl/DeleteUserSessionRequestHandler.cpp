#include "impl/DeleteUserSessionRequestHandler.h"

#include "Engine.h"
#include "Permission.h"
#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::DeleteUserSessionRequest;
using client_server_protocol::DeleteUserSessionResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

DeleteUserSessionRequestHandler::DeleteUserSessionRequestHandler(
    const DeleteUserSessionRequest &request)
    : m_request(request)
{ }

DeleteUserSessionRequestHandler::~DeleteUserSessionRequestHandler() = default;

Response *DeleteUserSessionRequestHandler::handle()
{
    const User requester = server()->engine()->userEngine()->findUserByUserId(userId());
    UserSession *session = server()->userSessionPool()->findUserSessionByUserSessionIdHash(
        m_request.userSessionIdHash());
    if (!session) {
        return new DeleteUserSessionResponse(m_request.requestId(), ResponseError());
    }
    if (session->userId() != userId() && !(!requester.isNull() && requester.isAdmin())) {
        return new DeleteUserSessionResponse(m_request.requestId(),
                                             ResponseError(Permission::denied().toString()));
    }
    // Deleted from the event loop: the request may arrive on this very
    // session, whose end closes the connection the answer still goes out on.
    session->deleteLater();
    return new DeleteUserSessionResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

/*
 * Collects a description of each session that the session pool finds for the requested user and
 * returns them in one list.
 */
#include "impl/UserSessionInfosRequestHandler.h"

#include "QuorixServer.h"
#include "ResponseError.h"
#include "UserSession.h"
#include "UserSessionInfosResponse.h"
#include "UserSessionPool.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::UserSessionInfosRequest;
using client_server_protocol::UserSessionInfosResponse;

namespace network_message_processor_impl {

UserSessionInfosRequestHandler::UserSessionInfosRequestHandler(
    const UserSessionInfosRequest &request)
    : m_request(request)
{ }

UserSessionInfosRequestHandler::~UserSessionInfosRequestHandler() = default;

Response *UserSessionInfosRequestHandler::handle()
{
    UserSessionInfoList infos;
    // The user id comes from the request, so it need not be the requester's own.
    const QList<UserSession *> sessions
        = server()->userSessionPool()->findUserSessionsByUserId(m_request.userId());
    for (const UserSession *session : sessions) {
        infos.append(session->toUserSessionInfo());
    }
    // With no session found the loop adds nothing, and the reply is an empty list with a default
    // ResponseError, not a failure.
    return new UserSessionInfosResponse(m_request.requestId(), ResponseError(), m_request.userId(),
                                        infos);
}

} // namespace network_message_processor_impl

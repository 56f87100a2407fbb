/*
 * Loads the requested users and passes them through userListForClient before they go into the
 * reply.
 */
#include "impl/UsersByUserIdsRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "UserEngine.h"
#include "UsersByUserIdsResponse.h"
#include "impl/UserListForClient.h"

using client_server_protocol::Response;
using client_server_protocol::UsersByUserIdsRequest;
using client_server_protocol::UsersByUserIdsResponse;

namespace network_message_processor_impl {

UsersByUserIdsRequestHandler::UsersByUserIdsRequestHandler(const UsersByUserIdsRequest &request)
    : m_request(request)
{ }

UsersByUserIdsRequestHandler::~UsersByUserIdsRequestHandler() = default;

Response *UsersByUserIdsRequestHandler::handle()
{
    Engine *engine = server()->engine();
    const UserList users = engine->userEngine()->selectUsersByUserIds(m_request.userIds());
    // The unfiltered list must not be sent directly, since the filter is what removes the password
    // hashes. userId() is the requester here, whose permission decides about personal details.
    return new UsersByUserIdsResponse(m_request.requestId(),
                                      userListForClient(users, userId(), engine));
}

} // namespace network_message_processor_impl

#include "impl/SearchUserRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "SearchUserResponse.h"
#include "UserEngine.h"
#include "impl/UserListForClient.h"

using client_server_protocol::Response;
using client_server_protocol::SearchUserRequest;
using client_server_protocol::SearchUserResponse;

namespace network_message_processor_impl {

namespace {

constexpr int kMaxFoundUsers = 5;

} // namespace

SearchUserRequestHandler::SearchUserRequestHandler(const SearchUserRequest &request)
    : m_request(request)
{ }

SearchUserRequestHandler::~SearchUserRequestHandler() = default;

Response *SearchUserRequestHandler::handle()
{
    Engine *engine = server()->engine();
    const UserList found = engine->userEngine()->selectAllUsers().searchUsers(
        m_request.searchPhrase(), kMaxFoundUsers);
    return new SearchUserResponse(m_request.requestId(),
                                  userListForClient(found, userId(), engine));
}

} // namespace network_message_processor_impl

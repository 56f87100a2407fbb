/*
 * Builds the answer to a user search; an empty list is accepted and is the natural form of
 * "nothing found".
 */
#include "SearchUserResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SearchUserResponse::SearchUserResponse()
    : Response(kType)
{ }

SearchUserResponse::SearchUserResponse(qint32 requestId, const UserList &foundUsers)
    : Response(kType, requestId, ResponseError())
    , m_foundUsers(foundUsers)
{ }

QUORIX_MESSAGE(SearchUserResponse)

} // namespace client_server_protocol

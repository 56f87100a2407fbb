#include "UsersByUserIdsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UsersByUserIdsResponse::UsersByUserIdsResponse()
    : Response(kType)
{ }

UsersByUserIdsResponse::UsersByUserIdsResponse(qint32 requestId, const UserList &users)
    : Response(kType, requestId, ResponseError())
    , m_users(users)
{ }

QUORIX_MESSAGE(UsersByUserIdsResponse)

} // namespace client_server_protocol

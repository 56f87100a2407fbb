#include "UserSessionInfosResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSessionInfosResponse::UserSessionInfosResponse()
    : Response(kType)
{ }

UserSessionInfosResponse::UserSessionInfosResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

UserSessionInfosResponse::UserSessionInfosResponse(qint32 requestId, const ResponseError &error,
                                                   qint64 userId,
                                                   const UserSessionInfoList &userSessionInfos)
    : Response(kType, requestId, error)
    , m_userId(userId)
    , m_userSessionInfos(userSessionInfos)
{ }

QUORIX_MESSAGE(UserSessionInfosResponse)

} // namespace client_server_protocol

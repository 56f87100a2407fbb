#include "SetUserProfileFieldsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserProfileFieldsRequest::SetUserProfileFieldsRequest()
    : Request(kType)
{ }

SetUserProfileFieldsRequest::SetUserProfileFieldsRequest(qint32 requestId, qint64 userId,
                                                         const UserProperties &userProfileFields)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_userProfileFields(userProfileFields)
{ }

QUORIX_MESSAGE(SetUserProfileFieldsRequest)

SetUserProfileFieldsResponse::SetUserProfileFieldsResponse()
    : Response(kType)
{ }

SetUserProfileFieldsResponse::SetUserProfileFieldsResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetUserProfileFieldsResponse)

} // namespace client_server_protocol

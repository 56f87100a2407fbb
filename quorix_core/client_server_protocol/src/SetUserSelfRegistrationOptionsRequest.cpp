#include "SetUserSelfRegistrationOptionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserSelfRegistrationOptionsRequest::SetUserSelfRegistrationOptionsRequest()
    : Request(kType)
{ }

SetUserSelfRegistrationOptionsRequest::SetUserSelfRegistrationOptionsRequest(
    qint32 requestId, const UserSelfRegistrationOptions &userSelfRegistrationOptions)
    : Request(kType, requestId)
    , m_userSelfRegistrationOptions(userSelfRegistrationOptions)
{ }

QUORIX_MESSAGE(SetUserSelfRegistrationOptionsRequest)

SetUserSelfRegistrationOptionsResponse::SetUserSelfRegistrationOptionsResponse()
    : Response(kType)
{ }

SetUserSelfRegistrationOptionsResponse::SetUserSelfRegistrationOptionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetUserSelfRegistrationOptionsResponse)

} // namespace client_server_protocol

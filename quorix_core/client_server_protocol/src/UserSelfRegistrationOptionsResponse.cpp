#include "UserSelfRegistrationOptionsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSelfRegistrationOptionsResponse::UserSelfRegistrationOptionsResponse()
    : Response(kType)
{ }

UserSelfRegistrationOptionsResponse::UserSelfRegistrationOptionsResponse(
    qint32 requestId, const ResponseError &error,
    const UserSelfRegistrationOptions &userSelfRegistrationOptions)
    : Response(kType, requestId, error)
    , m_userSelfRegistrationOptions(userSelfRegistrationOptions)
{ }

QUORIX_MESSAGE(UserSelfRegistrationOptionsResponse)

} // namespace client_server_protocol

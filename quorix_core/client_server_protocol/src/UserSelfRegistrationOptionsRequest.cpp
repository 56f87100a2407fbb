#include "UserSelfRegistrationOptionsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSelfRegistrationOptionsRequest::UserSelfRegistrationOptionsRequest()
    : Request(kType)
{ }

UserSelfRegistrationOptionsRequest::UserSelfRegistrationOptionsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(UserSelfRegistrationOptionsRequest)

} // namespace client_server_protocol

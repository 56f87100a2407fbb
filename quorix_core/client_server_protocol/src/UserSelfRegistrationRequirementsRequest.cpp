#include "UserSelfRegistrationRequirementsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSelfRegistrationRequirementsRequest::UserSelfRegistrationRequirementsRequest()
    : Request(kType)
{ }

UserSelfRegistrationRequirementsRequest::UserSelfRegistrationRequirementsRequest(qint32 requestId)
    : Request(kType, requestId)
{ }

QUORIX_MESSAGE(UserSelfRegistrationRequirementsRequest)

UserSelfRegistrationRequirementsResponse::UserSelfRegistrationRequirementsResponse()
    : Response(kType)
{ }

UserSelfRegistrationRequirementsResponse::UserSelfRegistrationRequirementsResponse(
    qint32 requestId, bool isUserSelfRegistrationEnabled, bool isEmailVerificationRequired)
    : Response(kType, requestId, ResponseError())
    , m_isUserSelfRegistrationEnabled(isUserSelfRegistrationEnabled)
    , m_isEmailVerificationRequired(isEmailVerificationRequired)
{ }

QUORIX_MESSAGE(UserSelfRegistrationRequirementsResponse)

} // namespace client_server_protocol

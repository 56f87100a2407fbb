#include "UserSelfRegistrationRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

UserSelfRegistrationRequest::UserSelfRegistrationRequest()
    : Request(kType)
{ }

UserSelfRegistrationRequest::UserSelfRegistrationRequest(qint32 requestId, const QString &userName,
                                                         const QString &password,
                                                         const QString &emailAddress,
                                                         const QString &verificationCode)
    : Request(kType, requestId)
    , m_userName(userName)
    , m_password(password)
    , m_emailAddress(emailAddress)
    , m_verificationCode(verificationCode)
{ }

QUORIX_MESSAGE(UserSelfRegistrationRequest)

UserSelfRegistrationResponse::UserSelfRegistrationResponse()
    : Response(kType)
{ }

UserSelfRegistrationResponse::UserSelfRegistrationResponse(
    qint32 requestId, UserSelfRegistrationError userSelfRegistrationError)
    : Response(kType, requestId, ResponseError())
    , m_userSelfRegistrationError(userSelfRegistrationError)
{ }

QUORIX_MESSAGE(UserSelfRegistrationResponse)

} // namespace client_server_protocol

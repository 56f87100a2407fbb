#include "CheckEmailAddressVerificationCodeRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CheckEmailAddressVerificationCodeRequest::CheckEmailAddressVerificationCodeRequest()
    : Request(kType)
{ }

CheckEmailAddressVerificationCodeRequest::CheckEmailAddressVerificationCodeRequest(
    qint32 requestId, const QString &userName, const QString &emailAddress,
    const QString &verificationCode)
    : Request(kType, requestId)
    , m_userName(userName)
    , m_emailAddress(emailAddress)
    , m_verificationCode(verificationCode)
{ }

QUORIX_MESSAGE(CheckEmailAddressVerificationCodeRequest)

CheckEmailAddressVerificationCodeResponse::CheckEmailAddressVerificationCodeResponse()
    : Response(kType)
{ }

CheckEmailAddressVerificationCodeResponse::CheckEmailAddressVerificationCodeResponse(
    qint32 requestId, bool isVerificationCodeValid)
    : Response(kType, requestId, ResponseError())
    , m_isVerificationCodeValid(isVerificationCodeValid)
{ }

QUORIX_MESSAGE(CheckEmailAddressVerificationCodeResponse)

} // namespace client_server_protocol

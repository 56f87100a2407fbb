/*
 * Builds both halves of the exchange about an emailed verification code, the request and its
 * response; the message macro is needed once for each class.
 */
#include "SendEmailAddressVerificationCodeRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SendEmailAddressVerificationCodeRequest::SendEmailAddressVerificationCodeRequest()
    : Request(kType)
{ }

// User name and address are both QString, so swapped arguments compile; the name comes first.
SendEmailAddressVerificationCodeRequest::SendEmailAddressVerificationCodeRequest(
    qint32 requestId, const QString &userName, const QString &emailAddress)
    : Request(kType, requestId)
    , m_userName(userName)
    , m_emailAddress(emailAddress)
{ }

QUORIX_MESSAGE(SendEmailAddressVerificationCodeRequest)

SendEmailAddressVerificationCodeResponse::SendEmailAddressVerificationCodeResponse()
    : Response(kType)
{ }

// The base error stays NoError even if the mail failed. The outcome is in
// sendEmailAddressVerificationCodeError, and the caller supplies the details in errorString.
SendEmailAddressVerificationCodeResponse::SendEmailAddressVerificationCodeResponse(
    qint32 requestId, SendEmailAddressVerificationCodeError sendEmailAddressVerificationCodeError,
    const QString &errorString)
    : Response(kType, requestId, ResponseError())
    , m_sendEmailAddressVerificationCodeError(sendEmailAddressVerificationCodeError)
    , m_errorString(errorString)
{ }

QUORIX_MESSAGE(SendEmailAddressVerificationCodeResponse)

} // namespace client_server_protocol

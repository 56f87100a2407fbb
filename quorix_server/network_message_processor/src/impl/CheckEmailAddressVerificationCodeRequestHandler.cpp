#include "impl/CheckEmailAddressVerificationCodeRequestHandler.h"

#include "QuorixServer.h"
#include "impl/EmailAddressVerificationDataPool.h"

using client_server_protocol::CheckEmailAddressVerificationCodeRequest;
using client_server_protocol::CheckEmailAddressVerificationCodeResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

CheckEmailAddressVerificationCodeRequestHandler::CheckEmailAddressVerificationCodeRequestHandler(
    const CheckEmailAddressVerificationCodeRequest &request)
    : m_request(request)
{ }

CheckEmailAddressVerificationCodeRequestHandler::~CheckEmailAddressVerificationCodeRequestHandler()
    = default;

Response *CheckEmailAddressVerificationCodeRequestHandler::handle()
{
    const EmailAddressVerificationData data
        = EmailAddressVerificationDataPool::instance(server())->findByUserName(
            m_request.userName());
    return new CheckEmailAddressVerificationCodeResponse(
        m_request.requestId(),
        data.matches(m_request.userName(), m_request.emailAddress(), m_request.verificationCode()));
}

} // namespace network_message_processor_impl

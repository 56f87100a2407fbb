#pragma once

#include "RequestHandler.h"
#include "SendEmailAddressVerificationCodeRequest.h"
#include "SmtpClientError.h"

namespace network_message_processor_impl {

// Mails a new verification code to the address a visitor gave and answers
// once the mail has gone, has failed, or the time is up.
class SendEmailAddressVerificationCodeRequestHandler : public RequestHandler
{
public:
    explicit SendEmailAddressVerificationCodeRequestHandler(
        const client_server_protocol::SendEmailAddressVerificationCodeRequest &request);
    ~SendEmailAddressVerificationCodeRequestHandler() override;

    void start() override;

private:
    void answer(client_server_protocol::SendEmailAddressVerificationCodeError error,
                const QString &errorString);
    void onMailMessageSendingFinished(const QString &mailTag, SmtpClientError error);

    bool m_isAnswered = false;
    client_server_protocol::SendEmailAddressVerificationCodeRequest m_request;
};

} // namespace network_message_processor_impl

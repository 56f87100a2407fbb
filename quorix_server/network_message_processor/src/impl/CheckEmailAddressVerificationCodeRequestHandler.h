#pragma once

#include "CheckEmailAddressVerificationCodeRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Tells a visitor whether the code it was mailed is still good for that
// user name and address; the code stays usable.
class CheckEmailAddressVerificationCodeRequestHandler : public RequestHandler
{
public:
    explicit CheckEmailAddressVerificationCodeRequestHandler(
        const client_server_protocol::CheckEmailAddressVerificationCodeRequest &request);
    ~CheckEmailAddressVerificationCodeRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::CheckEmailAddressVerificationCodeRequest m_request;
};

} // namespace network_message_processor_impl

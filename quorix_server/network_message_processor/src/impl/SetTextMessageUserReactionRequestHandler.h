#pragma once

#include "RequestHandler.h"
#include "SetTextMessageUserReactionRequest.h"

namespace network_message_processor_impl {

// Sets, moves or takes back the user's reaction to a message.
class SetTextMessageUserReactionRequestHandler : public RequestHandler
{
public:
    explicit SetTextMessageUserReactionRequestHandler(
        const client_server_protocol::SetTextMessageUserReactionRequest &request);
    ~SetTextMessageUserReactionRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetTextMessageUserReactionRequest m_request;
};

} // namespace network_message_processor_impl

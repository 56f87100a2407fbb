#pragma once

#include "LatestTextMessagesInRoomRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// A room's newest messages above an id with their attachments; answered
// before start returns.
class LatestTextMessagesInRoomRequestHandler : public RequestHandler
{
public:
    explicit LatestTextMessagesInRoomRequestHandler(
        const client_server_protocol::LatestTextMessagesInRoomRequest &request);
    ~LatestTextMessagesInRoomRequestHandler() override;

    void start() override;

private:
    client_server_protocol::LatestTextMessagesInRoomRequest m_request;
};

} // namespace network_message_processor_impl

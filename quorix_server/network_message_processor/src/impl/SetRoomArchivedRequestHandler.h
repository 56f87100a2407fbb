#pragma once

#include "RequestHandler.h"
#include "SetRoomArchivedRequest.h"

namespace network_message_processor_impl {

// Archives a room, or takes it back, for the sender alone.
class SetRoomArchivedRequestHandler : public RequestHandler
{
public:
    explicit SetRoomArchivedRequestHandler(
        const client_server_protocol::SetRoomArchivedRequest &request);
    ~SetRoomArchivedRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetRoomArchivedRequest m_request;
};

} // namespace network_message_processor_impl

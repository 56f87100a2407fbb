#pragma once

#include "RequestHandler.h"
#include "SetRoomNotificationsMutedRequest.h"

namespace network_message_processor_impl {

// Mutes a room's notifications, or unmutes them, for the sender alone.
class SetRoomNotificationsMutedRequestHandler : public RequestHandler
{
public:
    explicit SetRoomNotificationsMutedRequestHandler(
        const client_server_protocol::SetRoomNotificationsMutedRequest &request);
    ~SetRoomNotificationsMutedRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetRoomNotificationsMutedRequest m_request;
};

} // namespace network_message_processor_impl

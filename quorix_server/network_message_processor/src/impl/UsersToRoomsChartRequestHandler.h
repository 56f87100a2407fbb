#pragma once

#include "RequestHandler.h"
#include "UsersToRoomsChartRequest.h"

namespace network_message_processor_impl {

// The requester's users-to-rooms chart, gathered here and checksummed on
// the global pool; answered later, with the null chart when the client's
// copy is current.
class UsersToRoomsChartRequestHandler : public RequestHandler
{
public:
    explicit UsersToRoomsChartRequestHandler(
        const client_server_protocol::UsersToRoomsChartRequest &request);
    ~UsersToRoomsChartRequestHandler() override;

    void start() override;

private:
    client_server_protocol::UsersToRoomsChartRequest m_request;
};

} // namespace network_message_processor_impl

#pragma once

#include "RequestHandler.h"
#include "UserThumbnailsRequest.h"

namespace network_message_processor_impl {

// The small thumbnails of the requested users' pictures, one per user.
class UserThumbnailsRequestHandler : public RequestHandler
{
public:
    explicit UserThumbnailsRequestHandler(
        const client_server_protocol::UserThumbnailsRequest &request);
    ~UserThumbnailsRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::UserThumbnailsRequest m_request;
};

} // namespace network_message_processor_impl

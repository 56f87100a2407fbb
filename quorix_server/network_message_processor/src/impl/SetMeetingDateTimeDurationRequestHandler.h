#pragma once

#include "RequestHandler.h"
#include "SetMeetingDateTimeDurationRequest.h"

namespace network_message_processor_impl {

// Moves or resizes a meeting.
class SetMeetingDateTimeDurationRequestHandler : public RequestHandler
{
public:
    explicit SetMeetingDateTimeDurationRequestHandler(
        const client_server_protocol::SetMeetingDateTimeDurationRequest &request);
    ~SetMeetingDateTimeDurationRequestHandler() override;

    client_server_protocol::Response *handle() override;

private:
    client_server_protocol::SetMeetingDateTimeDurationRequest m_request;
};

} // namespace network_message_processor_impl

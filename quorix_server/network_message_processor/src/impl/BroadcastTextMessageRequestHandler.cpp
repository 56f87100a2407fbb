#include "impl/BroadcastTextMessageRequestHandler.h"

using client_server_protocol::BroadcastTextMessageRequest;
using client_server_protocol::BroadcastTextMessageResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

BroadcastTextMessageRequestHandler::BroadcastTextMessageRequestHandler(
    const BroadcastTextMessageRequest &request)
    : m_request(request)
{ }

BroadcastTextMessageRequestHandler::~BroadcastTextMessageRequestHandler() = default;

Response *BroadcastTextMessageRequestHandler::handle()
{
    // Clients that offer broadcasts get their answer; sending one to the
    // recipients is not part of this server.
    return new BroadcastTextMessageResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

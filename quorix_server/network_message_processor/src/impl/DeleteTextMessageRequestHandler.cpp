#include "impl/DeleteTextMessageRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "TextMessageEngine.h"

using client_server_protocol::DeleteTextMessageRequest;
using client_server_protocol::DeleteTextMessageResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

DeleteTextMessageRequestHandler::DeleteTextMessageRequestHandler(
    const DeleteTextMessageRequest &request)
    : m_request(request)
{ }

DeleteTextMessageRequestHandler::~DeleteTextMessageRequestHandler() = default;

Response *DeleteTextMessageRequestHandler::handle()
{
    // A message that is already gone is what the client wanted.
    server()->engine()->textMessageEngine()->deleteTextMessage(m_request.textMessageId());
    return new DeleteTextMessageResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

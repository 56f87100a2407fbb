#include "impl/SetTextMessagePriorityRequestHandler.h"

#include "QuorixServer.h"
#include "TextMessage.h"
#include "impl/TextMessageChange.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetTextMessagePriorityRequest;
using client_server_protocol::SetTextMessagePriorityResponse;

namespace network_message_processor_impl {

SetTextMessagePriorityRequestHandler::SetTextMessagePriorityRequestHandler(
    const SetTextMessagePriorityRequest &request)
    : m_request(request)
{ }

SetTextMessagePriorityRequestHandler::~SetTextMessagePriorityRequestHandler() = default;

Response *SetTextMessagePriorityRequestHandler::handle()
{
    const qint64 textMessageId = m_request.textMessageId();
    const bool found = changeTextMessage(
        server()->engine(), userId(), textMessageId, [this](TextMessage &textMessage) {
            textMessage.properties().setPriority(m_request.textMessagePriority());
        });
    return new SetTextMessagePriorityResponse(
        m_request.requestId(),
        found ? ResponseError()
              : ResponseError(textMessageNotFoundWithoutFullStopText(textMessageId)));
}

} // namespace network_message_processor_impl

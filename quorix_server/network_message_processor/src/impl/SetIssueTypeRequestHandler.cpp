#include "impl/SetIssueTypeRequestHandler.h"

#include "QuorixServer.h"
#include "TextMessage.h"
#include "impl/TextMessageChange.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetIssueTypeRequest;
using client_server_protocol::SetIssueTypeResponse;

namespace network_message_processor_impl {

SetIssueTypeRequestHandler::SetIssueTypeRequestHandler(const SetIssueTypeRequest &request)
    : m_request(request)
{ }

SetIssueTypeRequestHandler::~SetIssueTypeRequestHandler() = default;

Response *SetIssueTypeRequestHandler::handle()
{
    const qint64 textMessageId = m_request.textMessageId();
    const bool found = changeTextMessage(
        server()->engine(), userId(), textMessageId, [this](TextMessage &textMessage) {
            textMessage.properties().setIssueType(m_request.issueType());
        });
    return new SetIssueTypeResponse(
        m_request.requestId(),
        found ? ResponseError()
              : ResponseError(textMessageNotFoundWithoutFullStopText(textMessageId)));
}

} // namespace network_message_processor_impl

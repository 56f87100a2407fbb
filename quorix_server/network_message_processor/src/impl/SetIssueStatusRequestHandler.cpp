#include "impl/SetIssueStatusRequestHandler.h"

#include "QuorixServer.h"
#include "TextMessage.h"
#include "impl/TextMessageChange.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetIssueStatusRequest;
using client_server_protocol::SetIssueStatusResponse;

namespace network_message_processor_impl {

SetIssueStatusRequestHandler::SetIssueStatusRequestHandler(const SetIssueStatusRequest &request)
    : m_request(request)
{ }

SetIssueStatusRequestHandler::~SetIssueStatusRequestHandler() = default;

Response *SetIssueStatusRequestHandler::handle()
{
    const qint64 textMessageId = m_request.textMessageId();
    const bool found = changeTextMessage(
        server()->engine(), userId(), textMessageId, [this](TextMessage &textMessage) {
            textMessage.properties().setIssueStatus(m_request.issueStatus());
        });
    return new SetIssueStatusResponse(
        m_request.requestId(),
        found ? ResponseError()
              : ResponseError(textMessageNotFoundWithoutFullStopText(textMessageId)));
}

} // namespace network_message_processor_impl

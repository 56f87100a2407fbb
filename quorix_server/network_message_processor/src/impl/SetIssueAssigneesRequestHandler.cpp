#include "impl/SetIssueAssigneesRequestHandler.h"

#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "TextMessage.h"
#include "impl/TextMessageChange.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetIssueAssigneesRequest;
using client_server_protocol::SetIssueAssigneesResponse;

namespace network_message_processor_impl {

SetIssueAssigneesRequestHandler::SetIssueAssigneesRequestHandler(
    const SetIssueAssigneesRequest &request)
    : m_request(request)
{ }

SetIssueAssigneesRequestHandler::~SetIssueAssigneesRequestHandler() = default;

Response *SetIssueAssigneesRequestHandler::handle()
{
    const qint64 textMessageId = m_request.textMessageId();
    const bool found = changeTextMessage(
        server()->engine(), userId(), textMessageId, [this](TextMessage &textMessage) {
            textMessage.properties().setIssueAssignees(m_request.issueAssigneesUserIds());
        });
    return new SetIssueAssigneesResponse(
        m_request.requestId(),
        found ? ResponseError() : ResponseError(textMessageNotFoundText(textMessageId)));
}

} // namespace network_message_processor_impl

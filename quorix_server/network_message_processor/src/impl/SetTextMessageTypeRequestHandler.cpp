#include "impl/SetTextMessageTypeRequestHandler.h"

#include <QDateTime>

#include "DateTimeDuration.h"
#include "QuorixServer.h"
#include "TextMessage.h"
#include "impl/TextMessageChange.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetTextMessageTypeRequest;
using client_server_protocol::SetTextMessageTypeResponse;

namespace network_message_processor_impl {

namespace {

constexpr qint64 kNewMeetingDurationMillis = 30 * 60 * 1000;

} // namespace

SetTextMessageTypeRequestHandler::SetTextMessageTypeRequestHandler(
    const SetTextMessageTypeRequest &request)
    : m_request(request)
{ }

SetTextMessageTypeRequestHandler::~SetTextMessageTypeRequestHandler() = default;

Response *SetTextMessageTypeRequestHandler::handle()
{
    const qint64 textMessageId = m_request.textMessageId();
    const TextMessageType textMessageType = m_request.textMessageType();
    const bool found = changeTextMessage(
        server()->engine(), userId(), textMessageId, [&](TextMessage &textMessage) {
            textMessage.setTextMessageType(textMessageType);
            // A message that becomes an issue or a meeting starts out as the
            // requester's own: he is its assignee, or it begins now.
            TextMessageProperties &properties = textMessage.properties();
            if (textMessageType == TextMessageType::Issue) {
                properties.setIssueAssignees({userId()});
            } else if (textMessageType == TextMessageType::Meeting) {
                properties.setDateTimeDuration(DateTimeDuration(QDateTime::currentMSecsSinceEpoch(),
                                                                kNewMeetingDurationMillis));
            }
        });
    return new SetTextMessageTypeResponse(
        m_request.requestId(),
        found ? ResponseError()
              : ResponseError(textMessageNotFoundWithoutFullStopText(textMessageId)));
}

} // namespace network_message_processor_impl

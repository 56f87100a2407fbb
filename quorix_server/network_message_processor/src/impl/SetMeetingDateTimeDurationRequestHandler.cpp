#include "impl/SetMeetingDateTimeDurationRequestHandler.h"

#include "QuorixServer.h"
#include "TextMessage.h"
#include "impl/TextMessageChange.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetMeetingDateTimeDurationRequest;
using client_server_protocol::SetMeetingDateTimeDurationResponse;

namespace network_message_processor_impl {

SetMeetingDateTimeDurationRequestHandler::SetMeetingDateTimeDurationRequestHandler(
    const SetMeetingDateTimeDurationRequest &request)
    : m_request(request)
{ }

SetMeetingDateTimeDurationRequestHandler::~SetMeetingDateTimeDurationRequestHandler() = default;

Response *SetMeetingDateTimeDurationRequestHandler::handle()
{
    const qint64 textMessageId = m_request.textMessageId();
    const bool found = changeTextMessage(
        server()->engine(), userId(), textMessageId, [this](TextMessage &textMessage) {
            textMessage.properties().setDateTimeDuration(m_request.meetingDateTimeDuration());
        });
    return new SetMeetingDateTimeDurationResponse(
        m_request.requestId(),
        found ? ResponseError()
              : ResponseError(textMessageNotFoundWithoutFullStopText(textMessageId)));
}

} // namespace network_message_processor_impl

/*
 * Applies a client's edit to a stored message. Sizes are checked first, then changeTextMessage
 * finds the message, runs the lambda on its copy and stores the result. The response carries
 * either an error text or the id of the changed message.
 */
#include "impl/UpdateTextMessageRequestHandler.h"

#include <QDateTime>

#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "TextMessage.h"
#include "TextMessageProperties.h"
#include "UpdateTextMessageResponse.h"
#include "impl/TextLimits.h"
#include "impl/TextMessageChange.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::UpdateTextMessageRequest;
using client_server_protocol::UpdateTextMessageResponse;

namespace network_message_processor_impl {

UpdateTextMessageRequestHandler::UpdateTextMessageRequestHandler(
    const UpdateTextMessageRequest &request)
    : m_request(request)
{ }

UpdateTextMessageRequestHandler::~UpdateTextMessageRequestHandler() = default;

Response *UpdateTextMessageRequestHandler::handle()
{
    const qint64 textMessageId = m_request.textMessageId();
    // Both limits are inclusive: a text of 1,000,000 passes and one of 1,000,001 is refused. The
    // check comes before the lookup, so an oversized edit of an unknown message is reported as too
    // long, not as not found.
    if (m_request.text().size() > kMaxTextMessageLength
        || m_request.properties().size() > kMaxTextMessagePropertiesBytes) {
        return new UpdateTextMessageResponse(m_request.requestId(),
                                             ResponseError(textMessageTooLongText()));
    }
    const bool found = changeTextMessage(
        server()->engine(), userId(), textMessageId, [this](TextMessage &textMessage) {
            textMessage.setTextMessageType(m_request.textMessageType());
            textMessage.setTextMarkupType(m_request.textMarkupType());
            textMessage.setText(m_request.text());
            // Only what the author edits comes from the client; read marks
            // and the other users' reactions are the server's.
            const TextMessageProperties edited
                = TextMessageProperties::fromByteArray(m_request.properties());
            // A reference into the message, so the edit happens in place and the fields not set
            // here survive.
            TextMessageProperties &properties = textMessage.properties();
            // The edit time is the server's; copyAuthoredProperties does not copy the one the
            // client sent.
            properties.setLastEditedUtcMillis(QDateTime::currentMSecsSinceEpoch());
            copyAuthoredProperties(edited, &properties);
        });
    // The lambda has not run in this case, and nothing was stored.
    if (!found) {
        return new UpdateTextMessageResponse(m_request.requestId(),
                                             ResponseError(textMessageNotFoundText(textMessageId)));
    }
    return new UpdateTextMessageResponse(m_request.requestId(), textMessageId);
}

} // namespace network_message_processor_impl

#include "impl/SetTextMessageUserReactionRequestHandler.h"

#include <QDateTime>

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetTextMessageUserReactionRequest;
using client_server_protocol::SetTextMessageUserReactionResponse;

namespace network_message_processor_impl {

SetTextMessageUserReactionRequestHandler::SetTextMessageUserReactionRequestHandler(
    const SetTextMessageUserReactionRequest &request)
    : m_request(request)
{ }

SetTextMessageUserReactionRequestHandler::~SetTextMessageUserReactionRequestHandler() = default;

Response *SetTextMessageUserReactionRequestHandler::handle()
{
    TextMessageEngine *textMessageEngine = server()->engine()->textMessageEngine();
    const qint64 textMessageId = m_request.textMessageId();
    TextMessage textMessage = textMessageEngine->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        return new SetTextMessageUserReactionResponse(
            m_request.requestId(), ResponseError(textMessageNotFoundText(textMessageId)));
    }
    textMessage.properties().textMessageUserReactions().setUserReaction(
        userId(), m_request.reactionUnicodeText());
    // A reaction is no change of the message itself: whoever has read it
    // still has.
    textMessage.setLastModifiedUtcMillis(QDateTime::currentMSecsSinceEpoch());
    textMessageEngine->updateTextMessage(textMessage);
    return new SetTextMessageUserReactionResponse(m_request.requestId(), ResponseError());
}

} // namespace network_message_processor_impl

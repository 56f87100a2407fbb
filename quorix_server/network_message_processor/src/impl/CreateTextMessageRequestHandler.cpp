#include "impl/CreateTextMessageRequestHandler.h"

#include "CreateTextMessageResponse.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "QuorixServer.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "impl/TextMessageChange.h"
#include "impl/TextLimits.h"

using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::CreateTextMessageResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

namespace {

const QString kCannotCreateText = QStringLiteral("Cannot create text message in database.");

} // namespace

CreateTextMessageRequestHandler::CreateTextMessageRequestHandler(
    const CreateTextMessageRequest &request)
    : m_request(request)
{ }

CreateTextMessageRequestHandler::~CreateTextMessageRequestHandler() = default;

Response *CreateTextMessageRequestHandler::handle()
{
    if (m_request.text().size() > kMaxTextMessageLength
        || m_request.properties().size() > kMaxTextMessagePropertiesBytes) {
        return new CreateTextMessageResponse(m_request.requestId(),
                                             ResponseError(textMessageTooLongText()));
    }
    Engine *engine = server()->engine();
    // A new message has no reactions, no edit and no read marks but the
    // author's, whatever the client wrote: a client could otherwise plant
    // reactions in other users' names.
    TextMessageProperties properties;
    copyAuthoredProperties(TextMessageProperties::fromByteArray(m_request.properties()),
                           &properties);
    const qint64 textMessageId = engine->textMessageEngine()->createNewTextMessage(
        userId(), m_request.roomId(), m_request.parentTextMessageId(), m_request.textMessageType(),
        m_request.textMarkupType(), m_request.text(), properties);
    if (textMessageId > 0) {
        return new CreateTextMessageResponse(m_request.requestId(), textMessageId);
    }
    // The engine has logged why it refused; the client learns that nothing
    // was stored instead of an id it would wait for in vain.
    if (engine->roomEngine()->findRoomByRoomId(m_request.roomId()).isNull()) {
        return new CreateTextMessageResponse(m_request.requestId(),
                                             ResponseError(roomNotFoundText(m_request.roomId())));
    }
    return new CreateTextMessageResponse(m_request.requestId(), ResponseError(kCannotCreateText));
}

} // namespace network_message_processor_impl

/*
 * Reads a slice of a room's messages and then the attachments that belong to them, and sends both
 * in one response. The request's lower id bound and limit go to the message engine as they came.
 * The work runs synchronously in start, which ends by handing the response to finalize.
 */
#include "impl/LatestTextMessagesInRoomRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "LatestTextMessagesInRoomResponse.h"
#include "QuorixServer.h"
#include "TextMessageEngine.h"

using client_server_protocol::LatestTextMessagesInRoomRequest;
using client_server_protocol::LatestTextMessagesInRoomResponse;

namespace network_message_processor_impl {

LatestTextMessagesInRoomRequestHandler::LatestTextMessagesInRoomRequestHandler(
    const LatestTextMessagesInRoomRequest &request)
    : m_request(request)
{ }

LatestTextMessagesInRoomRequestHandler::~LatestTextMessagesInRoomRequestHandler() = default;

void LatestTextMessagesInRoomRequestHandler::start()
{
    Engine *engine = server()->engine();
    const TextMessageList textMessages
        = engine->textMessageEngine()->selectLatestTextMessagesInRoom(
            m_request.roomId(), m_request.greaterThanTextMessageId(),
            m_request.maxTextMessagesLimit());
    AttachmentList attachments;
    // One attachment query runs per message, so the cost grows with the number of messages
    // selected. The results form one flat list in message order.
    for (const TextMessage &textMessage : textMessages) {
        attachments.append(engine->attachmentEngine()->selectAttachmentsByTextMessageId(
            textMessage.textMessageId()));
    }
    finalize(new LatestTextMessagesInRoomResponse(m_request.requestId(), m_request.roomId(),
                                                  textMessages, attachments));
}

} // namespace network_message_processor_impl

/*
 * Answers with the ids and modification times of one room's messages within the requested id
 * range. Membership is looked up first, and the text message engine is asked only when a relation
 * between the user and the room exists.
 */
#include "impl/TextMessageIdToLastModifiedRequestHandler.h"

#include "Engine.h"
#include "QuorixServer.h"
#include "TextMessageEngine.h"
#include "TextMessageIdToLastModifiedResponse.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::Response;
using client_server_protocol::TextMessageIdToLastModifiedRequest;
using client_server_protocol::TextMessageIdToLastModifiedResponse;

namespace network_message_processor_impl {

TextMessageIdToLastModifiedRequestHandler::TextMessageIdToLastModifiedRequestHandler(
    const TextMessageIdToLastModifiedRequest &request)
    : m_request(request)
{ }

TextMessageIdToLastModifiedRequestHandler::~TextMessageIdToLastModifiedRequestHandler() = default;

Response *TextMessageIdToLastModifiedRequestHandler::handle()
{
    Engine *engine = server()->engine();
    const qint64 roomId = m_request.roomId();
    // Stays empty for a non-member, who gets the same kind of response as a member whose range
    // holds no messages, not an error.
    EntityIdToLastModifiedMap map;
    // A room the user is not in looks empty: neither its message ids nor
    // their times may leave the server by this road.
    if (!engine->userToRoomRelationEngine()
             ->findUserToRoomRelationByUserIdAndRoomId(userId(), roomId)
             .isNull()) {
        map = engine->textMessageEngine()->textMessageIdToLastModifiedMapInRange(
            roomId, m_request.textMessageIdRange());
    }
    // Room and range are repeated from the request, also with an empty map, so the answer itself
    // says what it covers.
    return new TextMessageIdToLastModifiedResponse(m_request.requestId(), roomId,
                                                   m_request.textMessageIdRange(), map);
}

} // namespace network_message_processor_impl

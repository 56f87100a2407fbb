/*
 * Builds a map from room id to checksum for the rooms the requester belongs to. The rooms come
 * from the relation engine and not from the request, so a client cannot name a room of its own
 * choice. A user without rooms gets an empty map.
 */
#include "impl/TextMessageSummaryChecksumsRequestHandler.h"

#include <QMap>

#include "Engine.h"
#include "QuorixServer.h"
#include "TextMessageEngine.h"
#include "TextMessageSummaryChecksumsResponse.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::Response;
using client_server_protocol::TextMessageSummaryChecksumsRequest;
using client_server_protocol::TextMessageSummaryChecksumsResponse;

namespace network_message_processor_impl {

TextMessageSummaryChecksumsRequestHandler::TextMessageSummaryChecksumsRequestHandler(
    const TextMessageSummaryChecksumsRequest &request)
    : m_request(request)
{ }

TextMessageSummaryChecksumsRequestHandler::~TextMessageSummaryChecksumsRequestHandler() = default;

Response *TextMessageSummaryChecksumsRequestHandler::handle()
{
    Engine *engine = server()->engine();
    QMap<qint64, QByteArray> roomIdToChecksumMap;
    for (const qint64 roomId : engine->userToRoomRelationEngine()->roomIdsByUserId(userId())) {
        // The page size is the client's, so checksums are comparable only when both sides use the
        // same one.
        roomIdToChecksumMap.insert(roomId,
                                   engine->textMessageEngine()->textMessageSummaryChecksum(
                                       roomId, m_request.textMessagesPerPage()));
    }
    return new TextMessageSummaryChecksumsResponse(m_request.requestId(), roomIdToChecksumMap);
}

} // namespace network_message_processor_impl

/*
 * Collects a checksum for each room of the requesting user. The rooms come from the user id given
 * to init and not from the request, which supplies only the page size.
 */
#include "impl/AttachmentSummaryChecksumsRequestHandler.h"

#include <QMap>

#include "AttachmentEngine.h"
#include "AttachmentSummaryChecksumsResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::AttachmentSummaryChecksumsRequest;
using client_server_protocol::AttachmentSummaryChecksumsResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

AttachmentSummaryChecksumsRequestHandler::AttachmentSummaryChecksumsRequestHandler(
    const AttachmentSummaryChecksumsRequest &request)
    : m_request(request)
{ }

AttachmentSummaryChecksumsRequestHandler::~AttachmentSummaryChecksumsRequestHandler() = default;

Response *AttachmentSummaryChecksumsRequestHandler::handle()
{
    Engine *engine = server()->engine();
    QMap<qint64, QByteArray> roomIdToChecksum;
    // A user in rooms 3 and 7 gets two entries, keyed 3 and 7; a user without rooms gets an empty
    // map. The page size is the same for all rooms of one answer.
    for (const qint64 roomId : engine->userToRoomRelationEngine()->roomIdsByUserId(userId())) {
        roomIdToChecksum.insert(roomId,
                                engine->attachmentEngine()->attachmentSummaryChecksum(
                                    roomId, m_request.attachmentsPerPage()));
    }
    return new AttachmentSummaryChecksumsResponse(m_request.requestId(), roomIdToChecksum);
}

} // namespace network_message_processor_impl

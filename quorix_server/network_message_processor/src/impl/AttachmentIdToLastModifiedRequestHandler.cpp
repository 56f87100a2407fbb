#include "impl/AttachmentIdToLastModifiedRequestHandler.h"

#include "AttachmentEngine.h"
#include "AttachmentIdToLastModifiedResponse.h"
#include "Engine.h"
#include "QuorixServer.h"
#include "UserToRoomRelationEngine.h"

using client_server_protocol::AttachmentIdToLastModifiedRequest;
using client_server_protocol::AttachmentIdToLastModifiedResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

AttachmentIdToLastModifiedRequestHandler::AttachmentIdToLastModifiedRequestHandler(
    const AttachmentIdToLastModifiedRequest &request)
    : m_request(request)
{ }

AttachmentIdToLastModifiedRequestHandler::~AttachmentIdToLastModifiedRequestHandler() = default;

Response *AttachmentIdToLastModifiedRequestHandler::handle()
{
    Engine *engine = server()->engine();
    // A room the user is not in reads as one without attachments, whatever
    // road the request took here: no ids or times of it leave the server.
    const bool isMember
        = !engine->userToRoomRelationEngine()
               ->findUserToRoomRelationByUserIdAndRoomId(userId(), m_request.roomId())
               .isNull();
    return new AttachmentIdToLastModifiedResponse(
        m_request.requestId(), m_request.roomId(), m_request.attachmentIdRange(),
        isMember ? engine->attachmentEngine()->attachmentIdToLastModifiedMapInRange(
            m_request.roomId(), m_request.attachmentIdRange())
                 : EntityIdToLastModifiedMap());
}

} // namespace network_message_processor_impl

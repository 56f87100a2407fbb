/*
 * Answers with the page list that the attachment engine makes for a room. The handler computes
 * nothing itself: the room and the page size come from the request.
 */
#include "impl/AttachmentPagesRequestHandler.h"

#include "AttachmentEngine.h"
#include "AttachmentPagesResponse.h"
#include "Engine.h"
#include "QuorixServer.h"

using client_server_protocol::AttachmentPagesRequest;
using client_server_protocol::AttachmentPagesResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

AttachmentPagesRequestHandler::AttachmentPagesRequestHandler(const AttachmentPagesRequest &request)
    : m_request(request)
{ }

AttachmentPagesRequestHandler::~AttachmentPagesRequestHandler() = default;

Response *AttachmentPagesRequestHandler::handle()
{
    // The room id is repeated in the response, and the page size is passed to the engine as the
    // client sent it.
    return new AttachmentPagesResponse(m_request.requestId(), m_request.roomId(),
                                       server()->engine()->attachmentEngine()->attachmentPageList(
                                           m_request.roomId(), m_request.attachmentsPerPage()));
}

} // namespace network_message_processor_impl

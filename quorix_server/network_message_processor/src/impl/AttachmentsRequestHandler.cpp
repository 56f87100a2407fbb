/*
 * Looks up a batch of attachments by id with one engine call and wraps the result in a response.
 */
#include "impl/AttachmentsRequestHandler.h"

#include "AttachmentEngine.h"
#include "AttachmentsResponse.h"
#include "Engine.h"
#include "QuorixServer.h"

using client_server_protocol::AttachmentsRequest;
using client_server_protocol::AttachmentsResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

AttachmentsRequestHandler::AttachmentsRequestHandler(const AttachmentsRequest &request)
    : m_request(request)
{ }

AttachmentsRequestHandler::~AttachmentsRequestHandler() = default;

Response *AttachmentsRequestHandler::handle()
{
    // The ids are copied into a QList, the type handed to the engine. No error is reported for ids
    // that bring no attachment.
    return new AttachmentsResponse(
        m_request.requestId(),
        server()->engine()->attachmentEngine()->selectAttachmentsByAttachmentIds(
            QList<qint64>(m_request.attachmentIds().cbegin(), m_request.attachmentIds().cend())));
}

} // namespace network_message_processor_impl

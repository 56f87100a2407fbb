#include "AttachmentsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentsRequest::AttachmentsRequest()
    : Request(kType)
{ }

AttachmentsRequest::AttachmentsRequest(qint32 requestId, const QVector<qint64> &attachmentIds)
    : Request(kType, requestId)
    , m_attachmentIds(attachmentIds)
{ }

QUORIX_MESSAGE(AttachmentsRequest)

} // namespace client_server_protocol

#include "MoveAttachmentRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

MoveAttachmentRequest::MoveAttachmentRequest()
    : Request(kType)
{ }

MoveAttachmentRequest::MoveAttachmentRequest(qint32 requestId, qint64 attachmentIdToBeMoved,
                                             qint64 textMessageIdToMoveInto)
    : Request(kType, requestId)
    , m_attachmentIdToBeMoved(attachmentIdToBeMoved)
    , m_textMessageIdToMoveInto(textMessageIdToMoveInto)
{ }

QUORIX_MESSAGE(MoveAttachmentRequest)

} // namespace client_server_protocol

#include "AttachmentUploadProgressEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentUploadProgressEvent::AttachmentUploadProgressEvent()
    : NetworkMessage(kType, true)
{ }

AttachmentUploadProgressEvent::AttachmentUploadProgressEvent(qint64 attachmentId,
                                                             qint64 numberOfBytesDone)
    : NetworkMessage(kType, false)
    , m_attachmentId(attachmentId)
    , m_numberOfBytesDone(numberOfBytesDone)
{ }

QUORIX_MESSAGE(AttachmentUploadProgressEvent)

} // namespace client_server_protocol

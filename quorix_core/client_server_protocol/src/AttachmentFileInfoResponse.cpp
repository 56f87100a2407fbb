#include "AttachmentFileInfoResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AttachmentFileInfoResponse::AttachmentFileInfoResponse()
    : Response(kType)
{ }

AttachmentFileInfoResponse::AttachmentFileInfoResponse(qint32 requestId, qint64 attachmentId,
                                                       bool isFileExistOnServer,
                                                       qint64 uploadedPartSize)
    : Response(kType, requestId, ResponseError())
    , m_attachmentId(attachmentId)
    , m_isFileExistOnServer(isFileExistOnServer)
    , m_uploadedPartSize(uploadedPartSize)
{ }

QUORIX_MESSAGE(AttachmentFileInfoResponse)

} // namespace client_server_protocol

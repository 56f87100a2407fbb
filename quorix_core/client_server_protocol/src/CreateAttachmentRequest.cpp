#include "CreateAttachmentRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

CreateAttachmentRequest::CreateAttachmentRequest()
    : Request(kType)
{ }

CreateAttachmentRequest::CreateAttachmentRequest(qint32 requestId, qint64 textMessageId,
                                                 qint64 roomId, const QString &fileName,
                                                 qint64 fileSize)
    : Request(kType, requestId)
    , m_textMessageId(textMessageId)
    , m_roomId(roomId)
    , m_fileName(fileName)
    , m_fileSize(fileSize)
{ }

QUORIX_MESSAGE(CreateAttachmentRequest)

} // namespace client_server_protocol

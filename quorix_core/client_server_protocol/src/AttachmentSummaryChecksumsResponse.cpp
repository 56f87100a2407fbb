#include "AttachmentSummaryChecksumsResponse.h"

#include "impl/MessageCodec.h"
#include "impl/PayloadCodecs.h"

namespace client_server_protocol {

AttachmentSummaryChecksumsResponse::AttachmentSummaryChecksumsResponse()
    : Response(kType)
{ }

AttachmentSummaryChecksumsResponse::AttachmentSummaryChecksumsResponse(
    qint32 requestId, const QMap<qint64, QByteArray> &roomIdToChecksumMap)
    : Response(kType, requestId, ResponseError())
    , m_roomIdToChecksumMap(roomIdToChecksumMap)
{ }

QUORIX_MESSAGE_FROM_ARGS(AttachmentSummaryChecksumsResponse)
QUORIX_MESSAGE_TO_ARGS(AttachmentSummaryChecksumsResponse)

QString AttachmentSummaryChecksumsResponse::toString() const
{
    return client_server_protocol_impl::bracedResponseText(
        *this, QStringLiteral("m_roomIdToChecksumMap"),
        client_server_protocol_impl::checksumEntries(m_roomIdToChecksumMap));
}

} // namespace client_server_protocol

#include "TextMessageSummaryChecksumsResponse.h"

#include "impl/MessageCodec.h"
#include "impl/PayloadCodecs.h"

namespace client_server_protocol {

TextMessageSummaryChecksumsResponse::TextMessageSummaryChecksumsResponse()
    : Response(kType)
{ }

TextMessageSummaryChecksumsResponse::TextMessageSummaryChecksumsResponse(
    qint32 requestId, const QMap<qint64, QByteArray> &roomIdToChecksumMap)
    : Response(kType, requestId, ResponseError())
    , m_roomIdToChecksumMap(roomIdToChecksumMap)
{ }

QUORIX_MESSAGE_FROM_ARGS(TextMessageSummaryChecksumsResponse)
QUORIX_MESSAGE_TO_ARGS(TextMessageSummaryChecksumsResponse)

QString TextMessageSummaryChecksumsResponse::toString() const
{
    return client_server_protocol_impl::bracedResponseText(
        *this, QStringLiteral("m_roomIdToChecksumMap"),
        client_server_protocol_impl::checksumEntries(m_roomIdToChecksumMap));
}

} // namespace client_server_protocol

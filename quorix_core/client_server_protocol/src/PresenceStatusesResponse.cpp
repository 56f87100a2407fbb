#include "PresenceStatusesResponse.h"

#include "impl/MessageCodec.h"
#include "impl/PayloadCodecs.h"

namespace client_server_protocol {

PresenceStatusesResponse::PresenceStatusesResponse()
    : Response(kType)
{ }

PresenceStatusesResponse::PresenceStatusesResponse(
    qint32 requestId, const QMap<qint64, PresenceStatus> &onlineStatuses)
    : Response(kType, requestId, ResponseError())
    , m_onlineStatuses(onlineStatuses)
{ }

QUORIX_MESSAGE_FROM_ARGS(PresenceStatusesResponse)
QUORIX_MESSAGE_TO_ARGS(PresenceStatusesResponse)

QString PresenceStatusesResponse::toString() const
{
    QStringList entries;
    for (auto it = m_onlineStatuses.cbegin(); it != m_onlineStatuses.cend(); ++it) {
        entries.append(QString::number(it.key()) + QLatin1Char(':') + it.value().name());
    }
    return client_server_protocol_impl::bracedResponseText(
        *this, QStringLiteral("m_onlineStatuses="), entries);
}

} // namespace client_server_protocol

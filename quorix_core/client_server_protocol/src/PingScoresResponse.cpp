#include "PingScoresResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PingScoresResponse::PingScoresResponse()
    : Response(kType)
{ }

PingScoresResponse::PingScoresResponse(qint32 requestId,
                                       const QMultiMap<qint64, PingScore> &pingScores)
    : Response(kType, requestId, ResponseError())
    , m_pingScores(pingScores)
{ }

QUORIX_MESSAGE_FROM_ARGS(PingScoresResponse)
QUORIX_MESSAGE_TO_ARGS(PingScoresResponse)

// One pair per session, named by its user id, in wire order.
QString PingScoresResponse::toString() const
{
    ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("client_server_protocol::PingScoresResponse::toString")));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("error().toString()"), error().toString());
    for (auto it = m_pingScores.cbegin(); it != m_pingScores.cend(); ++it) {
        builder.add(QString::number(it.key()), it.value().toString());
    }
    return builder.toString();
}

} // namespace client_server_protocol

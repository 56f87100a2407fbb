#include "SetRemoteControlEnabledRequest.h"

#include "impl/MessageCodec.h"
#include "prime/ToStringBuilder.h"
#include <QStringList>

namespace {

// Ids as the debug texts of the grants show them: "[9,11]".
QString idsInBrackets(const QVector<qint64> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids) {
        texts.append(QString::number(id));
    }
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

namespace client_server_protocol {

SetRemoteControlEnabledRequest::SetRemoteControlEnabledRequest()
    : Request(kType)
{ }

SetRemoteControlEnabledRequest::SetRemoteControlEnabledRequest(
    qint32 requestId, qint64 roomId, const QVector<qint64> &enabledUserIds)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_enabledUserIds(enabledUserIds)
{ }

QUORIX_MESSAGE_FROM_ARGS(SetRemoteControlEnabledRequest)
QUORIX_MESSAGE_TO_ARGS(SetRemoteControlEnabledRequest)

QString SetRemoteControlEnabledRequest::toString() const
{
    ToStringBuilder builder(QStringLiteral("SetRemoteControlEnabledRequest"));
    builder.add(QStringLiteral("isNull()"), isNull());
    builder.add(QStringLiteral("requestId()"), int(requestId()));
    builder.add(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_enabledUserIds"), idsInBrackets(m_enabledUserIds));
    return builder.toString();
}

SetRemoteControlEnabledResponse::SetRemoteControlEnabledResponse()
    : Response(kType)
{ }

SetRemoteControlEnabledResponse::SetRemoteControlEnabledResponse(qint32 requestId,
                                                                 const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetRemoteControlEnabledResponse)

} // namespace client_server_protocol

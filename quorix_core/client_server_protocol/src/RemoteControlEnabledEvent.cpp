#include "RemoteControlEnabledEvent.h"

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

RemoteControlEnabledEvent::RemoteControlEnabledEvent()
    : NetworkMessage(kType, true)
{ }

RemoteControlEnabledEvent::RemoteControlEnabledEvent(qint64 allowerUserId, qint64 roomId,
                                                     const QVector<qint64> &enabledUserIds)
    : NetworkMessage(kType, false)
    , m_allowerUserId(allowerUserId)
    , m_roomId(roomId)
    , m_enabledUserIds(enabledUserIds)
{ }

QUORIX_MESSAGE_FROM_ARGS(RemoteControlEnabledEvent)
QUORIX_MESSAGE_TO_ARGS(RemoteControlEnabledEvent)

QString RemoteControlEnabledEvent::toString() const
{
    ToStringBuilder builder(QStringLiteral("RemoteControlEnabledEvent"));
    builder.add(QStringLiteral("isNull()"), isNull());
    builder.add(QStringLiteral("m_allowerUserId"), m_allowerUserId);
    builder.add(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_enabledUserIds"), idsInBrackets(m_enabledUserIds));
    return builder.toString();
}

} // namespace client_server_protocol

#include "RemoteUserInputEvent.h"

#include "impl/MessageCodec.h"
#include "prime/ToStringBuilder.h"

namespace client_server_protocol {

RemoteUserInputEvent::RemoteUserInputEvent()
    : NetworkMessage(kType, true)
{ }

RemoteUserInputEvent::RemoteUserInputEvent(qint64 roomId, qint64 masterUserId, qint64 slaveUserId,
                                           const QByteArray &eventData)
    : NetworkMessage(kType, false)
    , m_roomId(roomId)
    , m_masterUserId(masterUserId)
    , m_slaveUserId(slaveUserId)
    , m_eventData(eventData)
{ }

QUORIX_MESSAGE_FROM_ARGS(RemoteUserInputEvent)
QUORIX_MESSAGE_TO_ARGS(RemoteUserInputEvent)

QString RemoteUserInputEvent::toString() const
{
    ToStringBuilder builder(QStringLiteral("RemoteUserInputEvent"));
    builder.add(QStringLiteral("m_isNull"), isNull());
    builder.add(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_masterUserId"), m_masterUserId);
    builder.add(QStringLiteral("m_slaveUserId"), m_slaveUserId);
    builder.add(QStringLiteral("m_eventData"),
                QStringLiteral("QByteArray[size=%1]").arg(m_eventData.size()));
    return builder.toString();
}

} // namespace client_server_protocol

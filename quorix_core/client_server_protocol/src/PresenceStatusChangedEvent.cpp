#include "PresenceStatusChangedEvent.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

PresenceStatusChangedEvent::PresenceStatusChangedEvent()
    : NetworkMessage(kType, true)
{ }

PresenceStatusChangedEvent::PresenceStatusChangedEvent(
    const QMap<qint64, PresenceStatus> &presenceStatuses)
    : NetworkMessage(kType, false)
    , m_presenceStatuses(presenceStatuses)
{ }

QUORIX_MESSAGE_FROM_ARGS(PresenceStatusChangedEvent)
QUORIX_MESSAGE_TO_ARGS(PresenceStatusChangedEvent)

// Every entry shows as "id:name", since one event may carry every user of
// the server.
QString PresenceStatusChangedEvent::toString() const
{
    QString text = NetworkMessageType(kType).name() + QLatin1Char('[');
    if (isNull()) {
        return text + QStringLiteral("Null]");
    }
    text += QStringLiteral("m_presenceStatuses={");
    const FlatMap<qint64, PresenceStatus> &statuses = presenceStatuses();
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
        if (it != statuses.cbegin()) {
            text += QLatin1String(", ");
        }
        text += QString::number(it->first) + QLatin1Char(':') + it->second.name();
    }
    return text + QStringLiteral("}]");
}

} // namespace client_server_protocol

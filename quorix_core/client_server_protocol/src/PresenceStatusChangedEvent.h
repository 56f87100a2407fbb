#pragma once

#include <QMap>

#include "FlatMap.h"
#include "NetworkMessage.h"
#include "PresenceStatus.h"
#include "PresenceStatusRecords.h"
#include "impl/MessageFields.h"
#include "impl/NetworkMessageUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The new presence of one or more users, ascending by user id.
class PresenceStatusChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::PresenceStatusChangedEvent;

    // The null message.
    PresenceStatusChangedEvent();
    explicit PresenceStatusChangedEvent(const QMap<qint64, PresenceStatus> &presenceStatuses);

    static PresenceStatusChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    // One event may carry every user of the server: the map is flat, and
    // read from the records only when asked for.
    const FlatMap<qint64, PresenceStatus> &presenceStatuses() const
    {
        return m_presenceStatuses.map();
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;

    PresenceStatusRecords m_presenceStatuses;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = PresenceStatusChangedEvent;
        return std::tuple {
            Field<&X::m_presenceStatuses, OwnFormCodec<PresenceStatusRecords>> {
                "m_presenceStatuses", Print::None},
        };
    }
};

} // namespace client_server_protocol

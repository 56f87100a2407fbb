#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {
struct MessageAccess;
}

namespace client_server_protocol {

// A nudge sent in a room, delivered to the connections of the users named.
class NudgeEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::NudgeEvent;

    NudgeEvent(qint64 roomId, qint64 senderUserId);

    static NudgeEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 senderUserId() const { return m_senderUserId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    NudgeEvent();

    qint64 m_roomId = 0;
    qint64 m_senderUserId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::eventTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&NudgeEvent::m_roomId> {"m_roomId"},
            Field<&NudgeEvent::m_senderUserId> {"m_senderUserId"},
        };
    }
};

} // namespace client_server_protocol

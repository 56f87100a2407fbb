#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Tells the inviting user that the invite was declined.
class InviteDeclinedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::InviteDeclinedEvent;

    InviteDeclinedEvent(qint64 roomId, qint64 recipientUserId);

    static InviteDeclinedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 recipientUserId() const { return m_recipientUserId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    InviteDeclinedEvent();

    qint64 m_roomId = 0;
    qint64 m_recipientUserId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = InviteDeclinedEvent;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_recipientUserId> {"m_recipientUserId"},
        };
    }
};

} // namespace client_server_protocol

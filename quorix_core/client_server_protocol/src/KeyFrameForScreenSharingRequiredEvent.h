#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Passes a viewer's wish for a key frame on to the sharing user.
class KeyFrameForScreenSharingRequiredEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::KeyFrameForScreenSharingRequiredEvent;

    explicit KeyFrameForScreenSharingRequiredEvent(qint64 roomId);

    static KeyFrameForScreenSharingRequiredEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    KeyFrameForScreenSharingRequiredEvent();

    qint64 m_roomId = -1;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .nullLabel = "isNull()",
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = KeyFrameForScreenSharingRequiredEvent;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
        };
    }
};

} // namespace client_server_protocol

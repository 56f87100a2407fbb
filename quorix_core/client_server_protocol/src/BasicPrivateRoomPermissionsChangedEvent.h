#pragma once

#include "NetworkMessage.h"
#include "RoomPermissions.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The basic permissions of private rooms after they changed.
// A null event holds the default record and prints it.
class BasicPrivateRoomPermissionsChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::BasicPrivateRoomPermissionsChangedEvent;

    explicit BasicPrivateRoomPermissionsChangedEvent(
        const RoomPermissions &basicPrivateRoomPermissions);

    static BasicPrivateRoomPermissionsChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const RoomPermissions &basicPrivateRoomPermissions() const
    {
        return m_basicPrivateRoomPermissions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    BasicPrivateRoomPermissionsChangedEvent();

    RoomPermissions m_basicPrivateRoomPermissions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .nullLabel = nullptr,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = BasicPrivateRoomPermissionsChangedEvent;
        return std::tuple {
            Field<&X::m_basicPrivateRoomPermissions> {"m_basicPrivateRoomPermissions.toString()",
                                                      Print::ToString},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "NetworkMessage.h"
#include "RoomPermissions.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The basic permissions of public rooms after they changed.
// A null event holds the default record and prints it.
class BasicPublicRoomPermissionsChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::BasicPublicRoomPermissionsChangedEvent;

    explicit BasicPublicRoomPermissionsChangedEvent(
        const RoomPermissions &basicPublicRoomPermissions);

    static BasicPublicRoomPermissionsChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const RoomPermissions &basicPublicRoomPermissions() const
    {
        return m_basicPublicRoomPermissions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    BasicPublicRoomPermissionsChangedEvent();

    RoomPermissions m_basicPublicRoomPermissions;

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
        using X = BasicPublicRoomPermissionsChangedEvent;
        return std::tuple {
            Field<&X::m_basicPublicRoomPermissions> {"m_basicPublicRoomPermissions.toString()",
                                                     Print::ToString},
        };
    }
};

} // namespace client_server_protocol

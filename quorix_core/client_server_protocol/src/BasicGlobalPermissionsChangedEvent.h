#pragma once

#include "GlobalPermissions.h"
#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The server's basic global permissions after they changed.
// A null event holds the default record and prints it.
class BasicGlobalPermissionsChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::BasicGlobalPermissionsChangedEvent;

    explicit BasicGlobalPermissionsChangedEvent(const GlobalPermissions &basicGlobalPermissions);

    static BasicGlobalPermissionsChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const GlobalPermissions &basicGlobalPermissions() const { return m_basicGlobalPermissions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    BasicGlobalPermissionsChangedEvent();

    GlobalPermissions m_basicGlobalPermissions;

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
        using X = BasicGlobalPermissionsChangedEvent;
        return std::tuple {
            Field<&X::m_basicGlobalPermissions> {"m_basicGlobalPermissions.toString()",
                                                 Print::ToString},
        };
    }
};

} // namespace client_server_protocol

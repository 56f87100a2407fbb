#pragma once

#include "NetworkMessage.h"
#include "PushNotificationOptions.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The push notification options after they changed; bytes the record cannot read give null options,
// not a null event.
class PushNotificationOptionsChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::PushNotificationOptionsChangedEvent;

    explicit PushNotificationOptionsChangedEvent(
        const PushNotificationOptions &pushNotificationOptions);

    static PushNotificationOptionsChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const PushNotificationOptions &pushNotificationOptions() const
    {
        return m_pushNotificationOptions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    PushNotificationOptionsChangedEvent();

    PushNotificationOptions m_pushNotificationOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = PushNotificationOptionsChangedEvent;
        return std::tuple {
            Field<&X::m_pushNotificationOptions> {"m_pushNotificationOptions.toString()",
                                                  Print::ToString},
        };
    }
};

} // namespace client_server_protocol

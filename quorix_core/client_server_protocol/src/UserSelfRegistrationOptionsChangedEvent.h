#pragma once

#include "NetworkMessage.h"
#include "UserSelfRegistrationOptions.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The self-registration options after they changed; bytes the record cannot read give null options,
// not a null event.
class UserSelfRegistrationOptionsChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UserSelfRegistrationOptionsChangedEvent;

    explicit UserSelfRegistrationOptionsChangedEvent(
        const UserSelfRegistrationOptions &userSelfRegistrationOptions);

    static UserSelfRegistrationOptionsChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const
    {
        return m_userSelfRegistrationOptions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSelfRegistrationOptionsChangedEvent();

    UserSelfRegistrationOptions m_userSelfRegistrationOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UserSelfRegistrationOptionsChangedEvent;
        return std::tuple {
            Field<&X::m_userSelfRegistrationOptions> {"m_userSelfRegistrationOptions.toString()",
                                                      Print::ToString},
        };
    }
};

} // namespace client_server_protocol

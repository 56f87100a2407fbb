#pragma once

#include "NetworkMessage.h"
#include "UserSessionInfo.h"
#include "impl/MessageFields.h"
#include "impl/UserSessionInfoSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A session of the user was created.
class UserSessionCreatedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UserSessionCreatedEvent;

    explicit UserSessionCreatedEvent(const UserSessionInfo &userSessionInfo);

    static UserSessionCreatedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserSessionInfo &userSessionInfo() const { return m_userSessionInfo; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserSessionCreatedEvent();

    UserSessionInfo m_userSessionInfo;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UserSessionCreatedEvent;
        return std::tuple {
            Field<&X::m_userSessionInfo,
                  SerializerCodec<UserSessionInfo, UserSessionInfoSerializer>> {"m_userSessionInfo",
                                                                                Print::ToString},
        };
    }
};

} // namespace client_server_protocol

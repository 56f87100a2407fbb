#pragma once

#include "NetworkMessage.h"
#include "UserPicture.h"
#include "impl/MessageFields.h"
#include "impl/UserPictureSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A user's picture was set or changed.
class UserPictureChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UserPictureChangedEvent;

    explicit UserPictureChangedEvent(const UserPicture &userPicture);

    static UserPictureChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const UserPicture &userPicture() const { return m_userPicture; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UserPictureChangedEvent();

    UserPicture m_userPicture;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = UserPictureChangedEvent;
        return std::tuple {
            Field<&X::m_userPicture, SerializerCodec<UserPicture, UserPictureSerializer>> {
                "m_userPicture.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

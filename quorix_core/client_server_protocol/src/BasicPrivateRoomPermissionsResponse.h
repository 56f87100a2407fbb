#pragma once

#include "Response.h"
#include "RoomPermissions.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The basic permissions of private rooms in the server settings.
class BasicPrivateRoomPermissionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::BasicPrivateRoomPermissionsResponse;

    BasicPrivateRoomPermissionsResponse(qint32 requestId,
                                        const RoomPermissions &basicPrivateRoomPermissions);

    static BasicPrivateRoomPermissionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const RoomPermissions &basicPrivateRoomPermissions() const
    {
        return m_basicPrivateRoomPermissions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    BasicPrivateRoomPermissionsResponse();

    RoomPermissions m_basicPrivateRoomPermissions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&BasicPrivateRoomPermissionsResponse::m_basicPrivateRoomPermissions> {
                "m_basicPrivateRoomPermissions.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

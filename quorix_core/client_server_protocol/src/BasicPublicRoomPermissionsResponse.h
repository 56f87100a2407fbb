#pragma once

#include "Response.h"
#include "RoomPermissions.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The basic permissions of public rooms in the server settings.
class BasicPublicRoomPermissionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::BasicPublicRoomPermissionsResponse;

    BasicPublicRoomPermissionsResponse(qint32 requestId,
                                       const RoomPermissions &basicPublicRoomPermissions);

    static BasicPublicRoomPermissionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const RoomPermissions &basicPublicRoomPermissions() const
    {
        return m_basicPublicRoomPermissions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    BasicPublicRoomPermissionsResponse();

    RoomPermissions m_basicPublicRoomPermissions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&BasicPublicRoomPermissionsResponse::m_basicPublicRoomPermissions> {
                "m_basicPublicRoomPermissions.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "Request.h"
#include "Response.h"
#include "RoomPermissions.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Sets one member's own permissions in one room.
class SetPersonalRoomPermissionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPersonalRoomPermissionsRequest;

    SetPersonalRoomPermissionsRequest(qint32 requestId, qint64 userId, qint64 roomId,
                                      const RoomPermissions &personalRoomPermissions);

    static SetPersonalRoomPermissionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    const RoomPermissions &personalRoomPermissions() const { return m_personalRoomPermissions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPersonalRoomPermissionsRequest();

    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    RoomPermissions m_personalRoomPermissions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetPersonalRoomPermissionsRequest::m_userId> {"m_userId"},
            Field<&SetPersonalRoomPermissionsRequest::m_roomId> {"m_roomId"},
            Field<&SetPersonalRoomPermissionsRequest::m_personalRoomPermissions> {
                .label = "m_personalRoomPermissions.toString()", .print = Print::ToString},
        };
    }
};

class SetPersonalRoomPermissionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPersonalRoomPermissionsResponse;

    SetPersonalRoomPermissionsResponse(qint32 requestId, const ResponseError &error);

    static SetPersonalRoomPermissionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPersonalRoomPermissionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

#pragma once

#include "Request.h"
#include "Response.h"
#include "RoomPermissions.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Sets one room's own permissions over the basic ones of its kind.
class SetSpecificRoomPermissionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetSpecificRoomPermissionsRequest;

    SetSpecificRoomPermissionsRequest(qint32 requestId, qint64 roomId,
                                      const RoomPermissions &specificRoomPermissions);

    static SetSpecificRoomPermissionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const RoomPermissions &specificRoomPermissions() const { return m_specificRoomPermissions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetSpecificRoomPermissionsRequest();

    qint64 m_roomId = 0;
    RoomPermissions m_specificRoomPermissions;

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
            Field<&SetSpecificRoomPermissionsRequest::m_roomId> {"m_roomId"},
            Field<&SetSpecificRoomPermissionsRequest::m_specificRoomPermissions> {
                .label = "m_specificRoomPermissions.toString()", .print = Print::ToString},
        };
    }
};

class SetSpecificRoomPermissionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetSpecificRoomPermissionsResponse;

    SetSpecificRoomPermissionsResponse(qint32 requestId, const ResponseError &error);

    static SetSpecificRoomPermissionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetSpecificRoomPermissionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

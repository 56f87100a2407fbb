#pragma once

#include "Request.h"
#include "Response.h"
#include "RoomPermissions.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Replaces the permissions every private room starts from.
class SetBasicPrivateRoomPermissionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetBasicPrivateRoomPermissionsRequest;

    SetBasicPrivateRoomPermissionsRequest(qint32 requestId,
                                          const RoomPermissions &basicPrivateRoomPermissions);

    static SetBasicPrivateRoomPermissionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const RoomPermissions &basicPrivateRoomPermissions() const
    {
        return m_basicPrivateRoomPermissions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetBasicPrivateRoomPermissionsRequest();

    RoomPermissions m_basicPrivateRoomPermissions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetBasicPrivateRoomPermissionsRequest::m_basicPrivateRoomPermissions> {
                .label = "m_basicPrivateRoomPermissions.toString()", .print = Print::ToString},
        };
    }
};

class SetBasicPrivateRoomPermissionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetBasicPrivateRoomPermissionsResponse;

    SetBasicPrivateRoomPermissionsResponse(qint32 requestId, const ResponseError &error);

    static SetBasicPrivateRoomPermissionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetBasicPrivateRoomPermissionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

#pragma once

#include "Request.h"
#include "Response.h"
#include "RoomPermissions.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Replaces the permissions every public room starts from.
class SetBasicPublicRoomPermissionsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetBasicPublicRoomPermissionsRequest;

    SetBasicPublicRoomPermissionsRequest(qint32 requestId,
                                         const RoomPermissions &basicPublicRoomPermissions);

    static SetBasicPublicRoomPermissionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const RoomPermissions &basicPublicRoomPermissions() const
    {
        return m_basicPublicRoomPermissions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetBasicPublicRoomPermissionsRequest();

    RoomPermissions m_basicPublicRoomPermissions;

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
            Field<&SetBasicPublicRoomPermissionsRequest::m_basicPublicRoomPermissions> {
                .label = "m_basicPublicRoomPermissions.toString()", .print = Print::ToString},
        };
    }
};

class SetBasicPublicRoomPermissionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetBasicPublicRoomPermissionsResponse;

    SetBasicPublicRoomPermissionsResponse(qint32 requestId, const ResponseError &error);

    static SetBasicPublicRoomPermissionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetBasicPublicRoomPermissionsResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

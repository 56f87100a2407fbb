#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Whether members may leave the room by themselves.
class SetCanUsersSelfRemoveFromRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest;

    SetCanUsersSelfRemoveFromRoomRequest(qint32 requestId, qint64 roomId,
                                         bool canUsersSelfRemoveFromRoom);

    static SetCanUsersSelfRemoveFromRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    bool canUsersSelfRemoveFromRoom() const { return m_canUsersSelfRemoveFromRoom; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetCanUsersSelfRemoveFromRoomRequest();

    qint64 m_roomId = 0;
    bool m_canUsersSelfRemoveFromRoom = false;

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
            Field<&SetCanUsersSelfRemoveFromRoomRequest::m_roomId> {"m_roomId"},
            Field<&SetCanUsersSelfRemoveFromRoomRequest::m_canUsersSelfRemoveFromRoom> {
                "m_canUsersSelfRemoveFromRoom"},
        };
    }
};

class SetCanUsersSelfRemoveFromRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetCanUsersSelfRemoveFromRoomResponse;

    SetCanUsersSelfRemoveFromRoomResponse(qint32 requestId, const ResponseError &error);

    static SetCanUsersSelfRemoveFromRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetCanUsersSelfRemoveFromRoomResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

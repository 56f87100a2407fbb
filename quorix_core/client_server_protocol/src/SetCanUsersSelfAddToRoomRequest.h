#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Whether users may join the room by themselves.
class SetCanUsersSelfAddToRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetCanUsersSelfAddToRoomRequest;

    SetCanUsersSelfAddToRoomRequest(qint32 requestId, qint64 roomId, bool canUsersSelfAddToRoom);

    static SetCanUsersSelfAddToRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    bool canUsersSelfAddToRoom() const { return m_canUsersSelfAddToRoom; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetCanUsersSelfAddToRoomRequest();

    qint64 m_roomId = 0;
    bool m_canUsersSelfAddToRoom = false;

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
            Field<&SetCanUsersSelfAddToRoomRequest::m_roomId> {"m_roomId"},
            Field<&SetCanUsersSelfAddToRoomRequest::m_canUsersSelfAddToRoom> {
                "m_canUsersSelfAddToRoom"},
        };
    }
};

class SetCanUsersSelfAddToRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetCanUsersSelfAddToRoomResponse;

    SetCanUsersSelfAddToRoomResponse(qint32 requestId, const ResponseError &error);

    static SetCanUsersSelfAddToRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetCanUsersSelfAddToRoomResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

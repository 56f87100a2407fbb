#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Whether users created later become members of the room by themselves.
class SetAutoAddNewUsersToRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetAutoAddNewUsersToRoomRequest;

    SetAutoAddNewUsersToRoomRequest(qint32 requestId, qint64 roomId, bool autoAddNewUsersToRoom);

    static SetAutoAddNewUsersToRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    bool autoAddNewUsersToRoom() const { return m_autoAddNewUsersToRoom; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetAutoAddNewUsersToRoomRequest();

    qint64 m_roomId = 0;
    bool m_autoAddNewUsersToRoom = false;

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
            Field<&SetAutoAddNewUsersToRoomRequest::m_roomId> {"m_roomId"},
            Field<&SetAutoAddNewUsersToRoomRequest::m_autoAddNewUsersToRoom> {
                "m_autoAddNewUsersToRoom"},
        };
    }
};

class SetAutoAddNewUsersToRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetAutoAddNewUsersToRoomResponse;

    SetAutoAddNewUsersToRoomResponse(qint32 requestId, const ResponseError &error);

    static SetAutoAddNewUsersToRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetAutoAddNewUsersToRoomResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

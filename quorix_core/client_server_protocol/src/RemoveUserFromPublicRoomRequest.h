#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Removes a member from a public room.
class RemoveUserFromPublicRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::RemoveUserFromPublicRoomRequest;

    RemoveUserFromPublicRoomRequest(qint32 requestId, qint64 userId, qint64 roomId);

    static RemoveUserFromPublicRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RemoveUserFromPublicRoomRequest();

    qint64 m_userId = 0;
    qint64 m_roomId = 0;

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
            Field<&RemoveUserFromPublicRoomRequest::m_userId> {"m_userId"},
            Field<&RemoveUserFromPublicRoomRequest::m_roomId> {"m_roomId"},
        };
    }
};

class RemoveUserFromPublicRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::RemoveUserFromPublicRoomResponse;

    RemoveUserFromPublicRoomResponse(qint32 requestId, const ResponseError &error);

    static RemoveUserFromPublicRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RemoveUserFromPublicRoomResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

/*
 * Pairs the request to delete a room with its reply. The room id is the one item the request adds
 * to its request id; the reply adds none to the id and error of its base. Both classes leave
 * conversion to the shared codec, which works from their traits and field tables.
 */
#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Deletes a room with its memberships, messages and attachments.
class DeleteRoomRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::DeleteRoomRequest;

    DeleteRoomRequest(qint32 requestId, qint64 roomId);

    static DeleteRoomRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteRoomRequest();

    // Set by the public constructor; the null form leaves it at 0.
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
            Field<&DeleteRoomRequest::m_roomId> {"m_roomId"},
        };
    }
};

// Carries no room id and no count of what was removed, so a client that needs the room afterwards
// has to remember it under the request id.
class DeleteRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::DeleteRoomResponse;

    DeleteRoomResponse(qint32 requestId, const ResponseError &error);

    static DeleteRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteRoomResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

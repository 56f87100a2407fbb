#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The id of the room a clone created; -1 in an error answer, which still
// carries the id item.
class ClonePublicRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ClonePublicRoomResponse;

    ClonePublicRoomResponse(qint32 requestId, qint64 createdRoomId);
    ClonePublicRoomResponse(qint32 requestId, const ResponseError &error);

    static ClonePublicRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 createdRoomId() const { return m_createdRoomId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ClonePublicRoomResponse();

    qint64 m_createdRoomId = -1;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ClonePublicRoomResponse::m_createdRoomId> {"m_createdRoomId"},
        };
    }
};

} // namespace client_server_protocol

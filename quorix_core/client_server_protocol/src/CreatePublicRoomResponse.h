#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The id of the public room just created; -1 when the request failed.
class CreatePublicRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CreatePublicRoomResponse;

    CreatePublicRoomResponse(qint32 requestId, const ResponseError &error);
    CreatePublicRoomResponse(qint32 requestId, qint64 createdRoomId);

    static CreatePublicRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 createdRoomId() const { return m_createdRoomId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CreatePublicRoomResponse();

    qint64 m_createdRoomId = -1;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&CreatePublicRoomResponse::m_createdRoomId> {"m_createdRoomId"},
        };
    }
};

} // namespace client_server_protocol

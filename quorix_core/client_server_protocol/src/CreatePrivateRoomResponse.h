#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/PayloadCodecs.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The id of the private room the sender shares with the named user; -1 when
// the request failed. Peers may leave the id out or send another type: the
// response then reads with -1.
class CreatePrivateRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::CreatePrivateRoomResponse;

    CreatePrivateRoomResponse(qint32 requestId, const ResponseError &error);
    CreatePrivateRoomResponse(qint32 requestId, qint64 createdRoomId);

    static CreatePrivateRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 createdRoomId() const { return m_createdRoomId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CreatePrivateRoomResponse();

    qint64 m_createdRoomId = -1;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&CreatePrivateRoomResponse::m_createdRoomId, LenientInt64Codec> {
                .label = "m_createdRoomId", .presence = whenNext()},
        };
    }
};

} // namespace client_server_protocol

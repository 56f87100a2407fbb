#pragma once

#include "EntityPageList.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/NetworkMessageUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The text messages of a room as pages, each with its first and last id and
// a checksum, for the client to compare with its own copy.
class TextMessagePagesResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::TextMessagePagesResponse;

    TextMessagePagesResponse(qint32 requestId, qint64 roomId,
                             const EntityPageList &textMessagePages);

    static TextMessagePagesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const EntityPageList &textMessagePages() const { return m_textMessagePages; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessagePagesResponse();

    qint64 m_roomId = 0;
    EntityPageList m_textMessagePages;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = TextMessagePagesResponse;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_textMessagePages, SerializerCodec<EntityPageList, NetworkMessageUtil>> {
                "m_textMessagePages.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

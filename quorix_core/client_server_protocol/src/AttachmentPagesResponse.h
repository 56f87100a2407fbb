#pragma once

#include "EntityPageList.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/NetworkMessageUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A room's attachment ids cut into pages of the requested size, each with its
// first id, last id and checksum.
class AttachmentPagesResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AttachmentPagesResponse;

    AttachmentPagesResponse(qint32 requestId, qint64 roomId, const EntityPageList &attachmentPages);

    static AttachmentPagesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const EntityPageList &attachmentPages() const { return m_attachmentPages; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentPagesResponse();

    qint64 m_roomId = 0;
    EntityPageList m_attachmentPages;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentPagesResponse;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_attachmentPages, SerializerCodec<EntityPageList, NetworkMessageUtil>> {
                "m_attachmentPages.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

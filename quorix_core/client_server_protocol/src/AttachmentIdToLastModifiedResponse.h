#pragma once

#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/PayloadCodecs.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The last-modified time of every attachment of a room whose id lies in
// the requested range, with the range as it was asked for.
class AttachmentIdToLastModifiedResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentIdToLastModifiedResponse;

    AttachmentIdToLastModifiedResponse(
        qint32 requestId, qint64 roomId, const EntityIdRange &requestedAttachmentIdRange,
        const EntityIdToLastModifiedMap &attachmentIdToLastModifiedMap);

    static AttachmentIdToLastModifiedResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &requestedAttachmentIdRange() const { return m_requestedAttachmentIdRange; }
    const EntityIdToLastModifiedMap &attachmentIdToLastModifiedMap() const
    {
        return m_attachmentIdToLastModifiedMap;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentIdToLastModifiedResponse();

    qint64 m_roomId = 0;
    EntityIdRange m_requestedAttachmentIdRange;
    EntityIdToLastModifiedMap m_attachmentIdToLastModifiedMap;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentIdToLastModifiedResponse;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_requestedAttachmentIdRange, EntityIdRangeCodec> {
                "m_requestedAttachmentIdRange.toString()", Print::ToString},
            Field<&X::m_attachmentIdToLastModifiedMap,
                  SerializerCodec<EntityIdToLastModifiedMap, NetworkMessageUtil>> {
                "m_attachmentIdToLastModifiedMap.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

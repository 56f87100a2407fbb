#pragma once

#include "EntityIdRange.h"
#include "Request.h"
#include "impl/EntityIdRangeCodec.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the last-modified time of each attachment of an id range.
class AttachmentIdToLastModifiedRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentIdToLastModifiedRequest;

    AttachmentIdToLastModifiedRequest(qint32 requestId, qint64 roomId,
                                      const EntityIdRange &attachmentIdRange);

    static AttachmentIdToLastModifiedRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &attachmentIdRange() const { return m_attachmentIdRange; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentIdToLastModifiedRequest();

    qint64 m_roomId = 0;
    EntityIdRange m_attachmentIdRange;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&AttachmentIdToLastModifiedRequest::m_roomId> {"m_roomId"},
            Field<&AttachmentIdToLastModifiedRequest::m_attachmentIdRange, EntityIdRangeCodec> {
                "m_attachmentIdRange.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

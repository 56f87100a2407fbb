#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for a chunk of an attachment's file. Peers may leave out the length;
// it is then the default chunk length.
class AttachmentChunkRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AttachmentChunkRequest;
    static constexpr qint32 kDefaultDataChunkLength = 1024000;

    AttachmentChunkRequest(qint32 requestId, qint64 attachmentId, qint64 dataChunkOffset,
                           qint32 dataChunkLength = kDefaultDataChunkLength);

    static AttachmentChunkRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 dataChunkOffset() const { return m_dataChunkOffset; }
    qint32 dataChunkLength() const { return m_dataChunkLength; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentChunkRequest();

    qint64 m_attachmentId = 0;
    qint64 m_dataChunkOffset = 0;
    qint32 m_dataChunkLength = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentChunkRequest;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_dataChunkOffset> {"m_dataChunkOffset"},
            Field<&X::m_dataChunkLength> {.label = "m_dataChunkLength",
                                          .presence = whenCountAtLeast(4)},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the stored thumbnail image of an attachment.
class AttachmentThumbnailRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentThumbnailRequest;

    AttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId);

    static AttachmentThumbnailRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentThumbnailRequest();

    qint64 m_attachmentId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentThumbnailRequest;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
        };
    }
};

} // namespace client_server_protocol

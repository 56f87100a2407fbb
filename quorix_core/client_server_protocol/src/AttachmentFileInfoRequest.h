#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks what the server already holds of an attachment's file.
class AttachmentFileInfoRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentFileInfoRequest;

    AttachmentFileInfoRequest(qint32 requestId, qint64 attachmentId);

    static AttachmentFileInfoRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentFileInfoRequest();

    qint64 m_attachmentId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentFileInfoRequest;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
        };
    }
};

} // namespace client_server_protocol

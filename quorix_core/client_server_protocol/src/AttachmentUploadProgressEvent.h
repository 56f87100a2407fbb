#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// How far the server has come with an attachment file: bytes appended by an
// upload, or hashed while its checksum is calculated.
class AttachmentUploadProgressEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentUploadProgressEvent;

    AttachmentUploadProgressEvent(qint64 attachmentId, qint64 numberOfBytesDone);

    static AttachmentUploadProgressEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 numberOfBytesDone() const { return m_numberOfBytesDone; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentUploadProgressEvent();

    qint64 m_attachmentId = 0;
    qint64 m_numberOfBytesDone = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentUploadProgressEvent;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_numberOfBytesDone> {"m_numberOfBytesDone"},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Registers the checksum the client computed over an attachment's whole file.
class SetAttachmentFileChecksumRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetAttachmentFileChecksumRequest;

    SetAttachmentFileChecksumRequest(qint32 requestId, qint64 attachmentId,
                                     const QByteArray &attachmentFileChecksum);

    static SetAttachmentFileChecksumRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    const QByteArray &attachmentFileChecksum() const { return m_attachmentFileChecksum; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetAttachmentFileChecksumRequest();

    qint64 m_attachmentId = 0;
    QByteArray m_attachmentFileChecksum;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = "isNull()",
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SetAttachmentFileChecksumRequest;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_attachmentFileChecksum> {"m_attachmentFileChecksum"},
        };
    }
};

// Acknowledges a file checksum.
class SetAttachmentFileChecksumResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetAttachmentFileChecksumResponse;

    SetAttachmentFileChecksumResponse(qint32 requestId, const ResponseError &error);

    static SetAttachmentFileChecksumResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetAttachmentFileChecksumResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

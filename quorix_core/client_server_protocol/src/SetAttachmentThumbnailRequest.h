#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Sets the thumbnail image of an attachment.
class SetAttachmentThumbnailRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetAttachmentThumbnailRequest;

    SetAttachmentThumbnailRequest(qint32 requestId, qint64 attachmentId,
                                  const QByteArray &thumbnailImageData);

    static SetAttachmentThumbnailRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    const QByteArray &thumbnailImageData() const { return m_thumbnailImageData; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetAttachmentThumbnailRequest();

    qint64 m_attachmentId = 0;
    QByteArray m_thumbnailImageData;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = "isNull()",
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SetAttachmentThumbnailRequest;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_thumbnailImageData> {"m_thumbnailImageData.length()", Print::Size},
        };
    }
};

// Acknowledges a thumbnail.
class SetAttachmentThumbnailResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetAttachmentThumbnailResponse;

    SetAttachmentThumbnailResponse(qint32 requestId, const ResponseError &error);

    static SetAttachmentThumbnailResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetAttachmentThumbnailResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

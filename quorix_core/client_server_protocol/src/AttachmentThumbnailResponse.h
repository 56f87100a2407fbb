#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The stored thumbnail image of an attachment; a failed read travels as the
// error.
class AttachmentThumbnailResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentThumbnailResponse;

    AttachmentThumbnailResponse(qint32 requestId, const ResponseError &error, qint64 attachmentId,
                                const QByteArray &thumbnailImageData);

    static AttachmentThumbnailResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    const QByteArray &thumbnailImageData() const { return m_thumbnailImageData; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentThumbnailResponse();

    qint64 m_attachmentId = 0;
    QByteArray m_thumbnailImageData;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentThumbnailResponse;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_thumbnailImageData> {"m_thumbnailImageData.length()", Print::Size},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The bytes of an attachment's file read at the requested offset; fewer than
// asked at the end of the file.
class AttachmentChunkResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AttachmentChunkResponse;

    AttachmentChunkResponse(qint32 requestId, const ResponseError &error, qint64 attachmentId,
                            qint64 offset, const QByteArray &data);

    static AttachmentChunkResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    qint64 offset() const { return m_offset; }
    const QByteArray &data() const { return m_data; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentChunkResponse();

    qint64 m_attachmentId = 0;
    qint64 m_offset = 0;
    QByteArray m_data;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentChunkResponse;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_offset> {"m_offset"},
            Field<&X::m_data> {"m_data.size()", Print::Size},
        };
    }
};

} // namespace client_server_protocol

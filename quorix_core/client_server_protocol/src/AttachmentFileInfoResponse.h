#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Whether the server holds a file, complete or partial, for an attachment, and
// its size. No error travels: an unknown attachment reads as no file.
class AttachmentFileInfoResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::AttachmentFileInfoResponse;

    AttachmentFileInfoResponse(qint32 requestId, qint64 attachmentId, bool isFileExistOnServer,
                               qint64 uploadedPartSize);

    static AttachmentFileInfoResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    bool isFileExistOnServer() const { return m_isFileExistOnServer; }
    qint64 uploadedPartSize() const { return m_uploadedPartSize; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentFileInfoResponse();

    qint64 m_attachmentId = 0;
    bool m_isFileExistOnServer = false;
    qint64 m_uploadedPartSize = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentFileInfoResponse;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
            Field<&X::m_isFileExistOnServer> {"m_isFileExistOnServer"},
            Field<&X::m_uploadedPartSize> {"m_uploadedPartSize"},
        };
    }
};

} // namespace client_server_protocol

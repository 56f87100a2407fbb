#pragma once

#include <QString>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Renames an attachment's file.
class RenameAttachmentRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::RenameAttachmentRequest;

    RenameAttachmentRequest(qint32 requestId, qint64 attachmentId,
                            const QString &attachmentFileName);

    static RenameAttachmentRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }
    const QString &attachmentFileName() const { return m_attachmentFileName; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RenameAttachmentRequest();

    qint64 m_attachmentId = 0;
    QString m_attachmentFileName;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&RenameAttachmentRequest::m_attachmentId> {"m_attachmentId"},
            Field<&RenameAttachmentRequest::m_attachmentFileName> {"m_attachmentFileName"},
        };
    }
};

class RenameAttachmentResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::RenameAttachmentResponse;

    RenameAttachmentResponse(qint32 requestId, const ResponseError &error);

    static RenameAttachmentResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RenameAttachmentResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

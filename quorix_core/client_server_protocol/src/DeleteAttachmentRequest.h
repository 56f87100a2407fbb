/*
 * Pairs the request to delete one attachment with its reply. The request adds an attachment id to
 * the request id, and the reply returns a request id with an error state. Each class has a private
 * default constructor for the null form, and its traits and field table describe the payload to
 * the shared codec.
 */
#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Deletes an attachment.
class DeleteAttachmentRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::DeleteAttachmentRequest;

    DeleteAttachmentRequest(qint32 requestId, qint64 attachmentId);

    static DeleteAttachmentRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteAttachmentRequest();

    // Holds 0 in a null request, so a 0 here does not by itself show that a sender chose that id.
    qint64 m_attachmentId = 0;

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
            Field<&DeleteAttachmentRequest::m_attachmentId> {"m_attachmentId"},
        };
    }
};

// Says only whether the deletion worked: it does not repeat the attachment id, so the sender has
// to match the reply to its request by request id.
class DeleteAttachmentResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::DeleteAttachmentResponse;

    DeleteAttachmentResponse(qint32 requestId, const ResponseError &error);

    static DeleteAttachmentResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteAttachmentResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

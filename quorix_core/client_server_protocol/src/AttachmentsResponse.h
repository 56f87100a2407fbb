#pragma once

#include "AttachmentList.h"
#include "Response.h"
#include "impl/AttachmentSerializer.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The attachments found for the requested ids.
class AttachmentsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AttachmentsResponse;

    AttachmentsResponse(qint32 requestId, const AttachmentList &attachments);

    static AttachmentsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const AttachmentList &attachments() const { return m_attachments; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentsResponse();

    AttachmentList m_attachments;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&AttachmentsResponse::m_attachments,
                  SerializerCodec<AttachmentList, AttachmentSerializer>> {"m_attachments.size()",
                                                                          Print::Size},
        };
    }
};

} // namespace client_server_protocol

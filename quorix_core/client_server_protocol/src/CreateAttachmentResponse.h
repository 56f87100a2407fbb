#pragma once

#include "Attachment.h"
#include "Response.h"
#include "impl/AttachmentSerializer.h"
#include "impl/MessageFields.h"
#include "impl/PayloadCodecs.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The attachment just created; a null attachment when its text message was
// not found. The error item travels but is always empty: this response
// carries no error.
class CreateAttachmentResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CreateAttachmentResponse;

    CreateAttachmentResponse(qint32 requestId, const Attachment &attachment);

    static CreateAttachmentResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const Attachment &attachment() const { return m_attachment; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CreateAttachmentResponse();

    [[no_unique_address]] client_server_protocol_impl::DroppedErrorItem m_errorItem;
    Attachment m_attachment;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = CreateAttachmentResponse;
        return std::tuple {
            Field<&X::m_errorItem, DroppedErrorItemCodec<true>> {"error", Print::None},
            Field<&X::m_attachment, SerializerCodec<Attachment, AttachmentSerializer>> {
                "m_attachment.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "Attachment.h"
#include "NetworkMessage.h"
#include "impl/AttachmentSerializer.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// An attachment was created.
class AttachmentCreatedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AttachmentCreatedEvent;

    explicit AttachmentCreatedEvent(const Attachment &attachment);

    static AttachmentCreatedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const Attachment &attachment() const { return m_attachment; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentCreatedEvent();

    Attachment m_attachment;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentCreatedEvent;
        return std::tuple {
            Field<&X::m_attachment, SerializerCodec<Attachment, AttachmentSerializer>> {
                "m_attachment.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

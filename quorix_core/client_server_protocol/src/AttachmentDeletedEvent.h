#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// An attachment was deleted.
class AttachmentDeletedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AttachmentDeletedEvent;

    explicit AttachmentDeletedEvent(qint64 attachmentId);

    static AttachmentDeletedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 attachmentId() const { return m_attachmentId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AttachmentDeletedEvent();

    qint64 m_attachmentId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AttachmentDeletedEvent;
        return std::tuple {
            Field<&X::m_attachmentId> {"m_attachmentId"},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A text message was deleted.
class TextMessageDeletedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::TextMessageDeletedEvent;

    explicit TextMessageDeletedEvent(qint64 textMessageId);

    static TextMessageDeletedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessageDeletedEvent();

    qint64 m_textMessageId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = TextMessageDeletedEvent;
        return std::tuple {
            Field<&X::m_textMessageId> {"m_textMessageId"},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "NetworkMessage.h"
#include "TextMessage.h"
#include "TextMessageCreatedEvent.h"
#include "impl/MessageFields.h"
#include "impl/TextMessageSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A text message changed; it carries the message as it now stands.
class TextMessageUpdatedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::TextMessageUpdatedEvent;

    explicit TextMessageUpdatedEvent(const TextMessage &textMessage);

    static TextMessageUpdatedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const TextMessage &textMessage() const { return m_textMessage; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessageUpdatedEvent();

    TextMessage m_textMessage;
    QByteArray m_emptyItem;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = TextMessageUpdatedEvent;
        return std::tuple {
            Field<&X::m_textMessage, SerializerCodec<TextMessage, TextMessageSerializer>> {
                "m_textMessage.toString()", Print::ToString},
            Field<&X::m_emptyItem, client_server_protocol_impl::EmptyTrailingItemCodec> {
                .label = "", .print = Print::None, .presence = whenCountAtLeast(2)},
        };
    }
};

} // namespace client_server_protocol

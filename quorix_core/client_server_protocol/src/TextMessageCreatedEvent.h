#pragma once

#include "NetworkMessage.h"
#include "TextMessage.h"
#include "impl/MessageFields.h"
#include "impl/TextMessageSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol_impl {

// The empty ByteArray that follows a text message on the wire. It is written
// empty on every send and may be left out; what it holds is never kept.
struct EmptyTrailingItemCodec
{
    using Value = QByteArray;
    using Raw = QByteArray;
    static constexpr int kItems = 1;
    static bool get(const ArgList &args, qint64 index, Raw *raw)
    {
        return ByteArrayCodec::get(args, index, raw);
    }
    static bool take(ArgCursor &cursor, Raw *raw) { return ByteArrayCodec::take(cursor, raw); }
    static bool convert(const Raw &, Value *value)
    {
        *value = QByteArray();
        return true;
    }
    static void write(ArgList &args, const Value &) { args.addByteArray(QByteArray()); }
};

} // namespace client_server_protocol_impl

namespace client_server_protocol {

// A text message was created.
class TextMessageCreatedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::TextMessageCreatedEvent;

    explicit TextMessageCreatedEvent(const TextMessage &textMessage);

    static TextMessageCreatedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const TextMessage &textMessage() const { return m_textMessage; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessageCreatedEvent();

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
        using X = TextMessageCreatedEvent;
        return std::tuple {
            Field<&X::m_textMessage, SerializerCodec<TextMessage, TextMessageSerializer>> {
                "m_textMessage.toString()", Print::ToString},
            Field<&X::m_emptyItem, client_server_protocol_impl::EmptyTrailingItemCodec> {
                .label = "", .print = Print::None, .presence = whenCountAtLeast(2)},
        };
    }
};

} // namespace client_server_protocol

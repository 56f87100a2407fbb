#pragma once

#include "Response.h"
#include "TextMessageList.h"
#include "impl/IgnoredItemCodec.h"
#include "impl/MessageFields.h"
#include "impl/TextMessageSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Messages by id, as many of the leading ones as fit one frame. No error
// travels; an empty item follows the list.
class TextMessagesResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::TextMessagesResponse;

    // Nine tenths of the frame data limit: the list's own bytes never pass
    // it, so that the whole message always fits one frame.
    static constexpr int kMaxTextMessagesByteArraySize = 7549747;

    TextMessagesResponse(qint32 requestId, const TextMessageList &textMessages);

    static TextMessagesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const TextMessageList &textMessages() const { return m_textMessages; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessagesResponse();

    TextMessageList m_textMessages;
    client_server_protocol_impl::IgnoredItem m_reserved;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&TextMessagesResponse::m_textMessages,
                  SerializerCodec<TextMessageList, TextMessageSerializer>> {"m_textMessages.size()",
                                                                            Print::Size},
            Field<&TextMessagesResponse::m_reserved, IgnoredItemCodec> {"reserved", Print::None},
        };
    }
};

} // namespace client_server_protocol

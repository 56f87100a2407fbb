#pragma once

#include "AttachmentList.h"
#include "Response.h"
#include "TextMessageList.h"
#include "impl/AttachmentSerializer.h"
#include "impl/IgnoredItemCodec.h"
#include "impl/MessageFields.h"
#include "impl/TextMessageSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A room's newest messages with their attachments, all of them written.
// No error travels; an empty item stands between the two lists.
class LatestTextMessagesInRoomResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::LatestTextMessagesInRoomResponse;

    LatestTextMessagesInRoomResponse(qint32 requestId, qint64 roomId,
                                     const TextMessageList &textMessages,
                                     const AttachmentList &attachments);

    static LatestTextMessagesInRoomResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const TextMessageList &textMessages() const { return m_textMessages; }
    const AttachmentList &attachments() const { return m_attachments; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    LatestTextMessagesInRoomResponse();

    qint64 m_roomId = 0;
    TextMessageList m_textMessages;
    client_server_protocol_impl::IgnoredItem m_reserved;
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
            Field<&LatestTextMessagesInRoomResponse::m_roomId> {"m_roomId"},
            Field<&LatestTextMessagesInRoomResponse::m_textMessages,
                  SerializerCodec<TextMessageList, TextMessageSerializer>> {"m_textMessages.size()",
                                                                            Print::Size},
            Field<&LatestTextMessagesInRoomResponse::m_reserved, IgnoredItemCodec> {"reserved",
                                                                                    Print::None},
            Field<&LatestTextMessagesInRoomResponse::m_attachments,
                  SerializerCodec<AttachmentList, AttachmentSerializer>> {"m_attachments.size()",
                                                                          Print::Size},
        };
    }
};

} // namespace client_server_protocol

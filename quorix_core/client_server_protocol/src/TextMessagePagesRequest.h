#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the page checksums of one room.
class TextMessagePagesRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::TextMessagePagesRequest;

    TextMessagePagesRequest(qint32 requestId, qint64 roomId, qint32 textMessagesPerPage);

    static TextMessagePagesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint32 textMessagesPerPage() const { return m_textMessagesPerPage; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessagePagesRequest();

    qint64 m_roomId = 0;
    qint32 m_textMessagesPerPage = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .nullLabel = "isNull()",
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&TextMessagePagesRequest::m_roomId> {"m_roomId"},
            Field<&TextMessagePagesRequest::m_textMessagesPerPage> {
                .label = "m_textMessagesPerPage", .presence = whenCountExactly(3)},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for one checksum per room over pages of the given size.
class TextMessageSummaryChecksumsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::TextMessageSummaryChecksumsRequest;

    TextMessageSummaryChecksumsRequest(qint32 requestId, qint32 textMessagesPerPage);

    static TextMessageSummaryChecksumsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 textMessagesPerPage() const { return m_textMessagesPerPage; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessageSummaryChecksumsRequest();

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
            Field<&TextMessageSummaryChecksumsRequest::m_textMessagesPerPage> {
                .label = "m_textMessagesPerPage", .presence = whenCountExactly(2)},
        };
    }
};

} // namespace client_server_protocol

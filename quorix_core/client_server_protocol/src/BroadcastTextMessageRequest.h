#pragma once

#include <QByteArray>
#include <QString>

#include "Request.h"
#include "Response.h"
#include "TextMarkupType.h"
#include "TextMessageBroadcastRecipients.h"
#include "TextMessageType.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Sends one message to many users and rooms. Unreadable recipients read as
// null recipients; the request still reads.
class BroadcastTextMessageRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::BroadcastTextMessageRequest;

    BroadcastTextMessageRequest(qint32 requestId, const TextMessageBroadcastRecipients &recipients,
                                const TextMessageType &textMessageType,
                                const TextMarkupType &textMarkupType, const QString &text,
                                const QByteArray &properties);

    static BroadcastTextMessageRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const TextMessageBroadcastRecipients &recipients() const { return m_recipients; }
    TextMessageType textMessageType() const { return m_textMessageType; }
    TextMarkupType textMarkupType() const { return m_textMarkupType; }
    const QString &text() const { return m_text; }
    const QByteArray &properties() const { return m_properties; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    BroadcastTextMessageRequest();

    TextMessageBroadcastRecipients m_recipients;
    TextMessageType m_textMessageType;
    TextMarkupType m_textMarkupType;
    QString m_text;
    QByteArray m_properties;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&BroadcastTextMessageRequest::m_recipients> {"m_recipients.toString()",
                                                               Print::ToString},
            Field<&BroadcastTextMessageRequest::m_textMessageType> {"m_textMessageType.name()",
                                                                    Print::Name},
            Field<&BroadcastTextMessageRequest::m_textMarkupType> {"m_textMarkupType.name()",
                                                                   Print::Name},
            Field<&BroadcastTextMessageRequest::m_text> {"m_text"},
            Field<&BroadcastTextMessageRequest::m_properties> {"m_properties.length()",
                                                               Print::Size},
        };
    }
};

class BroadcastTextMessageResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::BroadcastTextMessageResponse;

    BroadcastTextMessageResponse(qint32 requestId, const ResponseError &error);

    static BroadcastTextMessageResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    BroadcastTextMessageResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

namespace client_server_protocol_impl {

template<>
struct SampleValue<TextMessageBroadcastRecipients>
{
    static TextMessageBroadcastRecipients make(int seed, bool)
    {
        return TextMessageBroadcastRecipients({seed, 7}, false, {3}, true);
    }
};

} // namespace client_server_protocol_impl

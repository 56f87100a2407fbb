#pragma once

#include <QByteArray>
#include <QString>

#include "Request.h"
#include "TextMarkupType.h"
#include "TextMessageType.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Replaces a text message's type, markup, text and properties.
class UpdateTextMessageRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::UpdateTextMessageRequest;

    UpdateTextMessageRequest(qint32 requestId, qint64 textMessageId,
                             const TextMessageType &textMessageType,
                             const TextMarkupType &textMarkupType, const QString &text,
                             const QByteArray &properties);

    static UpdateTextMessageRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }
    TextMarkupType textMarkupType() const { return m_textMarkupType; }
    const QString &text() const { return m_text; }
    const QByteArray &properties() const { return m_properties; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UpdateTextMessageRequest();

    qint64 m_textMessageId = 0;
    TextMessageType m_textMessageType;
    TextMarkupType m_textMarkupType;
    QString m_text;
    QByteArray m_properties;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UpdateTextMessageRequest::m_textMessageId> {"m_textMessageId"},
            Field<&UpdateTextMessageRequest::m_textMessageType> {"m_textMessageType.name()",
                                                                 Print::Name},
            Field<&UpdateTextMessageRequest::m_textMarkupType> {"m_textMarkupType.name()",
                                                                Print::Name},
            Field<&UpdateTextMessageRequest::m_text> {"m_text"},
            Field<&UpdateTextMessageRequest::m_properties> {"m_properties.size()", Print::Size},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include <QByteArray>
#include <QString>

#include "Request.h"
#include "TextMarkupType.h"
#include "TextMessageType.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Posts a text message, or a reply when the parent id is positive. The
// properties stay bytes here; the receiver parses them.
class CreateTextMessageRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CreateTextMessageRequest;

    CreateTextMessageRequest(qint32 requestId, qint64 roomId, qint64 parentTextMessageId,
                             const TextMessageType &textMessageType,
                             const TextMarkupType &textMarkupType, const QString &text,
                             const QByteArray &properties);

    static CreateTextMessageRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }
    TextMarkupType textMarkupType() const { return m_textMarkupType; }
    const QString &text() const { return m_text; }
    const QByteArray &properties() const { return m_properties; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CreateTextMessageRequest();

    qint64 m_roomId = 0;
    qint64 m_parentTextMessageId = 0;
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
            Field<&CreateTextMessageRequest::m_roomId> {"m_roomId"},
            Field<&CreateTextMessageRequest::m_parentTextMessageId> {"m_parentTextMessageId"},
            Field<&CreateTextMessageRequest::m_textMessageType> {"m_textMessageType.name()",
                                                                 Print::Name},
            Field<&CreateTextMessageRequest::m_textMarkupType> {"m_textMarkupType.name()",
                                                                Print::Name},
            Field<&CreateTextMessageRequest::m_text> {"m_text"},
            Field<&CreateTextMessageRequest::m_properties> {"m_properties.length()", Print::Size},
        };
    }
};

} // namespace client_server_protocol

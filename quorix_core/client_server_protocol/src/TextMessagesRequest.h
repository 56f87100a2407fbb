#pragma once

#include <QVector>

#include "Request.h"
#include "impl/IdBytesCodec.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for messages by id; the ids travel packed in one ByteArray.
class TextMessagesRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::TextMessagesRequest;

    TextMessagesRequest(qint32 requestId, const QVector<qint64> &textMessageIds);

    static TextMessagesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QVector<qint64> &textMessageIds() const { return m_textMessageIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TextMessagesRequest();

    QVector<qint64> m_textMessageIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&TextMessagesRequest::m_textMessageIds, IdBytesCodec> {"m_textMessageIds.size()",
                                                                         Print::Size},
        };
    }
};

} // namespace client_server_protocol

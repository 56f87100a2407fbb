#pragma once

#include "Request.h"
#include "Response.h"
#include "TextMessageType.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Makes a message a regular one, an issue or a meeting. Its text always
// lists the fields, also when null.
class SetTextMessageTypeRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetTextMessageTypeRequest;

    SetTextMessageTypeRequest(qint32 requestId, qint64 textMessageId,
                              const TextMessageType &textMessageType);

    static SetTextMessageTypeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetTextMessageTypeRequest();

    qint64 m_textMessageId = -1;
    TextMessageType m_textMessageType;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetTextMessageTypeRequest::m_textMessageId> {"m_textMessageId"},
            Field<&SetTextMessageTypeRequest::m_textMessageType> {"m_textMessageType.name()",
                                                                  Print::Name},
        };
    }
};

class SetTextMessageTypeResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetTextMessageTypeResponse;

    SetTextMessageTypeResponse(qint32 requestId, const ResponseError &error);

    static SetTextMessageTypeResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetTextMessageTypeResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

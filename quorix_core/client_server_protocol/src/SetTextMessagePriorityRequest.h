#pragma once

#include "Request.h"
#include "Response.h"
#include "TextMessagePriority.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Changes a message's priority. Its text always lists the fields, also when
// null.
class SetTextMessagePriorityRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetTextMessagePriorityRequest;

    SetTextMessagePriorityRequest(qint32 requestId, qint64 textMessageId,
                                  const TextMessagePriority &textMessagePriority);

    static SetTextMessagePriorityRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }
    TextMessagePriority textMessagePriority() const { return m_textMessagePriority; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetTextMessagePriorityRequest();

    qint64 m_textMessageId = -1;
    TextMessagePriority m_textMessagePriority;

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
            Field<&SetTextMessagePriorityRequest::m_textMessageId> {"m_textMessageId"},
            Field<&SetTextMessagePriorityRequest::m_textMessagePriority> {
                "m_textMessagePriority.name()", Print::Name},
        };
    }
};

class SetTextMessagePriorityResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetTextMessagePriorityResponse;

    SetTextMessagePriorityResponse(qint32 requestId, const ResponseError &error);

    static SetTextMessagePriorityResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetTextMessagePriorityResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

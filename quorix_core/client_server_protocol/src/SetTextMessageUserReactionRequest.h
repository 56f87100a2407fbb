#pragma once

#include <QString>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Sets the sender's one reaction on a message; the same text again or an
// empty one takes it away.
class SetTextMessageUserReactionRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetTextMessageUserReactionRequest;

    SetTextMessageUserReactionRequest(qint32 requestId, qint64 textMessageId,
                                      const QString &reactionUnicodeText);

    static SetTextMessageUserReactionRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }
    const QString &reactionUnicodeText() const { return m_reactionUnicodeText; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetTextMessageUserReactionRequest();

    qint64 m_textMessageId = -1;
    QString m_reactionUnicodeText;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .nullLabel = nullptr,
        .requestIdLabel = "m_requestId",
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetTextMessageUserReactionRequest::m_textMessageId> {"m_textMessageId"},
            Field<&SetTextMessageUserReactionRequest::m_reactionUnicodeText> {
                "m_reactionUnicodeText"},
        };
    }
};

class SetTextMessageUserReactionResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetTextMessageUserReactionResponse;

    SetTextMessageUserReactionResponse(qint32 requestId, const ResponseError &error);

    static SetTextMessageUserReactionResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetTextMessageUserReactionResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

/*
 * Pairs the request to delete one text message with its reply. The request holds the message id,
 * and the reply relies on the request id and error of its base. The private default constructors
 * make the null forms, and the static traits and field tables give the shared codec what it needs
 * to convert both classes.
 */
#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Deletes a text message.
class DeleteTextMessageRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::DeleteTextMessageRequest;

    DeleteTextMessageRequest(qint32 requestId, qint64 textMessageId);

    static DeleteTextMessageRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 textMessageId() const { return m_textMessageId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteTextMessageRequest();

    // Starts at 0 for the null form, unlike the created message id in CreateTextMessageResponse,
    // which starts at -1.
    qint64 m_textMessageId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&DeleteTextMessageRequest::m_textMessageId> {"m_textMessageId"},
        };
    }
};

// Does not name the deleted message; the request id is the link back to the request that held its
// id.
class DeleteTextMessageResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::DeleteTextMessageResponse;

    DeleteTextMessageResponse(qint32 requestId, const ResponseError &error);

    static DeleteTextMessageResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeleteTextMessageResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

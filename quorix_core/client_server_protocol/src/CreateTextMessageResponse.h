/*
 * Reports the outcome of creating a text message, with one public constructor for a failure and
 * one for a new id. MessageAccess is a friend so that it can reach the private null form, while
 * fields() describes the id for conversion and printing.
 */
#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The id of the text message just created; -1 when the request failed.
class CreateTextMessageResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::CreateTextMessageResponse;

    CreateTextMessageResponse(qint32 requestId, const ResponseError &error);
    CreateTextMessageResponse(qint32 requestId, qint64 createdTextMessageId);

    static CreateTextMessageResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 createdTextMessageId() const { return m_createdTextMessageId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CreateTextMessageResponse();

    // The null and error forms keep -1; the constructor that takes an id replaces it and pairs it
    // with a default ResponseError.
    qint64 m_createdTextMessageId = -1;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&CreateTextMessageResponse::m_createdTextMessageId> {"m_createdTextMessageId"},
        };
    }
};

} // namespace client_server_protocol

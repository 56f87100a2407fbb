#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The id of the text message just changed; -1 when the update failed.
class UpdateTextMessageResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::UpdateTextMessageResponse;

    UpdateTextMessageResponse(qint32 requestId, const ResponseError &error);
    UpdateTextMessageResponse(qint32 requestId, qint64 updatedTextMessageId);

    static UpdateTextMessageResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 updatedTextMessageId() const { return m_updatedTextMessageId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    UpdateTextMessageResponse();

    qint64 m_updatedTextMessageId = -1;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&UpdateTextMessageResponse::m_updatedTextMessageId> {"m_updatedTextMessageId"},
        };
    }
};

} // namespace client_server_protocol

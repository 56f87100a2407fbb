#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The client's timestamp back with the server's clock. No error travels:
// an error answer shows as both timestamps 0.
class PingResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::PingResponse;

    PingResponse(qint32 requestId, const ResponseError &error);
    PingResponse(qint32 requestId, qint64 clientTimestampUtcInMillis,
                 qint64 serverTimestampUtcInMillis);

    static PingResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 clientTimestampUtcInMillis() const { return m_clientTimestampUtcInMillis; }
    qint64 serverTimestampUtcInMillis() const { return m_serverTimestampUtcInMillis; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    PingResponse();

    qint64 m_clientTimestampUtcInMillis = 0;
    qint64 m_serverTimestampUtcInMillis = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&PingResponse::m_clientTimestampUtcInMillis> {"m_clientTimestampUtcInMillis"},
            Field<&PingResponse::m_serverTimestampUtcInMillis> {
                .label = "m_serverTimestampUtcInMillis", .presence = whenCountAtLeast(3)},
        };
    }
};

} // namespace client_server_protocol

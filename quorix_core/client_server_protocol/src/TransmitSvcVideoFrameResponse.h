#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Answers a video frame at once with the server's clock; it has no error
// item.
class TransmitSvcVideoFrameResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::TransmitSvcVideoFrameResponse;

    TransmitSvcVideoFrameResponse(qint32 requestId, qint64 serverUtcTimestampInMillis);

    static TransmitSvcVideoFrameResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 serverUtcTimestampInMillis() const { return m_serverUtcTimestampInMillis; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    TransmitSvcVideoFrameResponse();

    qint64 m_serverUtcTimestampInMillis = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = TransmitSvcVideoFrameResponse;
        return std::tuple {
            Field<&X::m_serverUtcTimestampInMillis> {"m_serverUtcTimestampInMillis"},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Measures a round trip and hands over the previous one.
class PingRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::PingRequest;

    PingRequest(qint32 requestId, qint64 clientTimestampUtcInMillis,
                qint16 previousRoundTripTimeInMillis);

    static PingRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 clientTimestampUtcInMillis() const { return m_clientTimestampUtcInMillis; }
    qint16 previousRoundTripTimeInMillis() const { return m_previousRoundTripTimeInMillis; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    PingRequest();

    qint64 m_clientTimestampUtcInMillis = 0;
    qint16 m_previousRoundTripTimeInMillis = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&PingRequest::m_clientTimestampUtcInMillis> {"m_clientTimestampUtcInMillis"},
            Field<&PingRequest::m_previousRoundTripTimeInMillis> {
                .label = "m_previousRoundTripTimeInMillis", .presence = whenCountAtLeast(3)},
        };
    }
};

} // namespace client_server_protocol

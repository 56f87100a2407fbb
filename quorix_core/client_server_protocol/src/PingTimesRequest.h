#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the latest round-trip times of each connected session.
class PingTimesRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::PingTimesRequest;

    PingTimesRequest(qint32 requestId, qint32 maxPingTimesCount);

    static PingTimesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 maxPingTimesCount() const { return m_maxPingTimesCount; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    PingTimesRequest();

    qint32 m_maxPingTimesCount = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&PingTimesRequest::m_maxPingTimesCount> {"m_maxPingTimesCount"},
        };
    }
};

} // namespace client_server_protocol

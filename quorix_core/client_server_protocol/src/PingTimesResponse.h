#pragma once

#include "PingTimes.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "impl/PayloadCodecs.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The latest round-trip times of every session of the users who share a room
// with the requester.
class PingTimesResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::PingTimesResponse;

    PingTimesResponse(qint32 requestId, const PingTimes &pingTimes);

    static PingTimesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const PingTimes &pingTimes() const { return m_pingTimes; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    PingTimesResponse();

    PingTimes m_pingTimes;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        // A user's sessions read back in the reverse of their wire order, so
        // a second write may order them differently.
        .reencodesStably = false,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&PingTimesResponse::m_pingTimes, PingTimesPairsCodec> {"m_pingTimes.toString()",
                                                                         Print::ToString},
        };
    }
};

} // namespace client_server_protocol

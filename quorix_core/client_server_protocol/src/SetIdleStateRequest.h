#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Whether the sender's session went idle or became active again.
class SetIdleStateRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetIdleStateRequest;

    SetIdleStateRequest(qint32 requestId, bool isIdleState);

    static SetIdleStateRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    bool isIdleState() const { return m_isIdleState; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetIdleStateRequest();

    bool m_isIdleState = false;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetIdleStateRequest::m_isIdleState> {"m_isIdleState"},
        };
    }
};

class SetIdleStateResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetIdleStateResponse;

    SetIdleStateResponse(qint32 requestId, const ResponseError &error);

    static SetIdleStateResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetIdleStateResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

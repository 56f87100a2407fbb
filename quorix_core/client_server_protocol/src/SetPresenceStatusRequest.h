#pragma once

#include "PresenceStatus.h"
#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The presence status the user chose. An unknown number reads as
// Undefined, logged by the status class.
class SetPresenceStatusRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::SetPresenceStatusRequest;

    SetPresenceStatusRequest(qint32 requestId, PresenceStatus presenceStatus);

    static SetPresenceStatusRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    PresenceStatus presenceStatus() const { return m_presenceStatus; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPresenceStatusRequest();

    PresenceStatus m_presenceStatus;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&SetPresenceStatusRequest::m_presenceStatus> {.label = "m_presenceStatus.name()",
                                                                .print = Print::Name},
        };
    }
};

class SetPresenceStatusResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetPresenceStatusResponse;

    SetPresenceStatusResponse(qint32 requestId, const ResponseError &error);

    static SetPresenceStatusResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetPresenceStatusResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

/*
 * Answers a declined invite with the request id and an error state alone.
 */
#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Has no members of its own: the outcome is read from the error held by Response, and the empty
// field table tells the codec that no items follow the response head.
class DeclineInviteResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::DeclineInviteResponse;

    DeclineInviteResponse(qint32 requestId, const ResponseError &error);

    static DeclineInviteResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DeclineInviteResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Response,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

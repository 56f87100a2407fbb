#pragma once

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Ends the sending client's user session.
class LogoutRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::LogoutRequest;

    LogoutRequest(qint32 requestId);

    static LogoutRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    LogoutRequest();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields() { return std::tuple<>(); }
};

class LogoutResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::LogoutResponse;

    LogoutResponse(qint32 requestId, const ResponseError &error);

    static LogoutResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    LogoutResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Response,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

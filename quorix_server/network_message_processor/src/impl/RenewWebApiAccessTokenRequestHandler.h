#pragma once

#include "RenewWebApiAccessTokenRequest.h"
#include "RequestHandler.h"

namespace network_message_processor_impl {

// Issues a new web API access token for a user, replacing the earlier one.
class RenewWebApiAccessTokenRequestHandler : public RequestHandler
{
public:
    explicit RenewWebApiAccessTokenRequestHandler(
        const client_server_protocol::RenewWebApiAccessTokenRequest &request);
    ~RenewWebApiAccessTokenRequestHandler() override;

    client_server_protocol::Response *handle() override;

    static constexpr int kTokenSize = 16;
    static constexpr qint64 kDefaultLifetimeMillis = 30LL * 24 * 3600 * 1000;
    static constexpr qint64 kMaxLifetimeMillis = 365LL * 24 * 3600 * 1000;

    // When a token asked to run out at requestedUtcInMillis really does.
    static qint64 expiryUtcInMillis(qint64 requestedUtcInMillis, qint64 nowUtcInMillis);

private:
    client_server_protocol::RenewWebApiAccessTokenRequest m_request;
};

} // namespace network_message_processor_impl

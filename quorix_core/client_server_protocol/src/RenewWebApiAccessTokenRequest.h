#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for a new web API token for a user, expiring at the given time.
class RenewWebApiAccessTokenRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::RenewWebApiAccessTokenRequest;

    RenewWebApiAccessTokenRequest(qint32 requestId, qint64 targetUserId, qint64 expireUtcInMillis);

    static RenewWebApiAccessTokenRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 targetUserId() const { return m_targetUserId; }
    qint64 expireUtcInMillis() const { return m_expireUtcInMillis; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RenewWebApiAccessTokenRequest();

    qint64 m_targetUserId = 0;
    qint64 m_expireUtcInMillis = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&RenewWebApiAccessTokenRequest::m_targetUserId> {"m_targetUserId"},
            Field<&RenewWebApiAccessTokenRequest::m_expireUtcInMillis> {"m_expireUtcInMillis"},
        };
    }
};

} // namespace client_server_protocol

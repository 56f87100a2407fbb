#pragma once

#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A new web API access token for the target user; empty when there is no
// such user. The token is a credential: texts and logs show its size only.
class RenewWebApiAccessTokenResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::RenewWebApiAccessTokenResponse;

    RenewWebApiAccessTokenResponse(qint32 requestId, const QByteArray &webApiAccessToken);

    static RenewWebApiAccessTokenResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &webApiAccessToken() const { return m_webApiAccessToken; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RenewWebApiAccessTokenResponse();

    QByteArray m_webApiAccessToken;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&RenewWebApiAccessTokenResponse::m_webApiAccessToken> {
                .label = "m_webApiAccessToken.size()", .print = Print::Size, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include <QString>

#include "Request.h"
#include "Response.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The token under which the client's platform delivers incoming-call push
// notifications. The token addresses the device: it shows only by its size.
class SetVoIPDeviceTokenRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetVoIPDeviceTokenRequest;

    SetVoIPDeviceTokenRequest(qint32 requestId, const QString &voIPDeviceToken);

    static SetVoIPDeviceTokenRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QString &voIPDeviceToken() const { return m_voIPDeviceToken; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetVoIPDeviceTokenRequest();

    QString m_voIPDeviceToken;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SetVoIPDeviceTokenRequest;
        return std::tuple {
            Field<&X::m_voIPDeviceToken> {
                .label = "m_voIPDeviceToken.size()", .print = Print::Size, .sensitive = true},
        };
    }
};

class SetVoIPDeviceTokenResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SetVoIPDeviceTokenResponse;

    SetVoIPDeviceTokenResponse(qint32 requestId, const ResponseError &error);

    static SetVoIPDeviceTokenResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SetVoIPDeviceTokenResponse();

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Response,
        .reading = client_server_protocol_impl::Reading::Sequential,
    };
    static constexpr auto fields() { return std::tuple<>(); }
};

} // namespace client_server_protocol

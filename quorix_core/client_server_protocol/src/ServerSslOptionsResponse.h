#pragma once

#include "Response.h"
#include "ServerSslOptions.h"
#include "impl/MessageFields.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The stored certificate settings, sent with an empty key password.
class ServerSslOptionsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::ServerSslOptionsResponse;

    ServerSslOptionsResponse(qint32 requestId, const ResponseError &error,
                             const ServerSslOptions &serverSslOptions);

    static ServerSslOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const ServerSslOptions &serverSslOptions() const { return m_serverSslOptions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ServerSslOptionsResponse();

    ServerSslOptions m_serverSslOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::responseTraits(
            client_server_protocol_impl::Reading::Sequential);
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ServerSslOptionsResponse::m_serverSslOptions> {
                .label = "m_serverSslOptions.toString()", .print = Print::None, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol

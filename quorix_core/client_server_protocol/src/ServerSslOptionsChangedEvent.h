#pragma once

#include "NetworkMessage.h"
#include "ServerSslOptions.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The listener certificate options after they changed; bytes the record cannot read give null
// options, not a null event. The record holds a password or key: its own text hides them, and a
// failed read shows its bytes by size only.
class ServerSslOptionsChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::ServerSslOptionsChangedEvent;

    explicit ServerSslOptionsChangedEvent(const ServerSslOptions &serverSslOptions);

    static ServerSslOptionsChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const ServerSslOptions &serverSslOptions() const { return m_serverSslOptions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ServerSslOptionsChangedEvent();

    ServerSslOptions m_serverSslOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = ServerSslOptionsChangedEvent;
        return std::tuple {
            Field<&X::m_serverSslOptions> {
                .label = "m_serverSslOptions", .print = Print::None, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol

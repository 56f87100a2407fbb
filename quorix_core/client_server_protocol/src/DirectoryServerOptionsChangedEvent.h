#pragma once

#include "DirectoryServerOptions.h"
#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "impl/SettingsSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The directory server options after they changed; bytes the record cannot read give null options,
// not a null event.
// The record holds a password or key: its own text hides them, and a failed
// read shows its bytes by size only.
class DirectoryServerOptionsChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::DirectoryServerOptionsChangedEvent;

    explicit DirectoryServerOptionsChangedEvent(
        const DirectoryServerOptions &directoryServerOptions);

    static DirectoryServerOptionsChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const DirectoryServerOptions &directoryServerOptions() const
    {
        return m_directoryServerOptions;
    }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    DirectoryServerOptionsChangedEvent();

    DirectoryServerOptions m_directoryServerOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = DirectoryServerOptionsChangedEvent;
        return std::tuple {
            Field<&X::m_directoryServerOptions> {
                .label = "m_directoryServerOptions", .print = Print::None, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol

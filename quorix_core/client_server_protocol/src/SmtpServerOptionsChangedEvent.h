#pragma once

#include "NetworkMessage.h"
#include "SmtpServerOptions.h"
#include "impl/MessageFields.h"
#include "impl/MessageSamples.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The mail server options after they changed; bytes the record cannot read give null options,
// not a null event.
// The record holds a password or key: its own text hides them, and a failed
// read shows its bytes by size only.
class SmtpServerOptionsChangedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::SmtpServerOptionsChangedEvent;

    explicit SmtpServerOptionsChangedEvent(const SmtpServerOptions &smtpServerOptions);

    static SmtpServerOptionsChangedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    SmtpServerOptionsChangedEvent();

    SmtpServerOptions m_smtpServerOptions;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::Sequential,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = SmtpServerOptionsChangedEvent;
        return std::tuple {
            Field<&X::m_smtpServerOptions> {
                .label = "m_smtpServerOptions", .print = Print::None, .sensitive = true},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include <QByteArray>

#include "CallEndReason.h"
#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Tells a session to drop a call, and why.
class CallEndedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CallEndedEvent;

    CallEndedEvent(const QByteArray &callId, const CallEndReason &reason);

    static CallEndedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }
    const CallEndReason &reason() const { return m_reason; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CallEndedEvent();

    QByteArray m_callId;
    CallEndReason m_reason;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = CallEndedEvent;
        return std::tuple {
            Field<&X::m_callId> {"m_callId"},
            Field<&X::m_reason, EnumCodec<CallEndReason, Int8Codec>> {"m_reason", Print::Name},
        };
    }
};

} // namespace client_server_protocol

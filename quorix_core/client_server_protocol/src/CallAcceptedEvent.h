#pragma once

#include <QByteArray>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Tells the caller that the callee accepted.
class CallAcceptedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::CallAcceptedEvent;

    explicit CallAcceptedEvent(const QByteArray &callId);

    static CallAcceptedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    CallAcceptedEvent();

    QByteArray m_callId;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = CallAcceptedEvent;
        return std::tuple {
            Field<&X::m_callId> {"m_callId"},
        };
    }
};

} // namespace client_server_protocol

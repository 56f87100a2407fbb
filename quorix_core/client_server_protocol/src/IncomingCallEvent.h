#pragma once

#include <QByteArray>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Rings the callee's sessions.
class IncomingCallEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::IncomingCallEvent;

    IncomingCallEvent(const QByteArray &callId, qint64 roomId, qint64 callerUserId);

    static IncomingCallEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QByteArray &callId() const { return m_callId; }
    qint64 roomId() const { return m_roomId; }
    qint64 callerUserId() const { return m_callerUserId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    IncomingCallEvent();

    QByteArray m_callId;
    qint64 m_roomId = 0;
    qint64 m_callerUserId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = IncomingCallEvent;
        return std::tuple {
            Field<&X::m_callId> {"m_callId"},
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_callerUserId> {"m_callerUserId"},
        };
    }
};

} // namespace client_server_protocol

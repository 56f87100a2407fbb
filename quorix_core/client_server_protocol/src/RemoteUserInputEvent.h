#pragma once

#include <QByteArray>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Input of the controlling user, relayed to the controlled user's sessions.
// The input may hold typed text: it shows only by its size.
class RemoteUserInputEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::RemoteUserInputEvent;

    RemoteUserInputEvent(qint64 roomId, qint64 masterUserId, qint64 slaveUserId,
                         const QByteArray &eventData);

    static RemoteUserInputEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 masterUserId() const { return m_masterUserId; }
    qint64 slaveUserId() const { return m_slaveUserId; }
    const QByteArray &eventData() const { return m_eventData; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RemoteUserInputEvent();

    qint64 m_roomId = 0;
    qint64 m_masterUserId = 0;
    qint64 m_slaveUserId = 0;
    QByteArray m_eventData;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = RemoteUserInputEvent;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_masterUserId> {"m_masterUserId"},
            Field<&X::m_slaveUserId> {"m_slaveUserId"},
            Field<&X::m_eventData> {"m_eventData", Print::None},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include <QVector>

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Tells the users concerned whom the sharing user now lets control its
// screen in a room.
class RemoteControlEnabledEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::RemoteControlEnabledEvent;

    RemoteControlEnabledEvent(qint64 allowerUserId, qint64 roomId,
                              const QVector<qint64> &enabledUserIds);

    static RemoteControlEnabledEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 allowerUserId() const { return m_allowerUserId; }
    qint64 roomId() const { return m_roomId; }
    const QVector<qint64> &enabledUserIds() const { return m_enabledUserIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RemoteControlEnabledEvent();

    qint64 m_allowerUserId = -1;
    qint64 m_roomId = -1;
    QVector<qint64> m_enabledUserIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .nullLabel = "isNull()",
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = RemoteControlEnabledEvent;
        return std::tuple {
            Field<&X::m_allowerUserId> {"m_allowerUserId"},
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_enabledUserIds> {"m_enabledUserIds"},
        };
    }
};

} // namespace client_server_protocol

#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// A client's notice that its screen sharing in a room has finished.
class NotifyScreenSharingFinishedCommand : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::NotifyScreenSharingFinishedCommand;

    explicit NotifyScreenSharingFinishedCommand(qint64 roomId);

    static NotifyScreenSharingFinishedCommand fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    NotifyScreenSharingFinishedCommand();

    qint64 m_roomId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::None,
        .reading = client_server_protocol_impl::Reading::ByIndex,
        .requestIdLabel = nullptr,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = NotifyScreenSharingFinishedCommand;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
        };
    }
};

} // namespace client_server_protocol

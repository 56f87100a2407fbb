/*
 * Declares an event that names a room and the user whose screen sharing there is over. It derives
 * straight from NetworkMessage, so unlike the requests and responses it takes no request id. The
 * codec side reads its layout from kTraits and fields().
 */
#pragma once

#include "NetworkMessage.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Tells a room's members that a user's screen sharing there ended.
class ScreenSharingFinishedEvent : public NetworkMessage
{
public:
    static constexpr NetworkMessageType::Value kType
        = NetworkMessageType::ScreenSharingFinishedEvent;

    ScreenSharingFinishedEvent(qint64 roomId, qint64 screenPublisherUserId);

    static ScreenSharingFinishedEvent fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    ScreenSharingFinishedEvent();

    // The private constructor sets neither id, so these initializers are what keeps both from
    // holding indeterminate values.
    qint64 m_roomId = 0;
    qint64 m_screenPublisherUserId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::eventTraits(client_server_protocol_impl::Reading::ByIndex);
    // The entries follow the constructor's order, room and then user. As both have the same type,
    // swapping them would compile and yet change the layout given to the codec.
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&ScreenSharingFinishedEvent::m_roomId> {"m_roomId"},
            Field<&ScreenSharingFinishedEvent::m_screenPublisherUserId> {"m_screenPublisherUserId"},
        };
    }
};

} // namespace client_server_protocol

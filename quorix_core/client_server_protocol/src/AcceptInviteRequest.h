/*
 * Carries the room id and the sender's user id of the invite being accepted. The constructor fills
 * both, and fields() lists them so that the macro in the .cpp can convert the message.
 */
#pragma once

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The invited user accepts an invite.
class AcceptInviteRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::AcceptInviteRequest;

    // Room first, then sender. Both are qint64, so swapped arguments compile without complaint:
    // (5, 7, 12) means request 5, room 7, sender 12.
    AcceptInviteRequest(qint32 requestId, qint64 roomId, qint64 senderUserId);

    static AcceptInviteRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint64 senderUserId() const { return m_senderUserId; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    AcceptInviteRequest();

    qint64 m_roomId = 0;
    qint64 m_senderUserId = 0;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::Request,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = AcceptInviteRequest;
        return std::tuple {
            Field<&X::m_roomId> {"m_roomId"},
            Field<&X::m_senderUserId> {"m_senderUserId"},
        };
    }
};

} // namespace client_server_protocol

/*
 * Declares a request that carries a list of room ids after its request id. Outside code builds it
 * with the public constructor, while the codec side gets in through MessageAccess and learns the
 * members from kTraits and fields(). A member missing from fields() is unknown to code that works
 * from that list.
 */
#pragma once

#include <QVector>

#include "Request.h"
#include "impl/MessageFields.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Asks for the rooms among the ids of which the sender is a member.
class RoomsByRoomIdsRequest : public Request
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::RoomsByRoomIdsRequest;

    RoomsByRoomIdsRequest(qint32 requestId, const QVector<qint64> &roomIds);

    static RoomsByRoomIdsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QVector<qint64> &roomIds() const { return m_roomIds; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    // Private, so that a request without an id can be made only by the class itself and its
    // friend.
    RoomsByRoomIdsRequest();

    QVector<qint64> m_roomIds;

public:
    static constexpr client_server_protocol_impl::MessageTraits kTraits
        = client_server_protocol_impl::requestTraits(client_server_protocol_impl::Reading::ByIndex);
    // The member pointer ties the entry to m_roomIds at compile time, so renaming the member
    // breaks the build here; the label is a plain string and has to be changed by hand.
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        return std::tuple {
            Field<&RoomsByRoomIdsRequest::m_roomIds> {"m_roomIds"},
        };
    }
};

} // namespace client_server_protocol

/*
 * Declares an answer made of two lists, the rooms and the relations between users and rooms. No
 * constructor takes an error and kTraits names a head without one, so this class has no way to
 * report a refusal. Each list is tied in fields() to the serializer that turns it into an argument
 * and back.
 */
#pragma once

#include "Response.h"
#include "RoomList.h"
#include "UserToRoomRelationList.h"
#include "impl/MessageFields.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/RoomSerializer.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The requested rooms the sender is a member of, with every membership of
// those rooms.
class RoomsByRoomIdsResponse : public Response
{
public:
    static constexpr NetworkMessageType::Value kType = NetworkMessageType::RoomsByRoomIdsResponse;

    RoomsByRoomIdsResponse(qint32 requestId, const RoomList &rooms,
                           const UserToRoomRelationList &userToRoomRelations);

    static RoomsByRoomIdsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const RoomList &rooms() const { return m_rooms; }
    const UserToRoomRelationList &userToRoomRelations() const { return m_userToRoomRelations; }

private:
    friend struct client_server_protocol_impl::MessageAccess;
    RoomsByRoomIdsResponse();

    RoomList m_rooms;
    UserToRoomRelationList m_userToRoomRelations;

public:
    // Members of MessageTraits that are not named keep their defaults. The named ones must stay in
    // the order in which the struct declares them, or the initializer does not compile.
    static constexpr client_server_protocol_impl::MessageTraits kTraits {
        .head = client_server_protocol_impl::Head::ResponseWithoutError,
        .reading = client_server_protocol_impl::Reading::ByIndex,
    };
    // The two lists use different serializers, RoomSerializer for the rooms and NetworkMessageUtil
    // for the relations. Print::ToString goes with labels that end in "toString()", so the printed
    // label tells how the value was made.
    static constexpr auto fields()
    {
        using namespace client_server_protocol_impl;
        using X = RoomsByRoomIdsResponse;
        return std::tuple {
            Field<&X::m_rooms, SerializerCodec<RoomList, RoomSerializer>> {"m_rooms.toString()",
                                                                           Print::ToString},
            Field<&X::m_userToRoomRelations,
                  SerializerCodec<UserToRoomRelationList, NetworkMessageUtil>> {
                "m_userToRoomRelations.toString()", Print::ToString},
        };
    }
};

} // namespace client_server_protocol

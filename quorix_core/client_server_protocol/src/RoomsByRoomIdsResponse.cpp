/*
 * Builds the answer that lists rooms and their memberships; QUORIX_MESSAGE stands for the three
 * conversions the class declares.
 */
#include "RoomsByRoomIdsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

RoomsByRoomIdsResponse::RoomsByRoomIdsResponse()
    : Response(kType)
{ }

// The base gets a default ResponseError, so error() on a response built here is NoError with an
// empty text.
RoomsByRoomIdsResponse::RoomsByRoomIdsResponse(qint32 requestId, const RoomList &rooms,
                                               const UserToRoomRelationList &userToRoomRelations)
    : Response(kType, requestId, ResponseError())
    , m_rooms(rooms)
    , m_userToRoomRelations(userToRoomRelations)
{ }

QUORIX_MESSAGE(RoomsByRoomIdsResponse)

} // namespace client_server_protocol

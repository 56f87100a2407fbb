/*
 * Builds the answer to a multi-room add, with or without the list of rooms that the user joined.
 */
#include "AddUserToPublicRoomsResponse.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AddUserToPublicRoomsResponse::AddUserToPublicRoomsResponse()
    : Response(kType)
{ }

AddUserToPublicRoomsResponse::AddUserToPublicRoomsResponse(
    qint32 requestId, const ResponseError &error, const QVector<qint64> &userAddedToRoomIds)
    : Response(kType, requestId, error)
    , m_userAddedToRoomIds(userAddedToRoomIds)
{ }

// Leaves the list empty, which suits an answer that reports an error and has no rooms to name.
AddUserToPublicRoomsResponse::AddUserToPublicRoomsResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(AddUserToPublicRoomsResponse)

} // namespace client_server_protocol

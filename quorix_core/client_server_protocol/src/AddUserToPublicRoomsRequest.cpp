/*
 * Builds the request that adds one user to a list of rooms; the list is stored as given, with no
 * sorting, duplicate removal or emptiness check.
 */
#include "AddUserToPublicRoomsRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

AddUserToPublicRoomsRequest::AddUserToPublicRoomsRequest()
    : Request(kType)
{ }

AddUserToPublicRoomsRequest::AddUserToPublicRoomsRequest(qint32 requestId, qint64 userId,
                                                         const QVector<qint64> &roomIds)
    : Request(kType, requestId)
    , m_userId(userId)
    , m_roomIds(roomIds)
{ }

QUORIX_MESSAGE(AddUserToPublicRoomsRequest)

} // namespace client_server_protocol

#include "ClonePublicRoomRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ClonePublicRoomRequest::ClonePublicRoomRequest()
    : Request(kType)
{ }

ClonePublicRoomRequest::ClonePublicRoomRequest(qint32 requestId, qint64 roomIdToBeCloned,
                                               const QString &clonedRoomName)
    : Request(kType, requestId)
    , m_roomIdToBeCloned(roomIdToBeCloned)
    , m_clonedRoomName(clonedRoomName)
{ }

QUORIX_MESSAGE(ClonePublicRoomRequest)

} // namespace client_server_protocol

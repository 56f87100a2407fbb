#include "SetRoomNotificationsMutedRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetRoomNotificationsMutedRequest::SetRoomNotificationsMutedRequest()
    : Request(kType)
{ }

SetRoomNotificationsMutedRequest::SetRoomNotificationsMutedRequest(qint32 requestId, qint64 roomId,
                                                                   bool isRoomNotificationsMuted)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_isRoomNotificationsMuted(isRoomNotificationsMuted)
{ }

QUORIX_MESSAGE(SetRoomNotificationsMutedRequest)

SetRoomNotificationsMutedResponse::SetRoomNotificationsMutedResponse()
    : Response(kType)
{ }

SetRoomNotificationsMutedResponse::SetRoomNotificationsMutedResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetRoomNotificationsMutedResponse)

} // namespace client_server_protocol

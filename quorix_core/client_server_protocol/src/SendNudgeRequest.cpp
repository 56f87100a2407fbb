/*
 * Builds the nudge request and its response; the request holds a room and a list of users, the
 * response just the base class's id and error.
 */
#include "SendNudgeRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SendNudgeRequest::SendNudgeRequest()
    : Request(kType)
{ }

// The ids are stored as given: duplicates and an empty list are kept.
SendNudgeRequest::SendNudgeRequest(qint32 requestId, qint64 roomId, const QVector<qint64> &userIds)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_userIds(userIds)
{ }

QUORIX_MESSAGE(SendNudgeRequest)

SendNudgeResponse::SendNudgeResponse()
    : Response(kType)
{ }

SendNudgeResponse::SendNudgeResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SendNudgeResponse)

} // namespace client_server_protocol

#include "SetUserIntercomSummaryRequest.h"

#include "impl/MessageCodec.h"

namespace client_server_protocol {

SetUserIntercomSummaryRequest::SetUserIntercomSummaryRequest()
    : Request(kType)
{ }

SetUserIntercomSummaryRequest::SetUserIntercomSummaryRequest(
    qint32 requestId, const QVector<qint64> &listenInRoomIds, const QVector<qint64> &talkToRoomIds,
    const QVector<qint64> &watchVideoInRoomIds, const QVector<qint64> &streamVideoToRoomIds)
    : Request(kType, requestId)
    , m_listenInRoomIds(listenInRoomIds)
    , m_talkToRoomIds(talkToRoomIds)
    , m_watchVideoInRoomIds(watchVideoInRoomIds)
    , m_streamVideoToRoomIds(streamVideoToRoomIds)
{ }

QUORIX_MESSAGE(SetUserIntercomSummaryRequest)

SetUserIntercomSummaryResponse::SetUserIntercomSummaryResponse()
    : Response(kType)
{ }

SetUserIntercomSummaryResponse::SetUserIntercomSummaryResponse(qint32 requestId,
                                                               const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(SetUserIntercomSummaryResponse)

} // namespace client_server_protocol

#include "ClearChatHistoryRequest.h"

#include <QDateTime>
#include <QtNumeric>
#include <limits>

#include "impl/MessageCodec.h"

namespace client_server_protocol {

ClearChatHistoryRequest::ClearChatHistoryRequest()
    : Request(kType)
{ }

ClearChatHistoryRequest::ClearChatHistoryRequest(
    qint32 requestId, qint64 roomId, const TimeRange &topLevelTextMessageCreatedTimeRange)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_topLevelTextMessageCreatedTimeRange(topLevelTextMessageCreatedTimeRange)
{ }

ClearChatHistoryRequest::ClearChatHistoryRequest(qint32 requestId, qint64 roomId,
                                                 qint64 topLevelTextMessageMinAgeMillis)
    : Request(kType, requestId)
    , m_roomId(roomId)
    , m_topLevelTextMessageMinAgeMillis(topLevelTextMessageMinAgeMillis)
{ }

QUORIX_MESSAGE(ClearChatHistoryRequest)

TimeRange ClearChatHistoryRequest::toLocalTimeTopLevelTextMessageCreatedTimeRange() const
{
    if (isNull()) {
        return TimeRange();
    }
    const bool hasAge = m_topLevelTextMessageMinAgeMillis != -1;
    const bool hasRange = !m_topLevelTextMessageCreatedTimeRange.isNull();
    if (!hasAge && !hasRange) {
        qCritical() << "No source of truth";
        return TimeRange();
    }
    if (!hasAge) {
        return m_topLevelTextMessageCreatedTimeRange;
    }
    if (hasRange) {
        qCritical() << "Two different sources of truth";
        return TimeRange();
    }
    // The age comes from the peer: any value, however large, must give a
    // defined end.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 end = 0;
    if (qSubOverflow(now, m_topLevelTextMessageMinAgeMillis, &end)) {
        end = m_topLevelTextMessageMinAgeMillis > 0 ? std::numeric_limits<qint64>::min()
                                                    : std::numeric_limits<qint64>::max();
    }
    return TimeRange(0, end);
}

ClearChatHistoryResponse::ClearChatHistoryResponse()
    : Response(kType)
{ }

ClearChatHistoryResponse::ClearChatHistoryResponse(qint32 requestId, const ResponseError &error)
    : Response(kType, requestId, error)
{ }

QUORIX_MESSAGE(ClearChatHistoryResponse)

} // namespace client_server_protocol

#include "SvcVideoFrameEventRecord.h"

namespace quorix_server_core_impl {

SvcVideoFrameEventRecord::SvcVideoFrameEventRecord(const QByteArray &senderUserSessionId,
                                                   qint64 svcVideoFrameEventId,
                                                   qint64 sentUtcMillis, qint64 sentMonotonicMillis,
                                                   qint32 dataSize)
    : m_senderUserSessionId(senderUserSessionId)
    , m_svcVideoFrameEventId(svcVideoFrameEventId)
    , m_sentUtcMillis(sentUtcMillis)
    , m_dataSize(dataSize)
    , m_sentMonotonicMillis(sentMonotonicMillis)
{ }

} // namespace quorix_server_core_impl

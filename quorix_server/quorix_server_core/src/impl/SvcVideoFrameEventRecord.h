#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace quorix_server_core_impl {

// One scalable video frame event sent to a receiver: pending until the
// receiver confirms it, then one sample of the sender's stream.
class SvcVideoFrameEventRecord
{
public:
    SvcVideoFrameEventRecord(const QByteArray &senderUserSessionId, qint64 svcVideoFrameEventId,
                             qint64 sentUtcMillis, qint64 sentMonotonicMillis, qint32 dataSize);

    const QByteArray &senderUserSessionId() const { return m_senderUserSessionId; }
    qint64 svcVideoFrameEventId() const { return m_svcVideoFrameEventId; }
    qint64 sentUtcMillis() const { return m_sentUtcMillis; }
    qint64 confirmedClientUtcMillis() const { return m_confirmedClientUtcMillis; }
    qint32 dataSize() const { return m_dataSize; }
    // The age of a pending record is read from the steady clock, so that a
    // step of the wall clock neither keeps records nor drops them early.
    qint64 sentMonotonicMillis() const { return m_sentMonotonicMillis; }

    void setConfirmedClientUtcMillis(qint64 utcMillis) { m_confirmedClientUtcMillis = utcMillis; }

private:
    QByteArray m_senderUserSessionId;
    qint64 m_svcVideoFrameEventId;
    qint64 m_sentUtcMillis;
    qint64 m_confirmedClientUtcMillis = 0;
    qint32 m_dataSize;
    qint64 m_sentMonotonicMillis;
};

} // namespace quorix_server_core_impl

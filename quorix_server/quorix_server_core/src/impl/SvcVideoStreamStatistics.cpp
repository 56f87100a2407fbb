#include "SvcVideoStreamStatistics.h"

namespace quorix_server_core_impl {

SvcVideoStreamStatistics::SvcVideoStreamStatistics(const QByteArray &senderUserSessionId,
                                                   qint64 nowMillis)
    : m_senderUserSessionId(senderUserSessionId)
    , m_lastUseMillis(nowMillis)
{ }

void SvcVideoStreamStatistics::addSample(const SvcVideoFrameEventRecord &record)
{
    m_samples.append(record);
    if (m_samples.size() == kWindowSize) {
        computeFromWindow();
    } else if (m_samples.size() > kWindowSize) {
        updateWithNewestSample();
        m_samples.removeFirst();
    }
}

// Both spans are differences within one clock, so the offset between the
// server's and the client's clocks cancels.
void SvcVideoStreamStatistics::computeFromWindow()
{
    const SvcVideoFrameEventRecord &first = m_samples.first();
    const SvcVideoFrameEventRecord &last = m_samples.last();
    const qint64 sendSpan = last.sentUtcMillis() - first.sentUtcMillis();
    const qint64 confirmationSpan
        = last.confirmedClientUtcMillis() - first.confirmedClientUtcMillis();
    // Frames sent within one millisecond say nothing about the delay; a
    // ratio divided by zero would stick for the stream's whole life.
    if (sendSpan == 0) {
        return;
    }
    m_delayGrowthRatio = double(confirmationSpan - sendSpan) / double(sendSpan);
}

void SvcVideoStreamStatistics::updateWithNewestSample()
{
    const SvcVideoFrameEventRecord &newest = m_samples.last();
    const SvcVideoFrameEventRecord &previous = m_samples.at(m_samples.size() - 2);
    const qint64 sendInterval = newest.sentUtcMillis() - previous.sentUtcMillis();
    const qint64 confirmationInterval
        = newest.confirmedClientUtcMillis() - previous.confirmedClientUtcMillis();
    if (sendInterval == 0) {
        return;
    }
    m_delayGrowthRatio = 0.05 * double(confirmationInterval - sendInterval) / double(sendInterval)
        + 0.95 * m_delayGrowthRatio;
}

} // namespace quorix_server_core_impl

#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "SvcVideoFrameEventRecord.h"

namespace quorix_server_core_impl {

// One sender's stream as one receiver takes it in: its recent confirmed
// samples, how fast the receiver's delay grows, and how many layers it is
// sent. Times are milliseconds of the manager's steady clock.
class SvcVideoStreamStatistics
{
public:
    static constexpr int kWindowSize = 32;
    static constexpr int kMaxQualityLevel = 3;
    static constexpr qint64 kActiveMillis = 10000;

    SvcVideoStreamStatistics(const QByteArray &senderUserSessionId, qint64 nowMillis);

    const QByteArray &senderUserSessionId() const { return m_senderUserSessionId; }
    bool isActive(qint64 nowMillis) const { return nowMillis - m_lastUseMillis <= kActiveMillis; }
    void touch(qint64 nowMillis) { m_lastUseMillis = nowMillis; }
    double delayGrowthRatio() const { return m_delayGrowthRatio; }
    int qualityLevel() const { return m_qualityLevel; }
    void setQualityLevel(int qualityLevel) { m_qualityLevel = qualityLevel; }

    void addSample(const SvcVideoFrameEventRecord &record);

private:
    void computeFromWindow();
    void updateWithNewestSample();

    QByteArray m_senderUserSessionId;
    qint64 m_lastUseMillis;
    QList<SvcVideoFrameEventRecord> m_samples;
    double m_delayGrowthRatio = 0;
    int m_qualityLevel = kMaxQualityLevel;
};

} // namespace quorix_server_core_impl

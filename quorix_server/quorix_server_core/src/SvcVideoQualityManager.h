#pragma once

#include <QList>
#include <QObject>

#include <functional>

#include "impl/SvcVideoFrameEventRecord.h"
#include "impl/SvcVideoStreamStatistics.h"

class QTimer;
class SvcVideoFrame;
class UserSession;

namespace client_server_protocol {
class SvcVideoFrameEvent;
class SvcVideoFrameEventConfirmationCommand;
} // namespace client_server_protocol

// Decides, for one receiving session, how many layers of each sender's
// scalable video it is sent: fewer while the receiver confirms frames later
// and later or leaves many unconfirmed, more again after a long calm.
class SvcVideoQualityManager : public QObject
{
public:
    static constexpr int kMaxPendingFrameEvents = 40;
    static constexpr qint64 kPendingFrameEventLifeMillis = 10000;
    static constexpr double kCongestionDelayGrowthRatio = 0.08;
    static constexpr qint64 kDecreaseSpacingMillis = 2500;
    static constexpr qint64 kIncreaseSpacingMillis = 20000;
    static constexpr int kCleanupIntervalMillis = 30000;

    // Milliseconds; the steady clock needs no particular start.
    using MillisClock = std::function<qint64()>;

    explicit SvcVideoQualityManager(QObject *parent);
    // Tests drive time themselves.
    SvcVideoQualityManager(QObject *parent, MillisClock steadyClock, MillisClock utcClock);
    ~SvcVideoQualityManager() override;

    // Fills the event with the frame cut to this receiver's level for the
    // sender; leaves it null when the frame is not to be sent.
    void transmitSvcVideoFrame(const UserSession *senderSession, const SvcVideoFrame &frame,
                               client_server_protocol::SvcVideoFrameEvent *event);
    void onSvcVideoFrameEventConfirmation(
        const client_server_protocol::SvcVideoFrameEventConfirmationCommand &command);

private:
    using Record = quorix_server_core_impl::SvcVideoFrameEventRecord;
    using Statistics = quorix_server_core_impl::SvcVideoStreamStatistics;

    Statistics &streamStatistics(const UserSession *senderSession);
    Statistics *findActiveStatistics(const QByteArray &senderUserSessionId);
    void decreaseQuality();
    void increaseQuality();
    void dropExpiredPendingFrameEvents();
    void removeInactiveStatistics();

    MillisClock m_steadyClock;
    MillisClock m_utcClock;
    qint64 m_nextSvcVideoFrameEventId = 1;
    QList<Record> m_pendingFrameEvents;
    QList<Statistics> m_streamStatistics;
    qint64 m_lastDecreaseMillis;
    qint64 m_lastIncreaseMillis;
    qint64 m_lastCongestionMillis;
    QTimer *m_cleanupTimer;
};

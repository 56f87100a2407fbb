#include "SvcVideoQualityManager.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

#include "SvcVideoFrame.h"
#include "SvcVideoFrameEvent.h"
#include "SvcVideoFrameEventConfirmationCommand.h"
#include "UserSession.h"

using client_server_protocol::SvcVideoFrameEvent;
using client_server_protocol::SvcVideoFrameEventConfirmationCommand;

namespace {

qint64 steadyMillis()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

qint64 utcMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

SvcVideoQualityManager::SvcVideoQualityManager(QObject *parent)
    : SvcVideoQualityManager(parent, &steadyMillis, &utcMillis)
{ }

SvcVideoQualityManager::SvcVideoQualityManager(QObject *parent, MillisClock steadyClock,
                                               MillisClock utcClock)
    : QObject(parent)
    , m_steadyClock(std::move(steadyClock))
    , m_utcClock(std::move(utcClock))
    , m_cleanupTimer(new QTimer(this))
{
    const qint64 now = m_steadyClock();
    m_lastDecreaseMillis = now;
    m_lastIncreaseMillis = now;
    m_lastCongestionMillis = now;
    m_cleanupTimer->setInterval(kCleanupIntervalMillis);
    connect(m_cleanupTimer, &QTimer::timeout, this,
            &SvcVideoQualityManager::removeInactiveStatistics);
}

SvcVideoQualityManager::~SvcVideoQualityManager() = default;

SvcVideoQualityManager::Statistics *
SvcVideoQualityManager::findActiveStatistics(const QByteArray &senderUserSessionId)
{
    const qint64 now = m_steadyClock();
    for (Statistics &statistics : m_streamStatistics) {
        if (statistics.isActive(now) && statistics.senderUserSessionId() == senderUserSessionId) {
            return &statistics;
        }
    }
    return nullptr;
}

SvcVideoQualityManager::Statistics &
SvcVideoQualityManager::streamStatistics(const UserSession *senderSession)
{
    const qint64 now = m_steadyClock();
    Statistics *statistics = findActiveStatistics(senderSession->userSessionId());
    if (!statistics) {
        m_streamStatistics.append(Statistics(senderSession->userSessionId(), now));
        statistics = &m_streamStatistics.last();
    }
    statistics->touch(now);
    if (!m_cleanupTimer->isActive()) {
        m_cleanupTimer->start();
    }
    return *statistics;
}

void SvcVideoQualityManager::transmitSvcVideoFrame(const UserSession *senderSession,
                                                   const SvcVideoFrame &frame,
                                                   SvcVideoFrameEvent *event)
{
    Statistics &statistics = streamStatistics(senderSession);
    dropExpiredPendingFrameEvents();
    if (m_pendingFrameEvents.size() >= kMaxPendingFrameEvents) {
        decreaseQuality();
        return;
    }
    const int layerCount = int(frame.layers().size());
    if (layerCount < statistics.qualityLevel()) {
        statistics.setQualityLevel(std::clamp(layerCount, 1, Statistics::kMaxQualityLevel));
    }
    const QList<SvcVideoFrameLayer> layers = frame.layers().mid(0, statistics.qualityLevel());
    qint64 dataSize = 0;
    for (const SvcVideoFrameLayer &layer : layers) {
        dataSize += layer.data().size();
    }
    const qint64 svcVideoFrameEventId = m_nextSvcVideoFrameEventId++;
    m_pendingFrameEvents.append(Record(senderSession->userSessionId(), svcVideoFrameEventId,
                                       m_utcClock(), m_steadyClock(), qint32(dataSize)));
    *event = SvcVideoFrameEvent(
        svcVideoFrameEventId, senderSession->userId(),
        SvcVideoFrame(frame.sequenceNumber(), frame.isKeyFrame(), layers, frame.originalSize()));
}

void SvcVideoQualityManager::onSvcVideoFrameEventConfirmation(
    const SvcVideoFrameEventConfirmationCommand &command)
{
    dropExpiredPendingFrameEvents();
    const auto pending = std::find_if(
        m_pendingFrameEvents.begin(), m_pendingFrameEvents.end(), [&](const Record &record) {
            return record.svcVideoFrameEventId() == command.svcVideoFrameEventId();
        });
    if (pending == m_pendingFrameEvents.end()) {
        return;
    }
    Record record = *pending;
    m_pendingFrameEvents.erase(pending);
    record.setConfirmedClientUtcMillis(command.clientUtcTimestampInMillis());

    Statistics *statistics = findActiveStatistics(record.senderUserSessionId());
    if (!statistics) {
        return;
    }
    statistics->addSample(record);

    const qint64 now = m_steadyClock();
    for (const Statistics &stream : std::as_const(m_streamStatistics)) {
        if (stream.isActive(now) && stream.delayGrowthRatio() > kCongestionDelayGrowthRatio) {
            decreaseQuality();
            return;
        }
    }
    increaseQuality();
}

void SvcVideoQualityManager::decreaseQuality()
{
    const qint64 now = m_steadyClock();
    m_lastCongestionMillis = now;
    if (now - m_lastDecreaseMillis < kDecreaseSpacingMillis) {
        return;
    }
    Statistics *highest = nullptr;
    for (Statistics &stream : m_streamStatistics) {
        if (stream.isActive(now) && stream.qualityLevel() > 1
            && (!highest || stream.qualityLevel() > highest->qualityLevel())) {
            highest = &stream;
        }
    }
    if (highest) {
        highest->setQualityLevel(highest->qualityLevel() - 1);
        m_lastDecreaseMillis = now;
    }
}

void SvcVideoQualityManager::increaseQuality()
{
    const qint64 now = m_steadyClock();
    const qint64 calmMillis = std::min(now - m_lastIncreaseMillis, now - m_lastCongestionMillis);
    if (calmMillis < kIncreaseSpacingMillis) {
        return;
    }
    Statistics *lowest = nullptr;
    for (Statistics &stream : m_streamStatistics) {
        if (stream.isActive(now) && stream.qualityLevel() < Statistics::kMaxQualityLevel
            && (!lowest || stream.qualityLevel() < lowest->qualityLevel())) {
            lowest = &stream;
        }
    }
    if (lowest) {
        lowest->setQualityLevel(lowest->qualityLevel() + 1);
        m_lastIncreaseMillis = now;
    }
}

void SvcVideoQualityManager::dropExpiredPendingFrameEvents()
{
    // A confirmation lost on the way would otherwise count against the
    // receiver for good, and forty of them would stop its video for good.
    const qint64 now = m_steadyClock();
    const auto firstYoung = std::find_if(
        m_pendingFrameEvents.begin(), m_pendingFrameEvents.end(), [now](const Record &record) {
            return now - record.sentMonotonicMillis() <= kPendingFrameEventLifeMillis;
        });
    m_pendingFrameEvents.erase(m_pendingFrameEvents.begin(), firstYoung);
}

void SvcVideoQualityManager::removeInactiveStatistics()
{
    const qint64 now = m_steadyClock();
    m_streamStatistics.removeIf([now](const Statistics &stream) { return !stream.isActive(now); });
    if (m_streamStatistics.isEmpty()) {
        m_cleanupTimer->stop();
    }
}

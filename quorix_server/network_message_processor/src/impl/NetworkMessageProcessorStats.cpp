/*
 * Times one message at a time, from onProcessingStarted to onProcessingFinished, and adds the
 * elapsed nanoseconds to a total for the message's type. A timer calls dump at a fixed interval,
 * which logs the totals and then empties them. The start mark is a single field, so a second start
 * before the finish overwrites the first and nested messages cannot be timed.
 */
#include "NetworkMessageProcessorStats.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

using client_server_protocol::NetworkMessageType;

namespace network_message_processor_impl {

namespace {

qint64 monotonicNanos()
{
    static QElapsedTimer sinceFirstUse = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return sinceFirstUse.nsecsElapsed();
}

} // namespace

NetworkMessageProcessorStats::NetworkMessageProcessorStats(QObject *parent)
    : NetworkMessageProcessorStats(parent, &monotonicNanos)
{ }

NetworkMessageProcessorStats::NetworkMessageProcessorStats(QObject *parent, NanosClock clock)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kDumpIntervalMillis);
    connect(m_timer, &QTimer::timeout, this, [this] { dump(); });
    m_timer->start();
}

NetworkMessageProcessorStats::~NetworkMessageProcessorStats()
{
    deleteAllValues(m_totals);
}

void NetworkMessageProcessorStats::onProcessingStarted()
{
    m_startNanos = m_clock();
}

void NetworkMessageProcessorStats::onProcessingFinished(const NetworkMessageType &type)
{
    // Without a start there is nothing to subtract from, so the call adds no time.
    if (m_startNanos < 0) {
        return;
    }
    const qint64 elapsedNanos = m_clock() - m_startNanos;
    if (elapsedNanos >= kSlowMessageNanos) {
        // The division drops the remainder: 51999999 nanoseconds are logged as 51 millis.
        qWarning() << elapsedNanos / 1000000 << "millis elapsed by" << type.name();
    }
    addElapsedTime(m_totals, type.toInt16(), elapsedNanos);
}

void NetworkMessageProcessorStats::dump()
{
    QStringList entries;
    for (const ElapsedTimeTotal *total : sortedValues(m_totals)) {
        const NetworkMessageType type(NetworkMessageType::Value(total->key()));
        entries.append(
            QStringLiteral("%1:%2:%3").arg(type.name()).arg(total->count()).arg(total->millis()));
    }
    qDebug() << QStringLiteral("NetworkMessageProcessorStats[") + entries.join(QStringLiteral(", "))
            + QStringLiteral("]");
    // Emptying the totals makes the next line start from zero.
    deleteAllValuesAndRelease(m_totals);
}

} // namespace network_message_processor_impl

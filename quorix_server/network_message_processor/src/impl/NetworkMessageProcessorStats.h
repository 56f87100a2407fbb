#pragma once

#include <QObject>

#include <functional>

#include "NetworkMessageType.h"
#include "prime/ElapsedTimeTotal.h"

class QTimer;

namespace network_message_processor_impl {

// Measures how long the main thread spends on each client message, by type:
// a warning at once for a slow one, and once a minute the count and total
// time of every type seen since the previous line.
class NetworkMessageProcessorStats : public QObject
{
public:
    // Monotonic nanoseconds; any start point will do, only differences count.
    using NanosClock = std::function<qint64()>;

    static constexpr qint64 kSlowMessageNanos = 51000000;
    static constexpr int kDumpIntervalMillis = 60000;

    explicit NetworkMessageProcessorStats(QObject *parent);
    // Tests drive time themselves.
    NetworkMessageProcessorStats(QObject *parent, NanosClock clock);
    ~NetworkMessageProcessorStats() override;

    void onProcessingStarted();
    void onProcessingFinished(const client_server_protocol::NetworkMessageType &type);
    void dump();

private:
    NanosClock m_clock;
    // -1 until the first message.
    qint64 m_startNanos = -1;
    ElapsedTimeTotals m_totals;
    QTimer *m_timer;
};

} // namespace network_message_processor_impl

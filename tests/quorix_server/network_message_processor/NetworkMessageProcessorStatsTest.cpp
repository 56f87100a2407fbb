#include <gtest/gtest.h>

#include <QTimer>

#include "LogCapture.h"
#include "NetworkMessageType.h"
#include "impl/NetworkMessageProcessorStats.h"

using client_server_protocol::NetworkMessageType;
using network_message_processor_impl::NetworkMessageProcessorStats;

namespace {

// Stats on a clock the test moves by hand.
class FakeClockStats
{
public:
    FakeClockStats()
        : m_stats(nullptr, [this] { return m_nowNanos; })
    { }

    void process(NetworkMessageType type, qint64 nanos)
    {
        m_stats.onProcessingStarted();
        m_nowNanos += nanos;
        m_stats.onProcessingFinished(type);
    }

    NetworkMessageProcessorStats &stats() { return m_stats; }

private:
    qint64 m_nowNanos = 123456789;
    NetworkMessageProcessorStats m_stats;
};

QStringList summaryLines(const LogCapture &log)
{
    QStringList lines;
    for (const QString &message : log.messages(QtDebugMsg)) {
        if (message.contains(QStringLiteral("NetworkMessageProcessorStats["))) {
            lines.append(message);
        }
    }
    return lines;
}

} // namespace

TEST(NetworkMessageProcessorStatsTest, WarnsOfASlowMessageFromFiftyOneMillisOn)
{
    struct Case
    {
        const char *name;
        qint64 nanos;
        QStringList warnings;
    };
    const Case cases[] = {
        {"just under", 50900000, {}},
        {"a nanosecond under", 50999999, {}},
        {"exactly 51 ms", 51000000, {QStringLiteral("51 millis elapsed by \"PingRequest\"")}},
        {"rounded down", 120999999, {QStringLiteral("120 millis elapsed by \"PingRequest\"")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeClockStats stats;
        LogCapture log;
        stats.process(NetworkMessageType::PingRequest, c.nanos);
        EXPECT_EQ(log.messages(QtWarningMsg), c.warnings);
    }
}

TEST(NetworkMessageProcessorStatsTest, EachSummaryCoversOnePeriodMostExpensiveTypeFirst)
{
    FakeClockStats stats;
    LogCapture log;
    // Pings outnumber logins but cost less in all.
    for (int i = 0; i < 120; ++i) {
        stats.process(NetworkMessageType::PingRequest, 25000);
    }
    stats.process(NetworkMessageType::LoginRequest, 15000000);
    stats.process(NetworkMessageType::LoginRequest, 25000000);
    stats.process(NetworkMessageType::HandshakeRequest, 999999);
    stats.stats().dump();
    // A period without messages still reports, with nothing in brackets.
    stats.stats().dump();
    stats.process(NetworkMessageType::PingRequest, 2000000);
    stats.stats().dump();

    EXPECT_EQ(summaryLines(log),
              QStringList({QStringLiteral("\"NetworkMessageProcessorStats[LoginRequest:2:40, "
                                          "PingRequest:120:3, HandshakeRequest:1:0]\""),
                           QStringLiteral("\"NetworkMessageProcessorStats[]\""),
                           QStringLiteral("\"NetworkMessageProcessorStats[PingRequest:1:2]\"")}));
}

TEST(NetworkMessageProcessorStatsTest, SummaryTimerRepeatsEveryMinute)
{
    NetworkMessageProcessorStats stats(nullptr);
    QTimer *timer = stats.findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 60000);

    LogCapture log;
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(summaryLines(log),
              QStringList({QStringLiteral("\"NetworkMessageProcessorStats[]\"")}));
}

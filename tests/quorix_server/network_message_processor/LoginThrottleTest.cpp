/*
 * Feeds the throttle failures with made-up times, so no test has to wait. Five failures of an
 * address are free, later ones get a growing delay, and a success or the passing of the window
 * clears the count. The last two tests cover the limit on stored addresses and how an address
 * becomes a key.
 */
#include <QHostAddress>

#include <gtest/gtest.h>

#include "impl/LoginThrottle.h"

using network_message_processor_impl::LoginThrottle;

namespace {

const QString kAddress = QStringLiteral("192.0.2.7");

TEST(LoginThrottleTest, FailuresPastTheFreeOnesDoubleTheirDelayUpToTheCap)
{
    LoginThrottle throttle;
    // From the sixth failure the delay doubles from 1000; after 16000 the next would be 32000,
    // which the cap turns into 30000.
    const qint64 expected[] = {0, 0, 0, 0, 0, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000};
    qint64 now = 1000;
    for (const qint64 delay : expected) {
        SCOPED_TRACE(delay);
        EXPECT_EQ(throttle.recordFailure(kAddress, now), delay);
        now += 100;
    }
    EXPECT_TRUE(throttle.isSlowed(kAddress, now));
    // Another address is never slowed by this one's failures.
    EXPECT_FALSE(throttle.isSlowed(QStringLiteral("192.0.2.8"), now));
    EXPECT_EQ(throttle.recordFailure(QStringLiteral("192.0.2.8"), now), 0);
}

TEST(LoginThrottleTest, ACorrectPasswordForgivesTheAddress)
{
    LoginThrottle throttle;
    for (int i = 0; i < 9; ++i) {
        throttle.recordFailure(kAddress, 1000 + i);
    }
    ASSERT_TRUE(throttle.isSlowed(kAddress, 2000));
    throttle.recordSuccess(kAddress);
    EXPECT_FALSE(throttle.isSlowed(kAddress, 2000));
    EXPECT_EQ(throttle.recordFailure(kAddress, 2000), 0);
}

TEST(LoginThrottleTest, FailuresOlderThanTheWindowNoLongerCount)
{
    LoginThrottle throttle;
    for (int i = 0; i < 5; ++i) {
        throttle.recordFailure(kAddress, 1000 + i);
    }
    EXPECT_TRUE(throttle.isSlowed(kAddress, 1010));
    // Within the window a sixth failure is late; once the five are a minute
    // old it is free again.
    const qint64 later = 1004 + LoginThrottle::kFailureWindowMillis;
    // The newest failure was at 1004, so at this time even that one is more than a window old.
    EXPECT_FALSE(throttle.isSlowed(kAddress, later + 1));
    EXPECT_EQ(throttle.recordFailure(kAddress, later + 1), 0);
    // Four failures kept from the first run would have made this one late.
    LoginThrottle other;
    for (int i = 0; i < 5; ++i) {
        other.recordFailure(kAddress, 1000 + i);
    }
    // The failure at 1000 is one millisecond short of the window here, so all five still count and
    // the sixth is delayed.
    EXPECT_EQ(other.recordFailure(kAddress, 1000 + LoginThrottle::kFailureWindowMillis - 1), 1000);
}

TEST(LoginThrottleTest, TheAddressTableIsBoundedLeastRecentlyUsedFirst)
{
    LoginThrottle throttle;
    const QString oldest = QStringLiteral("10.0.0.0");
    for (int i = 0; i < 5; ++i) {
        throttle.recordFailure(oldest, 1000);
    }
    // This one is used again and again, so it stays.
    for (int i = 0; i < 5; ++i) {
        throttle.recordFailure(kAddress, 1000);
    }
    for (qsizetype i = 1; i < LoginThrottle::kMaxAddresses + 100; ++i) {
        throttle.recordFailure(QStringLiteral("10.%1.%2.1").arg(i / 256).arg(i % 256), 1000);
        // Using the address now and then keeps it from becoming the least recently used entry,
        // while "oldest" is not touched again and gets pushed out.
        if (i % 1000 == 0) {
            throttle.recordFailure(kAddress, 1000);
        }
        ASSERT_LE(throttle.addressCount(), LoginThrottle::kMaxAddresses);
    }
    EXPECT_EQ(throttle.addressCount(), LoginThrottle::kMaxAddresses);
    EXPECT_TRUE(throttle.isSlowed(kAddress, 1000));
    EXPECT_FALSE(throttle.isSlowed(oldest, 1000));
}

// An IPv4 address mapped into IPv6 shares the key of its plain form. Other IPv6 addresses are cut
// to their first 64 bits, so a client cannot get a new count by changing the rest.
TEST(LoginThrottleTest, AddressKeys)
{
    struct Case
    {
        const char *address;
        const char *key;
    };
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"::ffff:127.0.0.1", "127.0.0.1"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(LoginThrottle::addressKey(QHostAddress(QLatin1String(c.address))),
                  QLatin1String(c.key));
    }
}

} // namespace

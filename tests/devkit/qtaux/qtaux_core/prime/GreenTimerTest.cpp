#include "prime/GreenTimer.h"
#include "prime/GreenTimerContext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

bool spinUntil(const std::function<bool()> &condition, int timeoutMillis = 5000)
{
    QDeadlineTimer deadline(timeoutMillis);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void spinFor(int millis)
{
    spinUntil([] { return false; }, millis);
}

// Timing under sanitizers and a loaded machine: the tick itself may come
// this much late.
constexpr qint64 kLateMillis = 150;

} // namespace

TEST(GreenTimerTest, SingleShotFiresOnceAroundItsInterval)
{
    GreenTimer timer;
    timer.setInterval(500);
    timer.setSingleShot(true);
    QList<qint64> firings;
    QObject::connect(&timer, &GreenTimer::timeout,
                     [&] { firings.append(GreenTimerContext::now()); });
    const qint64 started = GreenTimerContext::now();
    timer.start();
    ASSERT_TRUE(spinUntil([&] { return !firings.isEmpty(); }));
    EXPECT_GE(firings.first() - started, 450);
    EXPECT_LE(firings.first() - started, 500 + 50 + kLateMillis);

    // Idle again: a repeating timer of the same interval would have fired.
    GreenTimer witness;
    witness.setInterval(700);
    witness.setSingleShot(true);
    bool witnessed = false;
    QObject::connect(&witness, &GreenTimer::timeout, [&] { witnessed = true; });
    witness.start();
    ASSERT_TRUE(spinUntil([&] { return witnessed; }));
    EXPECT_EQ(firings.size(), 1);
}

TEST(GreenTimerTest, StartAgainReplacesTheDueTime)
{
    GreenTimer timer;
    timer.setInterval(400);
    timer.setSingleShot(true);
    int count = 0;
    qint64 firedAt = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] {
        ++count;
        firedAt = GreenTimerContext::now();
    });
    timer.start();
    spinFor(200);
    const qint64 restarted = GreenTimerContext::now();
    timer.start();
    ASSERT_TRUE(spinUntil([&] { return count > 0; }));
    EXPECT_GE(firedAt - restarted, 350);
    spinFor(300);
    EXPECT_EQ(count, 1);
}

TEST(GreenTimerTest, DestroyedTimerNeverFires)
{
    int fired = 0;
    auto doomed = std::make_unique<GreenTimer>();
    doomed->setInterval(100);
    QObject::connect(doomed.get(), &GreenTimer::timeout, [&] { ++fired; });
    doomed->start();
    doomed.reset();

    GreenTimer later;
    later.setInterval(300);
    later.setSingleShot(true);
    bool laterFired = false;
    QObject::connect(&later, &GreenTimer::timeout, [&] { laterFired = true; });
    later.start();
    ASSERT_TRUE(spinUntil([&] { return laterFired; }));
    EXPECT_EQ(fired, 0);
}

TEST(GreenTimerTest, TimersOfOneTickFireInDueOrderLaterScheduledFirstOnTies)
{
    QStringList order;
    GreenTimer a;
    GreenTimer b;
    for (GreenTimer *timer : {&a, &b}) {
        timer->setSingleShot(true);
        QObject::connect(timer, &GreenTimer::timeout, [&order, timer, &a] {
            order.append(timer == &a ? QStringLiteral("a") : QStringLiteral("b"));
        });
    }

    // Different due times: the earlier one first, whichever ticks they meet.
    a.setInterval(100);
    b.setInterval(130);
    a.start();
    b.start();
    ASSERT_TRUE(spinUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (QStringList {"a", "b"}));

    // Equal due times need both starts within one clock millisecond.
    order.clear();
    a.setInterval(100);
    b.setInterval(100);
    bool sameMillisecond = false;
    for (int attempt = 0; attempt < 100 && !sameMillisecond; ++attempt) {
        const qint64 before = GreenTimerContext::now();
        a.start();
        b.start();
        sameMillisecond = GreenTimerContext::now() == before;
    }
    ASSERT_TRUE(sameMillisecond);
    ASSERT_TRUE(spinUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (QStringList {"b", "a"}));
}

TEST(GreenTimerTest, TimerDestroyedByAnEarlierOneInTheSameTickIsSkipped)
{
    auto first = std::make_unique<GreenTimer>();
    auto second = std::make_unique<GreenTimer>();
    QPointer<GreenTimer> secondWatch = second.get();
    int secondFired = 0;
    bool firstFired = false;
    first->setSingleShot(true);
    second->setSingleShot(true);
    QObject::connect(first.get(), &GreenTimer::timeout, [&] {
        firstFired = true;
        second.reset();
    });
    QObject::connect(second.get(), &GreenTimer::timeout, [&] { ++secondFired; });
    first->start();
    const qint64 firstStart = GreenTimerContext::now();
    spinUntil([&] { return GreenTimerContext::now() > firstStart; });
    second->start();
    ASSERT_TRUE(spinUntil([&] { return firstFired; }));
    EXPECT_TRUE(secondWatch.isNull());
    EXPECT_EQ(secondFired, 0);
}

TEST(GreenTimerTest, RepeatingZeroIntervalFiresEveryTick)
{
    GreenTimer timer;
    int count = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] { ++count; });
    const qint64 started = GreenTimerContext::now();
    timer.start();
    ASSERT_TRUE(spinUntil([&] { return count >= 3; }));
    // Three ticks take at least two tick intervals.
    EXPECT_GE(GreenTimerContext::now() - started, 2 * GreenTimerContext::kTickMillis - 20);
}

TEST(GreenTimerTest, EachThreadHasItsOwnSchedule)
{
    GreenTimerContext *mainContext = GreenTimerContext::instance();
    EXPECT_EQ(GreenTimerContext::instance(), mainContext);

    QThread thread;
    std::atomic<bool> fired {false};
    std::atomic<bool> onThread {false};
    std::atomic<bool> ownContext {false};
    QObject anchor;
    anchor.moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(&anchor, [&] {
        ownContext = GreenTimerContext::instance() != mainContext;
        auto *timer = new GreenTimer(&anchor);
        timer->setInterval(100);
        timer->setSingleShot(true);
        QObject::connect(timer, &GreenTimer::timeout, [&] {
            onThread = QThread::currentThread() == &thread;
            fired = true;
        });
        timer->start();
    });
    ASSERT_TRUE(spinUntil([&] { return fired.load(); }));
    EXPECT_TRUE(onThread);
    EXPECT_TRUE(ownContext);
    thread.quit();
    ASSERT_TRUE(thread.wait(5000));
}

// A thread holding many timers: each unscheduling, restart, firing and destruction
// touches only its own timer, and a repeating timer that fired stays due.
TEST(GreenTimerTest, ManyTimersEachKeepTheirOwnSchedule)
{
    constexpr int kTimers = 5000;
    std::vector<std::unique_ptr<GreenTimer>> timers;
    std::vector<int> fired(kTimers, 0);
    for (int i = 0; i < kTimers; ++i) {
        timers.push_back(std::make_unique<GreenTimer>());
        GreenTimer *timer = timers.back().get();
        // Every fourth repeats; the others fire once.
        timer->setSingleShot(i % 4 != 0);
        timer->setInterval(i % 4 == 0 ? 100 : 200);
        QObject::connect(timer, &GreenTimer::timeout, [&fired, i] { ++fired[size_t(i)]; });
        timer->start();
    }
    for (int i = 1; i < kTimers; i += 4) {
        GreenTimerContext::instance()->unschedule(timers[size_t(i)].get());
    }
    for (int i = 2; i < kTimers; i += 4) {
        timers[size_t(i)].reset();
    }
    // Restarted: due later than the others of its kind.
    for (int i = 3; i < kTimers; i += 4) {
        timers[size_t(i)]->setInterval(600);
        timers[size_t(i)]->start();
    }
    spinFor(350 + kLateMillis);
    for (int i = 0; i < kTimers; ++i) {
        if (i % 4 == 0) {
            EXPECT_GE(fired[size_t(i)], 2) << i;
        } else {
            EXPECT_EQ(fired[size_t(i)], 0) << i;
        }
    }
    ASSERT_TRUE(spinUntil([&] {
        for (int i = 3; i < kTimers; i += 4) {
            if (fired[size_t(i)] != 1) {
                return false;
            }
        }
        return true;
    }));
    for (int i = 1; i < kTimers; i += 4) {
        EXPECT_EQ(fired[size_t(i)], 0) << i;
    }
}

/*
 * Drives the epoll-based Qt event dispatcher through timers, socket notifiers, posted events,
 * interrupts and TCP traffic, on a worker thread that has it installed. Single-threaded cases pass
 * a body to runOnDispatcher, which runs it on a DispatcherThread and joins it; cases with a second
 * thread build the DispatcherThread themselves and hand over state through atomics. Inside a body,
 * control moves in passes of processEvents, called directly where the number of passes matters and
 * through processUntil where only the outcome does. Timers, notifiers and receivers belong to the
 * thread that makes them, so they are created inside the body unless the other thread is the point
 * of the test.
 */
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "EpollEventDispatcher.h"
#include "LogCapture.h"

namespace {

// A thread that runs the body on the dispatcher under test, so that every
// object the body makes lives there.
class DispatcherThread : public QThread
{
public:
    explicit DispatcherThread(std::function<void()> body)
        : m_body(std::move(body))
    {
        // Has to happen before start(): a thread that starts without a dispatcher makes a default
        // one, and this one could then no longer be installed. The thread deletes the dispatcher
        // when it finishes, so nothing here does.
        setEventDispatcher(new EpollEventDispatcher);
    }

protected:
    // No exec() here: the thread ends as soon as the body returns, and events are handled only
    // while the body itself runs passes or a QEventLoop.
    void run() override { m_body(); }

private:
    std::function<void()> m_body;
};

// Tests that run here name their cases in their failure messages: a scoped
// trace would give this thread storage that outlives the wait below, and the
// process may end before the thread has let go of it.
void runOnDispatcher(const std::function<void()> &body)
{
    DispatcherThread thread([&body] {
        // A fatal assertion returns only from the function or lambda that contains it. Here that
        // skips the body, which relies on dispatcher() not being null; inside a body it ends that
        // body but not the test function.
        ASSERT_NE(qobject_cast<EpollEventDispatcher *>(QAbstractEventDispatcher::instance()),
                  nullptr);
        body();
    });
    thread.start();
    // Joining here is what lets the thread's lambda hold the body, and the body hold the test's
    // locals, by reference.
    ASSERT_TRUE(thread.wait(120000));
}

// Gives the calling thread's dispatcher, so it is null on a thread that runs another kind. Tests
// that need it from outside store the pointer in an atomic first.
EpollEventDispatcher *dispatcher()
{
    return qobject_cast<EpollEventDispatcher *>(QAbstractEventDispatcher::instance());
}

// Runs the thread's loop until isDone holds; false after the time-out.
bool processUntil(const std::function<bool()> &isDone, int timeoutMillis = 10000)
{
    // The condition is tested before the first pass and ahead of the time-out, so one that already
    // holds returns true without any event being handled.
    QElapsedTimer elapsed;
    elapsed.start();
    // Ends a blocking pass about every 5 ms, so that the condition and the time-out are looked at
    // again even when nothing else happens. It is a timer of the same dispatcher, so tests that
    // count wake-ups or need a wait with no timers call processEvents themselves.
    QTimer tick;
    tick.start(5);
    while (!isDone()) {
        if (elapsed.hasExpired(timeoutMillis)) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Both ends of a connected local stream socket, closed at the end.
struct SocketPair
{
    // -1 marks an end as closed. A test that closes one end by hand must store -1 as well, or the
    // destructor would close that number again, possibly after it was given to another descriptor.
    int fds[2] = {-1, -1};

    // Non-blocking, because the handlers below read until read() stops returning a byte; on a
    // blocking socket the last read would hang the thread.
    SocketPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0); }
    ~SocketPair() { closeBoth(); }
    void closeBoth()
    {
        for (int &fd : fds) {
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
        }
    }
    // Writes to the second end, so it is fds[0] that becomes readable; the tests put their
    // notifiers there.
    void send() const { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
};

// Keeps the ids of its timer events in firing order. The id is stored before the hook runs, so the
// hook may kill that timer or start another without losing the record.
class RecordingObject : public QObject
{
public:
    std::vector<int> timerIds;
    std::function<void(int id)> onTimer;

protected:
    void timerEvent(QTimerEvent *event) override
    {
        timerIds.push_back(event->timerId());
        if (onTimer) {
            onTimer(event->timerId());
        }
    }
};

class CustomEvent : public QEvent
{
public:
    static QEvent::Type kind()
    {
        // A function-local static registers the type once, and its initialisation is guarded by
        // the language, which matters because both the posting and the receiving thread call this.
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    explicit CustomEvent(int number)
        : QEvent(kind())
        , number(number)
    { }
    int number;
};

class EventRecorder : public QObject
{
public:
    std::vector<int> numbers;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == CustomEvent::kind()) {
            numbers.push_back(static_cast<CustomEvent *>(event)->number);
            return true;
        }
        // Other events must go on to QObject, which handles timer events and deferred deletes
        // there.
        return QObject::event(event);
    }
};

TEST(EpollEventDispatcherTest, TimersFireInOrderWithinTheirPrecision)
{
    struct Case
    {
        const char *name;
        Qt::TimerType type;
        int interval;
        // The interval the dispatcher is expected to report, which differs from the requested one
        // only for very coarse timers: they are kept in whole seconds, so 1200 becomes 1000, and
        // 300 is raised to 1000.
        int registeredInterval;
        // Both bounds are milliseconds since the clock started. For the coarse 400 ms timer, 5 %
        // is 20 ms and the allowance for load 30 ms, so it may fire from 400 to 450.
        qint64 earliest;
        qint64 latest;
    };
    // The latest bounds leave room for a loaded machine; a timer must never
    // fire early, and a coarse one at most 5 % plus the tick later.
    const Case cases[] = {
        {"precise 40 ms", Qt::PreciseTimer, 40, 40, 40, 40 + 30},
        {"precise 15 ms", Qt::PreciseTimer, 15, 15, 15, 15 + 30},
        {"coarse 400 ms", Qt::CoarseTimer, 400, 400, 400, 400 + 20 + 30},
        {"very coarse 1,200 ms: whole seconds", Qt::VeryCoarseTimer, 1200, 1000, 1000, 2000 + 30},
        {"very coarse 300 ms: at least a second", Qt::VeryCoarseTimer, 300, 1000, 1000, 2000 + 30},
    };
    runOnDispatcher([&] {
        QElapsedTimer elapsed;
        RecordingObject object;
        // -1 stands for not fired yet; together with the kill in the handler it lets each case
        // enter the order list once.
        std::vector<qint64> firedAt(std::size(cases), -1);
        std::vector<int> ids;
        std::vector<int> order;
        object.onTimer = [&](int id) {
            for (size_t i = 0; i < ids.size(); ++i) {
                if (ids[i] == id && firedAt[i] < 0) {
                    firedAt[i] = elapsed.elapsed();
                    order.push_back(int(i));
                    object.killTimer(id);
                }
            }
        };
        // Started before the timers, so a measured time can only be longer than the timer's own.
        // That is what makes the check for early firing strict.
        elapsed.start();
        for (const Case &c : cases) {
            ids.push_back(object.startTimer(c.interval, c.type));
        }
        const QList<QAbstractEventDispatcher::TimerInfo> infos
            = dispatcher()->registeredTimers(&object);
        EXPECT_EQ(infos.size(), qsizetype(std::size(cases)));
        for (size_t i = 0; i < std::size(cases); ++i) {
            bool isListed = false;
            for (const auto &info : infos) {
                if (info.timerId == ids[i]) {
                    isListed = true;
                    EXPECT_EQ(info.interval, cases[i].registeredInterval) << cases[i].name;
                    EXPECT_EQ(info.timerType, cases[i].type) << cases[i].name;
                }
            }
            EXPECT_TRUE(isListed) << cases[i].name;
            const int remaining = dispatcher()->remainingTime(ids[i]);
            // The 5 ms allow for the time between starting the timer and asking: the 15 ms timer
            // may already be down to 10.
            EXPECT_GE(remaining, cases[i].earliest - 5) << cases[i].name;
            EXPECT_LE(remaining, cases[i].latest) << cases[i].name;
        }
        ASSERT_TRUE(processUntil([&] { return order.size() == std::size(cases); }));
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_GE(firedAt[i], cases[i].earliest) << cases[i].name;
            EXPECT_LE(firedAt[i], cases[i].latest) << cases[i].name;
        }
        // By due time; the two very coarse ones may share their second.
        EXPECT_EQ(order[0], 1);
        EXPECT_EQ(order[1], 0);
        EXPECT_EQ(order[2], 2);
        EXPECT_TRUE(dispatcher()->registeredTimers(&object).isEmpty());
    });
}

// The third firing is recorded near 60 ms and then sleeps to about 160, past the due times 80,
// 100, 120, 140 and 160. The following gaps show whether those were skipped or made up for.
TEST(EpollEventDispatcherTest, RepeatingTimerKeepsItsRateAndSkipsWhatAStallMissed)
{
    runOnDispatcher([] {
        QElapsedTimer elapsed;
        std::vector<qint64> times;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // Recorded before the sleep, so the gap to the fourth firing contains the whole stall
            // and is at least 100 ms.
            times.push_back(elapsed.elapsed());
            if (times.size() == 3) {
                // The thread stalls for five intervals.
                QThread::msleep(100);
            }
        });
        elapsed.start();
        timer.start(20);
        ASSERT_TRUE(processUntil([&] { return times.size() >= 6; }));
        timer.stop();
        // Due at 20, 40, 60 from the start, not from each firing.
        EXPECT_GE(times[2], 60);
        EXPECT_LE(times[2], 60 + 40);
        // After the stall one firing, then the interval again: no burst for
        // the missed ones.
        EXPECT_GE(times[3] - times[2], 100);
        // Half the interval, not all of it: a firing that came late may be followed by one that is
        // on time again. Missed firings delivered in a burst would show gaps near zero.
        EXPECT_GE(times[4] - times[3], 10);
        EXPECT_GE(times[5] - times[4], 10);
    });
}

TEST(EpollEventDispatcherTest, ZeroTimerFiresOncePerPassAndTimersLeaveWithTheirObject)
{
    runOnDispatcher([] {
        auto object = std::make_unique<RecordingObject>();
        const int zero = object->startTimer(0);
        const int other = object->startTimer(50);
        EXPECT_EQ(dispatcher()->remainingTime(zero), 0);
        EXPECT_EQ(dispatcher()->registeredTimers(object.get()).size(), 2);
        // A pass that does not wait: the zero timer is due at once, while the 50 ms one is
        // expected to be still pending through these passes.
        QCoreApplication::processEvents();
        EXPECT_EQ(object->timerIds, std::vector<int>({zero}));
        QCoreApplication::processEvents();
        EXPECT_EQ(object->timerIds.size(), size_t(2));

        // Re-adding itself during its own event does not fire it again in
        // the same pass.
        object->timerIds.clear();
        // The replacement is also due at once, so a pass that picked up timers added while it runs
        // would leave a second entry in timerIds.
        object->onTimer = [&](int id) {
            if (id == zero) {
                object->killTimer(zero);
                object->startTimer(0);
            }
        };
        QCoreApplication::processEvents();
        EXPECT_EQ(object->timerIds.size(), size_t(1));

        // Destroying the object takes its remaining timers out of the dispatcher. An id that is no
        // longer known then gives -1 as remaining time and false when unregistered.
        object.reset();
        EXPECT_EQ(dispatcher()->remainingTime(other), -1);
        EXPECT_FALSE(dispatcher()->unregisterTimer(other));
    });
}

TEST(EpollEventDispatcherTest, UnregisterTimersOfOneObjectLeavesOthers)
{
    runOnDispatcher([] {
        RecordingObject gone;
        RecordingObject kept;
        for (int i = 0; i < 3; ++i) {
            gone.startTimer(10 + i);
        }
        // Same interval as the first removed timer, so by its third firing, 30 ms or more after
        // the start, the removed ones of 10, 11 and 12 ms would have fired too.
        const int keptId = kept.startTimer(10);
        EXPECT_TRUE(dispatcher()->unregisterTimers(&gone));
        // The return value tells whether anything was removed, so a second call for the same
        // object gives false.
        EXPECT_FALSE(dispatcher()->unregisterTimers(&gone));
        EXPECT_TRUE(dispatcher()->registeredTimers(&gone).isEmpty());
        ASSERT_TRUE(processUntil([&] { return kept.timerIds.size() >= 3; }));
        EXPECT_TRUE(gone.timerIds.empty());
        EXPECT_EQ(kept.timerIds.front(), keptId);
        // The ids themselves are Qt's to release.
        for (const auto &info : dispatcher()->registeredTimers(&gone)) {
            gone.killTimer(info.timerId);
        }
    });
}

TEST(EpollEventDispatcherTest, ManySocketsOnlyTheReadyOnesAreActivated)
{
    runOnDispatcher([] {
        // Takes 4000 descriptors at once, so the process's limit on open files has to be higher
        // than that.
        constexpr int kPairs = 2000;
        std::vector<std::unique_ptr<SocketPair>> pairs;
        // Declared after the pairs and so destroyed before them: each notifier is gone before its
        // descriptor is closed.
        std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
        std::vector<int> activations(kPairs, 0);
        for (int i = 0; i < kPairs; ++i) {
            pairs.push_back(std::make_unique<SocketPair>());
            auto notifier
                = std::make_unique<QSocketNotifier>(pairs.back()->fds[0], QSocketNotifier::Read);
            const int fd = pairs.back()->fds[0];
            QObject::connect(notifier.get(), &QSocketNotifier::activated,
                             [&activations, i, fd](QSocketDescriptor socket) {
                                 EXPECT_EQ(int(socket), fd);
                                 ++activations[size_t(i)];
                                 char byte;
                                 // Emptying the socket ends its readiness, which is why exactly
                                 // one activation per ready socket can be expected further down.
                                 while (::read(fd, &byte, 1) == 1) { }
                             });
            notifiers.push_back(std::move(notifier));
        }
        const std::vector<int> ready = {0, 7, 999, 1500, kPairs - 1};
        for (int i : ready) {
            pairs[size_t(i)]->send();
        }
        int total = 0;
        ASSERT_TRUE(processUntil([&] {
            total = 0;
            for (int count : activations) {
                total += count;
            }
            // At least, not exactly: a surplus activation ends the wait too, and the check of each
            // socket then names the one at fault.
            return total >= int(ready.size());
        }));
        // One more pass, so that a repeated activation of an emptied socket would still be
        // counted.
        QCoreApplication::processEvents();
        for (int i = 0; i < kPairs; ++i) {
            const bool isReady = std::find(ready.begin(), ready.end(), i) != ready.end();
            EXPECT_EQ(activations[size_t(i)], isReady ? 1 : 0) << "socket " << i;
        }
    });
}

TEST(EpollEventDispatcherTest, DisabledNotifierWaitsUntilEnabledAgain)
{
    runOnDispatcher([] {
        SocketPair pair;
        QSocketNotifier reader(pair.fds[0], QSocketNotifier::Read);
        // A fresh socket has buffer space and is writable straight away, and stays so. The write
        // handler therefore disables its own notifier; otherwise it would be activated again and
        // again.
        QSocketNotifier writer(pair.fds[0], QSocketNotifier::Write);
        int reads = 0;
        int writes = 0;
        QObject::connect(&reader, &QSocketNotifier::activated, [&] { ++reads; });
        QObject::connect(&writer, &QSocketNotifier::activated, [&] {
            ++writes;
            writer.setEnabled(false);
        });
        ASSERT_TRUE(processUntil([&] { return writes == 1; }));
        EXPECT_EQ(reads, 0);

        reader.setEnabled(false);
        pair.send();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(writes, 1);

        // The byte sent while the reader was disabled is still unread, so enabling the notifier
        // has to report it although nothing new arrives.
        reader.setEnabled(true);
        // The handler does not read the byte, so the socket stays readable and the count may
        // exceed one.
        ASSERT_TRUE(processUntil([&] { return reads > 0; }));
        EXPECT_EQ(writes, 1);
        writer.setEnabled(true);
        ASSERT_TRUE(processUntil([&] { return writes == 2; }));
    });
}

// A notifier's changes reach the kernel before the next wait, as one
// change or none: a write notifier enabled and disabled again before the
// loop waits (what a socket does for a write that goes through at once)
// costs no system call and is not activated, though its socket is
// writable all the time; one disabled and enabled again still fires.
TEST(EpollEventDispatcherTest, NotifierChangesReachTheKernelOncePerWait)
{
    runOnDispatcher([] {
        SocketPair pair;
        // Shares its descriptor with the writer. An epoll instance holds one registration per
        // descriptor, so each change for the writer has to leave the interest in reading in place;
        // the end of the test checks that.
        QSocketNotifier reader(pair.fds[0], QSocketNotifier::Read);
        QSocketNotifier writer(pair.fds[0], QSocketNotifier::Write);
        int writes = 0;
        QObject::connect(&writer, &QSocketNotifier::activated, [&] {
            ++writes;
            writer.setEnabled(false);
        });
        ASSERT_TRUE(processUntil([&] { return writes == 1; }));
        // The handler disabled the writer in the last pass, and that change is due before the next
        // wait. This pass gets it out of the way, so that it is not counted against the first
        // case.
        QCoreApplication::processEvents();
        const qint64 updatesWhenSettled = dispatcher()->kernelUpdates();

        struct Case
        {
            const char *name;
            // Enabled from a posted call (within a pass) or between passes.
            bool isFromPostedCall;
            // Values passed to setEnabled in turn. The writer is disabled when a case starts, so
            // in {false, true} the first step changes nothing, and in {true, true} the second does
            // not.
            std::vector<bool> steps;
            int writesAfter;
            qint64 kernelUpdates;
        };
        const Case cases[] = {
            {"enabled and disabled between passes", false, {true, false}, 0, 0},
            {"enabled and disabled in one posted call", true, {true, false}, 0, 0},
            {"toggled many times, ending disabled", true, {true, false, true, false}, 0, 0},
            // Enabled: one change, then the handler's disabling another.
            {"disabled and enabled again", false, {false, true}, 1, 2},
            {"enabled twice from a posted call", true, {true, true}, 1, 2},
        };
        for (const Case &c : cases) {
            writes = 0;
            const qint64 updatesBefore = dispatcher()->kernelUpdates();
            // Captures the case by reference; the queued call is delivered by the passes below,
            // within the same turn of the loop.
            const auto apply = [&] {
                for (bool isEnabled : c.steps) {
                    writer.setEnabled(isEnabled);
                }
            };
            if (c.isFromPostedCall) {
                QMetaObject::invokeMethod(QAbstractEventDispatcher::instance(), apply,
                                          Qt::QueuedConnection);
            } else {
                apply();
            }
            // Enough passes to deliver the posted call, apply the change, activate the notifier
            // and apply the disabling done by its handler. For {true, true} that is one activation
            // and 1 + 1 = 2 updates.
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(writes, c.writesAfter) << c.name;
            EXPECT_EQ(dispatcher()->kernelUpdates() - updatesBefore, c.kernelUpdates) << c.name;
            // Also the starting condition of the next case.
            EXPECT_FALSE(writer.isEnabled()) << c.name;
        }
        EXPECT_GE(dispatcher()->kernelUpdates(), updatesWhenSettled);

        // The reader kept its registration throughout.
        int reads = 0;
        QObject::connect(&reader, &QSocketNotifier::activated, [&] {
            ++reads;
            char byte;
            while (::read(pair.fds[0], &byte, 1) == 1) { }
        });
        pair.send();
        ASSERT_TRUE(processUntil([&] { return reads == 1; }));
    });
}

// Two writable sockets reported by the same wait: whichever handler runs
// first disables both write notifiers, and the readiness the kernel
// reported for the other is dropped, though the kernel still has that
// notifier's registration.
TEST(EpollEventDispatcherTest, ReadinessOfANotifierDisabledInTheSamePassIsDropped)
{
    runOnDispatcher([] {
        SocketPair first;
        SocketPair second;
        // Nothing is sent, so these are not activated; they keep both descriptors watched while
        // the writers are disabled.
        QSocketNotifier readers[2]
            = {{first.fds[0], QSocketNotifier::Read}, {second.fds[0], QSocketNotifier::Read}};
        QSocketNotifier writers[2]
            = {{first.fds[0], QSocketNotifier::Write}, {second.fds[0], QSocketNotifier::Write}};
        // Notifiers start out enabled. Disabling both and running a pass before the handlers are
        // connected gives a settled state with nothing counted.
        writers[0].setEnabled(false);
        writers[1].setEnabled(false);
        QCoreApplication::processEvents();
        int writes = 0;
        for (QSocketNotifier &writer : writers) {
            QObject::connect(&writer, &QSocketNotifier::activated, [&] {
                ++writes;
                writers[0].setEnabled(false);
                writers[1].setEnabled(false);
            });
        }
        // Enabled together with no pass between them, so that a single wait can report both
        // sockets as writable.
        writers[0].setEnabled(true);
        writers[1].setEnabled(true);
        ASSERT_TRUE(processUntil([&] { return writes > 0; }));
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        // The first handler disables both writers, so a count of 2 would mean that the readiness
        // already fetched for the other one was still delivered.
        EXPECT_EQ(writes, 1);
        Q_UNUSED(readers);
    });
}

TEST(EpollEventDispatcherTest, NotifierRemovedDuringActivationIsNotActivated)
{
    runOnDispatcher([] {
        // Two sockets ready in the same pass: whichever comes first deletes
        // the other's notifier, closes its socket and puts a new, idle one
        // (most likely on the same descriptor number) in its place.
        auto first = std::make_unique<SocketPair>();
        auto second = std::make_unique<SocketPair>();
        std::unique_ptr<QSocketNotifier> notifiers[2]
            = {std::make_unique<QSocketNotifier>(first->fds[0], QSocketNotifier::Read),
               std::make_unique<QSocketNotifier>(second->fds[0], QSocketNotifier::Read)};
        std::unique_ptr<SocketPair> replacement;
        std::unique_ptr<QSocketNotifier> replacementNotifier;
        int activations = 0;
        int replacementActivations = 0;
        // Plain pointers suffice: the handlers close the other pair's descriptors but leave the
        // object itself to first and second.
        SocketPair *pairs[2] = {first.get(), second.get()};
        for (int i = 0; i < 2; ++i) {
            QObject::connect(notifiers[i].get(), &QSocketNotifier::activated, [&, i] {
                ++activations;
                char byte;
                while (::read(pairs[i]->fds[0], &byte, 1) == 1) { }
                const int other = 1 - i;
                // Null once the other notifier has been deleted, so the replacement is made only
                // once.
                if (notifiers[other]) {
                    // The order matters: the notifier goes while its descriptor is still open, and
                    // the new pair is made after the close, so that it can get the freed number.
                    // An event already fetched for the old socket would then match the new
                    // notifier if the dispatcher went by number alone.
                    notifiers[other].reset();
                    pairs[other]->closeBoth();
                    replacement = std::make_unique<SocketPair>();
                    replacementNotifier = std::make_unique<QSocketNotifier>(replacement->fds[0],
                                                                            QSocketNotifier::Read);
                    QObject::connect(replacementNotifier.get(), &QSocketNotifier::activated,
                                     [&] { ++replacementActivations; });
                }
            });
        }
        first->send();
        second->send();
        ASSERT_TRUE(processUntil([&] { return activations > 0; }));
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(activations, 1);
        // The replacement has had nothing sent to it, so an activation could only come from the
        // event meant for the deleted notifier.
        EXPECT_EQ(replacementActivations, 0);

        // A notifier that deletes itself from its own activation.
        SocketPair third;
        auto *self = new QSocketNotifier(third.fds[0], QSocketNotifier::Read);
        // Turns null when the notifier is destroyed, so the deletion can be seen without touching
        // freed memory.
        QPointer<QSocketNotifier> watched(self);
        QObject::connect(self, &QSocketNotifier::activated, [self] { delete self; });
        third.send();
        ASSERT_TRUE(processUntil([&] { return watched.isNull(); }));
    });
}

TEST(EpollEventDispatcherTest, HangUpReachesTheReaderAndDoesNotSpin)
{
    runOnDispatcher([] {
        SocketPair pair;
        QSocketNotifier reader(pair.fds[0], QSocketNotifier::Read);
        int reads = 0;
        QObject::connect(&reader, &QSocketNotifier::activated, [&] {
            ++reads;
            char byte;
            // With the peer closed, read() returns 0 for end of file, and the socket stays
            // readable from then on. Disabling the notifier is what stops further activations.
            if (::read(pair.fds[0], &byte, 1) == 0) {
                reader.setEnabled(false);
            }
        });
        ::close(pair.fds[1]);
        pair.fds[1] = -1;
        ASSERT_TRUE(processUntil([&] { return !reader.isEnabled(); }));
        // Nothing was sent before the close, so the first read already meets the end of file and
        // one activation is enough.
        EXPECT_EQ(reads, 1);

        // Watched only for exceptions: the hang-up still comes through.
        SocketPair other;
        // epoll reports a hang-up whichever events were asked for. With no read or write notifier
        // on this descriptor, the exception notifier is the one that has to receive it.
        QSocketNotifier exception(other.fds[0], QSocketNotifier::Exception);
        int exceptions = 0;
        QObject::connect(&exception, &QSocketNotifier::activated, [&] {
            ++exceptions;
            exception.setEnabled(false);
        });
        ::close(other.fds[1]);
        other.fds[1] = -1;
        ASSERT_TRUE(processUntil([&] { return exceptions > 0; }));
    });
}

TEST(EpollEventDispatcherTest, ExcludedSocketsWaitWithoutSpinning)
{
    runOnDispatcher([] {
        SocketPair pair;
        QSocketNotifier reader(pair.fds[0], QSocketNotifier::Read);
        int reads = 0;
        QObject::connect(&reader, &QSocketNotifier::activated, [&] { ++reads; });
        // The socket is readable before the first pass and remains so, since the handler does not
        // read. Waiting on it regardless of the flag would return at once each time.
        pair.send();
        int wakes = 0;
        QObject::connect(dispatcher(), &QAbstractEventDispatcher::awake, [&] { ++wakes; });
        bool isFired = false;
        QTimer::singleShot(50, Qt::PreciseTimer, [&] { isFired = true; });
        QElapsedTimer elapsed;
        elapsed.start();
        while (!isFired && !elapsed.hasExpired(5000)) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents
                                            | QEventLoop::ExcludeSocketNotifiers);
        }
        EXPECT_TRUE(isFired);
        EXPECT_EQ(reads, 0);
        // A few wake-ups within the 50 ms are accepted; a loop that spun on the excluded socket
        // would count far more.
        EXPECT_LE(wakes, 5);
        // Run without the exclusion, so the byte still in the socket has to be reported now.
        ASSERT_TRUE(processUntil([&] { return reads > 0; }));
    });
}

TEST(EpollEventDispatcherTest, PostedEventsFromAnotherThreadWakeTheLoopInOrder)
{
    // Both atomics are set by the worker and read by the test thread: the first publishes where to
    // post, the second says that the worker is about to wait.
    std::atomic<EventRecorder *> receiver {nullptr};
    std::atomic<bool> isBlocking {false};
    constexpr int kEvents = 10000;
    DispatcherThread thread([&] {
        EventRecorder recorder;
        // Posted on this thread before any pass: sent on the next one, even
        // one that does not wait.
        QCoreApplication::postEvent(&recorder, new CustomEvent(-1));
        QCoreApplication::processEvents();
        EXPECT_EQ(recorder.numbers, std::vector<int>({-1}));
        recorder.numbers.clear();
        QObject::connect(dispatcher(), &QAbstractEventDispatcher::aboutToBlock,
                         [&] { isBlocking = true; });
        // Published only after the test event was cleared, so the numbers that follow come from
        // the other thread alone and start at 0.
        receiver = &recorder;
        QElapsedTimer elapsed;
        elapsed.start();
        // No timers and no sockets: only the posts can end the waits.
        while (int(recorder.numbers.size()) < kEvents && !elapsed.hasExpired(20000)) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        ASSERT_EQ(int(recorder.numbers.size()), kEvents);
        for (int i = 0; i < kEvents; ++i) {
            ASSERT_EQ(recorder.numbers[size_t(i)], i);
        }
        // A deferred delete runs from the loop.
        QEventLoop loop;
        QObject *doomed = new QObject;
        // The loop has no other way out: if the deferred delete were not carried out, exec() would
        // not return and the join at the end would time out.
        QObject::connect(doomed, &QObject::destroyed, &loop, &QEventLoop::quit);
        doomed->deleteLater();
        loop.exec();
    });
    thread.start();
    QElapsedTimer elapsed;
    elapsed.start();
    // Posting starts only once the worker has announced a wait, so the first posts have to wake it
    // and are not simply found by a pass that was running anyway.
    while ((!receiver || !isBlocking) && !elapsed.hasExpired(10000)) {
        QThread::yieldCurrentThread();
    }
    ASSERT_TRUE(receiver && isBlocking);
    for (int i = 0; i < kEvents; ++i) {
        // postEvent may be called from any thread and takes ownership of the event, so nothing is
        // deleted here.
        QCoreApplication::postEvent(receiver, new CustomEvent(i));
    }
    ASSERT_TRUE(thread.wait(60000));
}

TEST(EpollEventDispatcherTest, PostsOfTheThreadItselfAreSentWithoutWaiting)
{
    runOnDispatcher([] {
        EventRecorder recorder;
        // A watchdog: a pass that wrongly waited would end only with it.
        QTimer watchdog;
        watchdog.start(5000);

        // Posted by a socket's handler: sent in the same pass.
        SocketPair pair;
        QSocketNotifier reader(pair.fds[0], QSocketNotifier::Read);
        QObject::connect(&reader, &QSocketNotifier::activated, [&] {
            char byte;
            while (::read(pair.fds[0], &byte, 1) == 1) { }
            QCoreApplication::postEvent(&recorder, new CustomEvent(1));
        });
        pair.send();
        QElapsedTimer elapsed;
        elapsed.start();
        // A single pass has to wait for the socket, activate the reader and also deliver the event
        // its handler posts.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_EQ(recorder.numbers, std::vector<int>({1}));

        // Posted by a posted event's handler, and on aboutToBlock: the next
        // pass does not wait for them.
        struct Chain : QObject
        {
            EventRecorder *recorder = nullptr;
            bool event(QEvent *event) override
            {
                if (event->type() == CustomEvent::kind()) {
                    QCoreApplication::postEvent(recorder, new CustomEvent(2));
                    return true;
                }
                return QObject::event(event);
            }
        } chain;
        chain.recorder = &recorder;
        // Event 0 makes the chain post 2, and aboutToBlock then posts 3. The one pass below has to
        // deliver both, 2 first because it was posted first.
        QCoreApplication::postEvent(&chain, new CustomEvent(0));
        bool isPosted = false;
        const auto connection
            = QObject::connect(dispatcher(), &QAbstractEventDispatcher::aboutToBlock, [&] {
                  // Posts once only, however often the dispatcher announces a wait.
                  if (!isPosted) {
                      isPosted = true;
                      QCoreApplication::postEvent(&recorder, new CustomEvent(3));
                  }
              });
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(connection);
        EXPECT_EQ(recorder.numbers, std::vector<int>({1, 2, 3}));
        // Well below the 5000 ms of the watchdog, so a pass that had been ended by it would fail
        // here.
        EXPECT_LT(elapsed.elapsed(), 2000);
    });
}

TEST(EpollEventDispatcherTest, InterruptEndsABlockingPassAndQuitEndsTheLoop)
{
    std::atomic<bool> isBlocking {false};
    std::atomic<bool> isReturned {false};
    std::atomic<EpollEventDispatcher *> threadDispatcher {nullptr};
    DispatcherThread thread([&] {
        threadDispatcher = dispatcher();
        QObject::connect(dispatcher(), &QAbstractEventDispatcher::aboutToBlock,
                         [&] { isBlocking = true; });
        // Nothing could end this wait but the interrupt.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        isReturned = true;
        // And a later pass works as before.
        bool isFired = false;
        QTimer::singleShot(10, [&] { isFired = true; });
        EXPECT_TRUE(processUntil([&] { return isFired; }));
        // An event loop of the thread, ended from the other thread.
        QEventLoop loop;
        loop.exec();
    });
    thread.start();
    QElapsedTimer elapsed;
    elapsed.start();
    while (!isBlocking && !elapsed.hasExpired(10000)) {
        QThread::yieldCurrentThread();
    }
    ASSERT_TRUE(isBlocking);
    // aboutToBlock comes just before the wait, so this may arrive before the worker is really
    // asleep; the interrupt has to end the wait in that case too.
    threadDispatcher.load()->interrupt();
    while (!isReturned && !elapsed.hasExpired(10000)) {
        QThread::yieldCurrentThread();
    }
    // Not a fatal check, so the quit and the join below still take place when it fails.
    EXPECT_TRUE(isReturned);
    // The worker may still be waiting for its single-shot timer. The thread remembers the request,
    // so a QEventLoop entered later returns as well.
    thread.quit();
    ASSERT_TRUE(thread.wait(10000));
}

TEST(EpollEventDispatcherTest, RefusesTimersAndNotifiersFromAnotherThread)
{
    std::atomic<EpollEventDispatcher *> threadDispatcher {nullptr};
    std::atomic<bool> isChecked {false};
    QObject object;
    SocketPair pair;
    DispatcherThread thread([&] {
        threadDispatcher = dispatcher();
        EXPECT_TRUE(processUntil([&] { return bool(isChecked); }, 20000));
        EXPECT_TRUE(dispatcher()->registeredTimers(&object).isEmpty());
    });
    thread.start();
    QElapsedTimer elapsed;
    elapsed.start();
    while (!threadDispatcher && !elapsed.hasExpired(10000)) {
        QThread::yieldCurrentThread();
    }
    ASSERT_TRUE(threadDispatcher);
    {
        LogCapture log;
        // Calls the dispatcher directly, past QObject::startTimer, which would go to this thread's
        // own dispatcher. The refusal shows in the log, and the worker later checks that no timer
        // was stored for the object.
        threadDispatcher.load()->registerTimer(4242, 10, Qt::PreciseTimer, &object);
        QSocketNotifier notifier(pair.fds[0], QSocketNotifier::Read);
        // The constructor enabled the notifier on this thread. Disabling it first leaves the
        // direct call below as the only registration being tried.
        notifier.setEnabled(false);
        threadDispatcher.load()->registerSocketNotifier(&notifier);
        EXPECT_TRUE(log.contains(QStringLiteral("timer registered from another thread")));
        EXPECT_TRUE(log.contains(QStringLiteral("socket notifier registered from another thread")));
    }
    // Set last: the worker, and with it the dispatcher behind the pointer, has to stay alive until
    // both calls are done.
    isChecked = true;
    ASSERT_TRUE(thread.wait(30000));
}

TEST(EpollEventDispatcherTest, TcpEchoOverLoopback)
{
    runOnDispatcher([] {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        // A pending socket is a child of the server but is owned here. Declared after the server,
        // the list is destroyed first, and each socket leaves its parent as it goes, so none is
        // deleted twice.
        std::vector<std::unique_ptr<QTcpSocket>> accepted;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            // One signal can stand for several connections, so they are taken until the server
            // returns null.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead,
                                 [socket] { socket->write(socket->readAll()); });
                accepted.emplace_back(socket);
            }
        });
        constexpr int kClients = 50;
        const QByteArray payload(100000, 'q');
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        // Given its full size up front: the echo of one client can arrive in several pieces, which
        // its handler appends to the entry of that index.
        std::vector<QByteArray> echoes(kClients);
        for (int i = 0; i < kClients; ++i) {
            auto client = std::make_unique<QTcpSocket>();
            QTcpSocket *raw = client.get();
            QObject::connect(raw, &QTcpSocket::connected, [raw, &payload] { raw->write(payload); });
            QObject::connect(raw, &QTcpSocket::readyRead,
                             [raw, &echoes, i] { echoes[size_t(i)] += raw->readAll(); });
            raw->connectToHost(QHostAddress::LocalHost, server.serverPort());
            clients.push_back(std::move(client));
        }
        ASSERT_TRUE(processUntil(
            [&] {
                for (const QByteArray &echo : echoes) {
                    // Only sizes are compared while waiting, which is cheap for 50 clients of
                    // 100,000 bytes each; the contents are compared once at the end.
                    if (echo.size() < payload.size()) {
                        return false;
                    }
                }
                return true;
            },
            30000));
        for (const QByteArray &echo : echoes) {
            EXPECT_EQ(echo, payload);
        }
        // Closing from the client side reaches the server side's sockets.
        int disconnected = 0;
        // By now every client has its echo, and an echo comes only through an accepted socket, so
        // the list holds all 50 and none is missed by connecting this late.
        for (const auto &socket : accepted) {
            QObject::connect(socket.get(), &QTcpSocket::disconnected, [&] { ++disconnected; });
        }
        // Destroying the client sockets closes their connections, which the server side has to
        // notice through its own notifiers.
        clients.clear();
        ASSERT_TRUE(processUntil([&] { return disconnected == kClients; }));
    });
}

} // namespace

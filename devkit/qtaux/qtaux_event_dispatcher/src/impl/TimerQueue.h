#pragma once

#include <QAbstractEventDispatcher>
#include <QHash>
#include <QList>

#include <chrono>
#include <set>
#include <unordered_map>
#include <utility>

class QObject;

namespace qtaux_event_dispatcher_impl {

// The timers of one thread, ordered by when each is next due, so that
// finding the next one and firing the due ones costs nothing for the timers
// that are not due. Precise timers keep their millisecond; coarse ones are
// moved by at most 5 % of their interval onto shared ticks, so that timers
// of similar intervals fire in the same wake-up; very coarse ones keep whole
// seconds.
class TimerQueue
{
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    using TimerInfo = QAbstractEventDispatcher::TimerInfo;

    void add(int id, qint64 intervalMillis, Qt::TimerType type, QObject *object, TimePoint now);
    bool remove(int id);
    bool removeAll(QObject *object);
    QList<TimerInfo> timersOf(QObject *object) const;
    // Milliseconds until the timer is due, 0 when it is, -1 for no such timer.
    int remainingMillis(int id, TimePoint now) const;
    // How long a wait may last before the next timer is due: -1 without
    // timers. A timer whose event is being delivered does not count, so that
    // a loop run from inside it does not spin.
    int waitMillis(TimePoint now) const;
    // Sends a QTimerEvent for every timer due at now, each at most once, even
    // when one of them adds, removes or re-adds timers; how many were sent.
    int activate(TimePoint now);

    bool isEmpty() const { return m_timers.empty(); }

private:
    struct Timer
    {
        int id = 0;
        qint64 interval = 0;
        Qt::TimerType type = Qt::CoarseTimer;
        QObject *object = nullptr;
        // The unrounded time the timer is meant for, and the time it fires.
        TimePoint nominal;
        TimePoint due;
        // Tells a timer from a later one with the same id.
        quint64 serial = 0;
        bool isInEvent = false;
    };

    void schedule(Timer *timer, TimePoint nominal);
    void reschedule(Timer *timer, TimePoint now);

    std::unordered_map<int, Timer> m_timers;
    std::set<std::pair<TimePoint, int>> m_order;
    QMultiHash<QObject *, int> m_byObject;
    quint64 m_nextSerial = 0;
};

} // namespace qtaux_event_dispatcher_impl

#include "impl/TimerQueue.h"

#include <QCoreApplication>
#include <QObject>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace qtaux_event_dispatcher_impl {

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Very coarse timers keep whole seconds, at least one.
qint64 effectiveInterval(qint64 interval, Qt::TimerType type)
{
    if (type != Qt::VeryCoarseTimer || interval <= 0) {
        return interval;
    }
    return std::max<qint64>(1000, (interval + 500) / 1000 * 1000);
}

// The tick a timer's time is rounded up to: the largest of a few shared
// steps within 5 % of the interval, so that timers of similar intervals land
// on the same ticks; 0 keeps the time as it is.
qint64 tickMillis(qint64 interval, Qt::TimerType type)
{
    if (type == Qt::VeryCoarseTimer) {
        return interval > 0 ? 1000 : 0;
    }
    if (type == Qt::PreciseTimer) {
        return 0;
    }
    static const qint64 kSteps[] = {1000, 500, 250, 100, 50, 25, 10, 5, 2};
    const qint64 allowed = interval / 20;
    for (qint64 step : kSteps) {
        if (step <= allowed) {
            return step;
        }
    }
    return 0;
}

TimerQueue::TimePoint roundUp(TimerQueue::TimePoint time, qint64 tick)
{
    if (tick <= 0) {
        return time;
    }
    const qint64 tickNanos = tick * 1000000;
    const qint64 since = time.time_since_epoch().count();
    const qint64 rounded = (since + tickNanos - 1) / tickNanos * tickNanos;
    return TimerQueue::TimePoint(nanoseconds(rounded));
}

int millisUntil(TimerQueue::TimePoint due, TimerQueue::TimePoint now)
{
    if (due <= now) {
        return 0;
    }
    // Rounded up: a wait that ends just before the timer is due would only
    // be followed by another one.
    const qint64 nanos = (due - now).count();
    return int(std::min<qint64>((nanos + 999999) / 1000000, std::numeric_limits<int>::max()));
}

} // namespace

void TimerQueue::add(int id, qint64 intervalMillis, Qt::TimerType type, QObject *object,
                     TimePoint now)
{
    remove(id);
    Timer timer;
    timer.id = id;
    timer.type = type;
    timer.interval = effectiveInterval(std::max<qint64>(0, intervalMillis), type);
    timer.object = object;
    timer.serial = ++m_nextSerial;
    Timer &stored = m_timers.emplace(id, timer).first->second;
    m_byObject.insert(object, id);
    schedule(&stored, now + milliseconds(stored.interval));
}

void TimerQueue::schedule(Timer *timer, TimePoint nominal)
{
    timer->nominal = nominal;
    timer->due = roundUp(nominal, tickMillis(timer->interval, timer->type));
    m_order.emplace(timer->due, timer->id);
}

void TimerQueue::reschedule(Timer *timer, TimePoint now)
{
    m_order.erase({timer->due, timer->id});
    TimePoint next = timer->nominal + milliseconds(timer->interval);
    // A timer that fell behind skips what it missed instead of firing in a
    // burst.
    if (next <= now) {
        next = now + milliseconds(timer->interval);
    }
    schedule(timer, next);
}

bool TimerQueue::remove(int id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        return false;
    }
    m_order.erase({it->second.due, id});
    m_byObject.remove(it->second.object, id);
    m_timers.erase(it);
    return true;
}

bool TimerQueue::removeAll(QObject *object)
{
    const QList<int> ids = m_byObject.values(object);
    for (int id : ids) {
        remove(id);
    }
    return !ids.isEmpty();
}

QList<TimerQueue::TimerInfo> TimerQueue::timersOf(QObject *object) const
{
    QList<TimerInfo> infos;
    for (auto it = m_byObject.constFind(object); it != m_byObject.cend() && it.key() == object;
         ++it) {
        const Timer &timer = m_timers.at(it.value());
        infos.append(TimerInfo(timer.id, int(timer.interval), timer.type));
    }
    return infos;
}

int TimerQueue::remainingMillis(int id, TimePoint now) const
{
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? -1 : millisUntil(it->second.due, now);
}

int TimerQueue::waitMillis(TimePoint now) const
{
    for (const auto &[due, id] : m_order) {
        if (!m_timers.at(id).isInEvent) {
            return millisUntil(due, now);
        }
    }
    return -1;
}

int TimerQueue::activate(TimePoint now)
{
    struct Due
    {
        int id;
        quint64 serial;
    };
    // Taken before any event is sent: what a timer event adds or re-adds
    // waits for the next pass, and a zero timer fires once per pass.
    QVarLengthArray<Due, 64> due;
    for (auto it = m_order.cbegin(); it != m_order.cend() && it->first <= now; ++it) {
        due.append({it->second, m_timers.at(it->second).serial});
    }
    int sent = 0;
    for (const Due &d : due) {
        auto it = m_timers.find(d.id);
        if (it == m_timers.end() || it->second.serial != d.serial || it->second.isInEvent) {
            continue;
        }
        Timer &timer = it->second;
        reschedule(&timer, now);
        timer.isInEvent = true;
        QTimerEvent event(d.id);
        QCoreApplication::sendEvent(timer.object, &event);
        ++sent;
        // The event may have removed the timer or anything else.
        it = m_timers.find(d.id);
        if (it != m_timers.end() && it->second.serial == d.serial) {
            it->second.isInEvent = false;
        }
    }
    return sent;
}

} // namespace qtaux_event_dispatcher_impl

#pragma once

#include <QHash>
#include <QObject>

#include <map>

class GreenTimer;
class QTimer;

// The schedule of one thread's GreenTimers, served by one 100 ms tick.
class GreenTimerContext : public QObject
{
public:
    static constexpr int kTickMillis = 100;
    // A timer falls due this much early, so that the tick after it is at most
    // as late as the one before would have been early.
    static constexpr qint64 kEarlyMillis = 50;

    // The calling thread's schedule, made on first use and deleted when the
    // thread ends.
    static GreenTimerContext *instance();

    void schedule(GreenTimer *timer, qint64 interval);
    void unschedule(QObject *timer);
    void onTick();

    // Milliseconds of a monotonic clock, the time base of all due times.
    static qint64 now();

private:
    GreenTimerContext();

    using Schedule = std::multimap<qint64, GreenTimer *>;

    // By due time; each timer at most once, found through its entry in
    // m_entries, so that a thread may hold any number of timers without
    // making each start or stop walk all of them.
    Schedule m_schedule;
    QHash<QObject *, Schedule::iterator> m_entries;
    QTimer *m_timer;
};

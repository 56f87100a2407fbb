#include "prime/GreenTimerContext.h"

#include "prime/GreenTimer.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThreadStorage>
#include <QTimer>

namespace {

// Per thread, and so never handed to a later thread that happens to get the
// same thread object address; deleted on its own thread when that ends.
QThreadStorage<GreenTimerContext *> &contexts()
{
    static QThreadStorage<GreenTimerContext *> storage;
    return storage;
}

} // namespace

GreenTimerContext *GreenTimerContext::instance()
{
    QThreadStorage<GreenTimerContext *> &storage = contexts();
    if (!storage.hasLocalData())
        storage.setLocalData(new GreenTimerContext());
    return storage.localData();
}

qint64 GreenTimerContext::now()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

GreenTimerContext::GreenTimerContext()
    : m_timer(new QTimer(this))
{
    m_timer->setInterval(kTickMillis);
    connect(m_timer, &QTimer::timeout, this, &GreenTimerContext::onTick);
    m_timer->start();
}

void GreenTimerContext::schedule(GreenTimer *timer, qint64 interval)
{
    unschedule(timer);
    disconnect(timer, &QObject::destroyed, this, nullptr);
    // A new entry goes before the others of the same due time.
    const qint64 due = interval + now() - kEarlyMillis;
    m_entries.insert(timer, m_schedule.emplace_hint(m_schedule.lower_bound(due), due, timer));
    connect(timer, &QObject::destroyed, this, [this](QObject *object) { unschedule(object); });
}

void GreenTimerContext::unschedule(QObject *timer)
{
    const auto entry = m_entries.find(timer);
    if (entry == m_entries.end())
        return;
    m_schedule.erase(entry.value());
    m_entries.erase(entry);
}

void GreenTimerContext::onTick()
{
    const qint64 current = now();
    QList<QPointer<GreenTimer>> due;
    auto it = m_schedule.begin();
    while (it != m_schedule.end() && it->first < current) {
        due.append(it->second);
        m_entries.remove(it->second);
        it = m_schedule.erase(it);
    }
    for (const QPointer<GreenTimer> &timer : due) {
        if (timer)
            timer->onTimeout();
    }
}

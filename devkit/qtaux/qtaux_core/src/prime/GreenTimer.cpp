#include "prime/GreenTimer.h"

#include "prime/GreenTimerContext.h"

GreenTimer::GreenTimer(QObject *parent)
    : QObject(parent)
{ }

void GreenTimer::setInterval(qint64 milliseconds)
{
    m_interval = milliseconds;
}

void GreenTimer::setSingleShot(bool singleShot)
{
    m_singleShot = singleShot;
}

void GreenTimer::start()
{
    GreenTimerContext::instance()->schedule(this, m_interval);
}

void GreenTimer::onTimeout()
{
    // Rescheduled before the signal, so that a slot that restarts or deletes
    // the timer has the last word.
    if (!m_singleShot)
        GreenTimerContext::instance()->schedule(this, m_interval);
    emit timeout();
}

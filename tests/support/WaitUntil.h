#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// Serves the event loop until the condition holds or the time is up; the
// limit is generous because test machines are often busy.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMillis = 30000)
{
    QDeadlineTimer deadline(timeoutMillis);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

#pragma once

#include <QObject>

// A light timer for long intervals: all GreenTimers of a thread share one
// 100 ms tick, so a timer fires within about 50 ms either side of its
// interval. Start it from the thread it lives in.
class GreenTimer : public QObject
{
    Q_OBJECT
public:
    explicit GreenTimer(QObject *parent = nullptr);

    // Takes effect at the next start or repeat.
    void setInterval(qint64 milliseconds);
    qint64 interval() const { return m_interval; }
    void setSingleShot(bool singleShot);
    bool isSingleShot() const { return m_singleShot; }

    // Schedules the timer anew, replacing an earlier schedule.
    void start();
    // Called by the thread's schedule when the timer is due.
    void onTimeout();

signals:
    void timeout();

private:
    qint64 m_interval = 0;
    bool m_singleShot = false;
};

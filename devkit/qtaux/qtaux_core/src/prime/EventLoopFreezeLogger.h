#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;

// Watches the event loop of its own thread: a tick that comes more than
// 100 ms late is logged as a freeze.
class EventLoopFreezeLogger : public QObject
{
public:
    static constexpr int kTickMillis = 100;

    explicit EventLoopFreezeLogger(QObject *parent = nullptr);

    void onService();

private:
    // Monotonic, so that a change of the wall clock is no freeze.
    QElapsedTimer m_sinceLastTick;
    QTimer *m_timer;
};

#include "prime/EventLoopFreezeLogger.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

namespace {

// Log readers key on the source line of the freeze warning, so it stays the
// same whatever the layout of this file.
constexpr int kFreezeLogLine = 31;

} // namespace

EventLoopFreezeLogger::EventLoopFreezeLogger(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_sinceLastTick.start();
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(kTickMillis);
    connect(m_timer, &QTimer::timeout, this, &EventLoopFreezeLogger::onService);
    m_timer->start();
}

// A gap of up to two ticks is the timer's own jitter under load; only a
// longer one means the loop was held up.
void EventLoopFreezeLogger::onService()
{
    const qint64 delay = m_sinceLastTick.restart() - kTickMillis;
    if (delay > kTickMillis) {
        const QString threadName = QThread::currentThread()->objectName();
        QMessageLogger(__FILE__, kFreezeLogLine, Q_FUNC_INFO).warning()
            << "Freeze for" << delay << "millis in" << threadName;
    }
}

#include "impl/SamplerSleep.h"

#include <QDeadlineTimer>
#include <QThread>

namespace system_info_kit_impl {

namespace {

constexpr int kSliceMillis = 20;

} // namespace

bool sleepUnlessInterrupted(int millis)
{
    QThread *thread = QThread::currentThread();
    QDeadlineTimer deadline(millis);
    while (!thread->isInterruptionRequested()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return true;
        QThread::msleep(unsigned(qMin<qint64>(left, kSliceMillis)));
    }
    return false;
}

} // namespace system_info_kit_impl

#include "impl/SamplerSleep.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

namespace system_info_kit_impl {

namespace {

// One pair for all samplers: a stop wakes every sleeper, and each goes back
// to sleep unless it is the one asked. Never destroyed: a sampler kept in a
// static of its own is stopped by its destructor at exit, which may run
// after the destructors of statics made later than it.
QMutex &sleepMutex()
{
    static QMutex *const mutex = new QMutex;
    return *mutex;
}

QWaitCondition &sleepCondition()
{
    static QWaitCondition *const condition = new QWaitCondition;
    return *condition;
}

} // namespace

bool sleepUnlessInterrupted(int millis)
{
    QThread *thread = QThread::currentThread();
    const QDeadlineTimer deadline(millis);
    QMutexLocker locker(&sleepMutex());
    // The request is checked under the lock the stopper takes to wake, so a
    // request made just before the wait is never missed.
    while (!thread->isInterruptionRequested()) {
        if (deadline.hasExpired())
            return true;
        sleepCondition().wait(&sleepMutex(), deadline);
    }
    return false;
}

void interruptSleepingSampler(QThread *thread)
{
    thread->requestInterruption();
    QMutexLocker locker(&sleepMutex());
    sleepCondition().wakeAll();
}

} // namespace system_info_kit_impl

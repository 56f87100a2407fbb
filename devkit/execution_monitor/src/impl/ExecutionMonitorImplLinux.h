#pragma once

#include "impl/ExecutionMonitorImpl.h"
#include "impl/ThreadNameText.h"

#include <QMetaObject>
#include <QtGlobal>

#include <memory>

#include <signal.h>

class QThread;

namespace execution_monitor_impl {

// The monitor of one thread: registers itself as the thread's monitor and
// gives the thread a stack of its own for fault handlers, so that a thread
// that used up its stack can still report, and keeps what a report says of
// the thread readable there.
class ExecutionMonitorImplLinux : public ExecutionMonitorImpl
{
public:
    ExecutionMonitorImplLinux();
    ~ExecutionMonitorImplLinux() override;
    Q_DISABLE_COPY_MOVE(ExecutionMonitorImplLinux)

    // The calling thread's monitor; null when none runs. Safe in a signal
    // handler.
    static ExecutionMonitorImplLinux *current();

    // Whether a fault at this address lies in the thread's stack area or its
    // guard below, which only a stack that ran out can touch.
    bool isStackFault(quintptr address) const;

    // Safe in a signal handler: whether this is the application object's
    // thread, and the thread's object name as it is now.
    bool isMainThread() const;
    void threadName(const char **text, size_t *size) const;

private:
    ExecutionMonitorImplLinux *m_previous = nullptr;
    QThread *m_thread = nullptr;
    // Shared with the renaming hook, which may outlive the monitor.
    std::shared_ptr<ThreadNameText> m_threadName;
    QMetaObject::Connection m_threadNameConnection;
    void *m_signalStack = nullptr;
    size_t m_signalStackSize = 0;
    stack_t m_previousSignalStack = {};
    bool m_signalStackInstalled = false;
    quintptr m_stackLow = 0;
    quintptr m_stackHigh = 0;
};

} // namespace execution_monitor_impl

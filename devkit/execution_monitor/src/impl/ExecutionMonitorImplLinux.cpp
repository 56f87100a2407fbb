#include "impl/ExecutionMonitorImplLinux.h"

#include <QCoreApplication>
#include <QThread>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace execution_monitor_impl {

namespace {

// A report for a callback of the application's own is made with the full
// library (text streams, the logger, file writes) on this stack; sanitizer
// builds need several times more.
constexpr size_t kSignalStackSize = 1024 * 1024;
// The main thread's stack grows into a gap the kernel keeps free below it.
constexpr quintptr kGuardSpan = 1024 * 1024;

thread_local ExecutionMonitorImplLinux *t_monitor = nullptr;

size_t pageSize()
{
    return size_t(sysconf(_SC_PAGESIZE));
}

} // namespace

ExecutionMonitorImplLinux::ExecutionMonitorImplLinux()
    : m_previous(t_monitor)
    , m_thread(QThread::currentThread())
    , m_threadName(std::make_shared<ThreadNameText>())
{
    m_threadName->set(m_thread->objectName());
    m_threadNameConnection
        = QObject::connect(m_thread, &QObject::objectNameChanged,
                           [name = m_threadName](const QString &newName) { name->set(newName); });

    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void *address = nullptr;
        size_t size = 0;
        size_t guard = 0;
        if (pthread_attr_getstack(&attributes, &address, &size) == 0) {
            pthread_attr_getguardsize(&attributes, &guard);
            m_stackLow = quintptr(address);
            m_stackHigh = m_stackLow + size;
            const quintptr span = qMax<quintptr>(kGuardSpan, guard);
            m_stackLow = m_stackLow > span ? m_stackLow - span : 0;
        }
        pthread_attr_destroy(&attributes);
    }

    // One page below the handler stack stays inaccessible, so that a
    // handler running out of room faults instead of writing over memory.
    const size_t page = pageSize();
    m_signalStackSize = kSignalStackSize + page;
    void *mapping = mmap(nullptr, m_signalStackSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping != MAP_FAILED) {
        m_signalStack = mapping;
        mprotect(mapping, page, PROT_NONE);
        stack_t stack = {};
        stack.ss_sp = static_cast<char *>(mapping) + page;
        stack.ss_size = kSignalStackSize;
        m_signalStackInstalled = sigaltstack(&stack, &m_previousSignalStack) == 0;
    }
    t_monitor = this;
}

ExecutionMonitorImplLinux::~ExecutionMonitorImplLinux()
{
    QObject::disconnect(m_threadNameConnection);
    t_monitor = m_previous;
    if (m_signalStackInstalled) {
        if (m_previousSignalStack.ss_sp && !(m_previousSignalStack.ss_flags & SS_DISABLE)) {
            sigaltstack(&m_previousSignalStack, nullptr);
        } else {
            stack_t disabled = {};
            disabled.ss_flags = SS_DISABLE;
            sigaltstack(&disabled, nullptr);
        }
    }
    if (m_signalStack)
        munmap(m_signalStack, m_signalStackSize);
}

ExecutionMonitorImplLinux *ExecutionMonitorImplLinux::current()
{
    return t_monitor;
}

bool ExecutionMonitorImplLinux::isStackFault(quintptr address) const
{
    return m_stackHigh != 0 && address >= m_stackLow && address < m_stackHigh;
}

bool ExecutionMonitorImplLinux::isMainThread() const
{
    // Only reads of pointers the objects already hold.
    const QCoreApplication *application = QCoreApplication::instance();
    return application && application->thread() == m_thread;
}

void ExecutionMonitorImplLinux::threadName(const char **text, size_t *size) const
{
    m_threadName->read(text, size);
}

} // namespace execution_monitor_impl

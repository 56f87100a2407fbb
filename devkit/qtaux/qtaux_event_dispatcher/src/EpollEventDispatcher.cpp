#include "EpollEventDispatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "impl/TimerQueue.h"

using qtaux_event_dispatcher_impl::TimerQueue;

namespace {

// The key of the eventfd among the sockets; no descriptor has generation 0.
constexpr quint64 kWakeUpKey = 0;
// Events taken per wait; more ready sockets wait for the next pass, as the
// registrations are level-triggered.
constexpr int kEventsPerWait = 256;

struct NotifierKind
{
    QSocketNotifier::Type type;
    quint32 wanted;
    // What activates the notifier: a hang-up or an error ends a read or a
    // write, so both see it.
    quint32 activating;
};

const NotifierKind kKinds[] = {
    {QSocketNotifier::Read, EPOLLIN, EPOLLIN | EPOLLHUP | EPOLLERR | EPOLLRDHUP},
    {QSocketNotifier::Write, EPOLLOUT, EPOLLOUT | EPOLLHUP | EPOLLERR},
    {QSocketNotifier::Exception, EPOLLPRI, EPOLLPRI},
};

quint64 keyOf(int fd, quint32 generation)
{
    return (quint64(generation) << 32) | quint32(fd);
}

} // namespace

EpollEventDispatcher::EpollEventDispatcher(QObject *parent)
    : QAbstractEventDispatcher(parent)
    , m_timers(std::make_unique<TimerQueue>())
{
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0) {
        qErrnoWarning("EpollEventDispatcher: epoll_create1 failed");
        return;
    }
    m_wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeUp < 0) {
        qErrnoWarning("EpollEventDispatcher: eventfd failed");
        return;
    }
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.u64 = kWakeUpKey;
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wakeUp, &event) != 0) {
        qErrnoWarning("EpollEventDispatcher: epoll_ctl of the eventfd failed");
        ::close(m_wakeUp);
        m_wakeUp = -1;
    }
}

EpollEventDispatcher::~EpollEventDispatcher()
{
    if (m_wakeUp >= 0) {
        ::close(m_wakeUp);
    }
    if (m_epoll >= 0) {
        ::close(m_epoll);
    }
}

bool EpollEventDispatcher::isOnOwnThread(const char *what) const
{
    if (thread() == QThread::currentThread()) {
        return true;
    }
    qWarning("EpollEventDispatcher: %s from another thread", what);
    return false;
}

bool EpollEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    m_isInterrupted.store(false, std::memory_order_relaxed);
    emit awake();
    m_isOwnPostPending = false;
    QCoreApplication::sendPostedEvents();

    const bool includeTimers = !(flags & QEventLoop::X11ExcludeTimers);
    const bool includeSockets = !(flags & QEventLoop::ExcludeSocketNotifiers);
    const bool canWait = (flags & QEventLoop::WaitForMoreEvents)
        && !m_isInterrupted.load(std::memory_order_relaxed);
    int timeout = 0;
    if (canWait) {
        timeout = includeTimers ? m_timers->waitMillis(TimerQueue::Clock::now()) : -1;
        if (includeSockets && !m_alwaysReady.empty()) {
            timeout = 0;
        }
        emit aboutToBlock();
    }
    if (m_isInterrupted.load(std::memory_order_relaxed)) {
        return false;
    }
    // Posted by this thread itself since the posted events were sent (by
    // the handlers of those events, or on aboutToBlock): no waiting.
    if (m_isOwnPostPending) {
        timeout = 0;
    }

    bool isWoken = false;
    int activated = wait(includeSockets, timeout, &isWoken);
    if (includeSockets) {
        activated += activateAlwaysReady();
    }
    if (isWoken || m_isOwnPostPending) {
        // What was posted while the thread waited, or by the handlers of
        // this pass, is sent in the same pass.
        m_isOwnPostPending = false;
        QCoreApplication::sendPostedEvents();
    }
    if (includeTimers) {
        activated += m_timers->activate(TimerQueue::Clock::now());
    }
    return activated > 0 || isWoken;
}

int EpollEventDispatcher::wait(bool includeSockets, int timeoutMillis, bool *isWoken)
{
    applyPendingUpdates();
    if (!includeSockets) {
        // Only the eventfd: the sockets stay ready in the kernel's set.
        pollfd wakeUp {m_wakeUp, POLLIN, 0};
        if (::poll(&wakeUp, 1, timeoutMillis) > 0) {
            *isWoken = consumeWakeUp();
        }
        return 0;
    }
    std::array<epoll_event, kEventsPerWait> events;
    const int count = epoll_wait(m_epoll, events.data(), kEventsPerWait, timeoutMillis);
    if (count < 0) {
        if (errno != EINTR) {
            qErrnoWarning("EpollEventDispatcher: epoll_wait failed");
        }
        return 0;
    }
    // The wake-up first: the flag is cleared before any handler can post.
    for (int i = 0; i < count; ++i) {
        if (events[size_t(i)].data.u64 == kWakeUpKey) {
            *isWoken = consumeWakeUp();
        }
    }
    int activated = 0;
    for (int i = 0; i < count; ++i) {
        const epoll_event &event = events[size_t(i)];
        if (event.data.u64 != kWakeUpKey) {
            activated += activateSockets(int(quint32(event.data.u64)),
                                         quint32(event.data.u64 >> 32), event.events);
        }
    }
    return activated;
}

bool EpollEventDispatcher::consumeWakeUp()
{
    eventfd_t value = 0;
    const bool isRead = eventfd_read(m_wakeUp, &value) == 0;
    m_isWakeUpPending.store(false, std::memory_order_release);
    return isRead;
}

int EpollEventDispatcher::activateSockets(int fd, quint32 generation, quint32 revents)
{
    int activated = 0;
    bool isReadOrWriteWatched = false;
    Watch *watch = nullptr;
    for (const NotifierKind &kind : kKinds) {
        // Looked up again after each activation: its handler may have
        // removed any notifier of the descriptor, or all of them.
        if (!watch) {
            const auto it = m_watches.find(fd);
            if (it == m_watches.end() || it->second.generation != generation) {
                return activated;
            }
            watch = &it->second;
        }
        QSocketNotifier *notifier = watch->notifiers[kind.type];
        quint32 activating = kind.activating;
        if (kind.type == QSocketNotifier::Exception && !isReadOrWriteWatched) {
            // A descriptor watched only for exceptions still hears of its
            // end, or the level-triggered hang-up would be reported forever.
            activating |= EPOLLHUP | EPOLLERR;
        } else if (notifier) {
            isReadOrWriteWatched = true;
        }
        if (notifier && (revents & activating)) {
            watch = nullptr;
            QEvent event(QEvent::SockAct);
            QCoreApplication::sendEvent(notifier, &event);
            ++activated;
        }
    }
    return activated;
}

int EpollEventDispatcher::activateAlwaysReady()
{
    if (m_alwaysReady.empty()) {
        return 0;
    }
    int activated = 0;
    const std::vector<int> fds = m_alwaysReady;
    for (int fd : fds) {
        const auto it = m_watches.find(fd);
        if (it != m_watches.end() && it->second.isAlwaysReady) {
            activated += activateSockets(fd, it->second.generation, it->second.events);
        }
    }
    return activated;
}

void EpollEventDispatcher::registerSocketNotifier(QSocketNotifier *notifier)
{
    if (!notifier || !isOnOwnThread("socket notifier registered")) {
        return;
    }
    const int fd = int(notifier->socket());
    if (fd < 0) {
        return;
    }
    auto [it, isNew] = m_watches.try_emplace(fd);
    Watch &watch = it->second;
    QSocketNotifier *&slot = watch.notifiers[notifier->type()];
    if (slot && slot != notifier) {
        qWarning("EpollEventDispatcher: a second socket notifier of one type for socket %d", fd);
        return;
    }
    slot = notifier;
    if (isNew) {
        watch.generation = ++m_nextGeneration;
        if (watch.generation == 0) {
            watch.generation = ++m_nextGeneration;
        }
    }
    updateWatch(fd, &watch);
}

void EpollEventDispatcher::unregisterSocketNotifier(QSocketNotifier *notifier)
{
    if (!notifier || !isOnOwnThread("socket notifier unregistered")) {
        return;
    }
    const int fd = int(notifier->socket());
    const auto it = m_watches.find(fd);
    if (it == m_watches.end() || it->second.notifiers[notifier->type()] != notifier) {
        return;
    }
    it->second.notifiers[notifier->type()] = nullptr;
    updateWatch(fd, &it->second);
}

// Brings the kernel's registration of the descriptor in line with its
// notifiers. A change between two non-empty sets waits for the next wait:
// a socket that enables its write notifier for a write and disables it
// again once the write went through in one go (most writes do) costs no
// system call. A first registration and the last removal go at once: the
// descriptor may be closed, and its number reused, right after.
void EpollEventDispatcher::updateWatch(int fd, Watch *watch)
{
    quint32 wanted = 0;
    for (const NotifierKind &kind : kKinds) {
        if (watch->notifiers[kind.type]) {
            wanted |= kind.wanted;
        }
    }
    watch->events = wanted;
    if (wanted == 0 || watch->kernelEvents == 0) {
        applyWatch(fd, watch);
        return;
    }
    if (wanted != watch->kernelEvents && !watch->isUpdatePending) {
        watch->isUpdatePending = true;
        m_pendingUpdates.push_back(fd);
    }
}

void EpollEventDispatcher::applyPendingUpdates()
{
    if (m_pendingUpdates.empty()) {
        return;
    }
    std::vector<int> fds;
    fds.swap(m_pendingUpdates);
    for (int fd : fds) {
        // A descriptor removed meanwhile is gone from the map, or back with
        // a registration of its own that asked for nothing to wait.
        const auto it = m_watches.find(fd);
        if (it != m_watches.end() && it->second.isUpdatePending) {
            it->second.isUpdatePending = false;
            applyWatch(fd, &it->second);
        }
    }
    fds.clear();
    if (m_pendingUpdates.empty()) {
        // Keeps its allocation for the next pass.
        m_pendingUpdates.swap(fds);
    }
}

void EpollEventDispatcher::applyWatch(int fd, Watch *watch)
{
    const quint32 wanted = watch->events;
    watch->isUpdatePending = false;
    if (watch->isAlwaysReady) {
        if (wanted == 0) {
            m_alwaysReady.erase(std::remove(m_alwaysReady.begin(), m_alwaysReady.end(), fd),
                                m_alwaysReady.end());
            m_watches.erase(fd);
        }
        return;
    }
    const quint32 previous = watch->kernelEvents;
    if (wanted == previous) {
        if (wanted == 0) {
            // Never made it into the kernel's set.
            m_watches.erase(fd);
        }
        return;
    }
    epoll_event event {};
    event.events = wanted;
    event.data.u64 = keyOf(fd, watch->generation);
    ++m_kernelUpdates;
    if (wanted == 0) {
        // A descriptor closed before its notifiers went is already gone from
        // the kernel's set.
        if (epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, &event) != 0 && errno != EBADF
            && errno != ENOENT) {
            qErrnoWarning("EpollEventDispatcher: epoll_ctl DEL of socket %d failed", fd);
        }
        m_watches.erase(fd);
        return;
    }
    const int operation = previous == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
    if (epoll_ctl(m_epoll, operation, fd, &event) == 0) {
        watch->kernelEvents = wanted;
        return;
    }
    if (operation == EPOLL_CTL_ADD && errno == EPERM) {
        // Regular files are always readable and writable.
        watch->isAlwaysReady = true;
        m_alwaysReady.push_back(fd);
        return;
    }
    // The kernel keeps what it had; the wish stays for the next change.
    qErrnoWarning("EpollEventDispatcher: epoll_ctl of socket %d failed", fd);
}

void EpollEventDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                                         QObject *object)
{
    if (timerId < 1 || interval < 0 || !object) {
        qWarning("EpollEventDispatcher: invalid timer");
        return;
    }
    if (!isOnOwnThread("timer registered")) {
        return;
    }
    m_timers->add(timerId, interval, timerType, object, TimerQueue::Clock::now());
}

bool EpollEventDispatcher::unregisterTimer(int timerId)
{
    return isOnOwnThread("timer unregistered") && m_timers->remove(timerId);
}

bool EpollEventDispatcher::unregisterTimers(QObject *object)
{
    return isOnOwnThread("timers unregistered") && m_timers->removeAll(object);
}

QList<QAbstractEventDispatcher::TimerInfo>
EpollEventDispatcher::registeredTimers(QObject *object) const
{
    return object ? m_timers->timersOf(object) : QList<TimerInfo>();
}

int EpollEventDispatcher::remainingTime(int timerId)
{
    return m_timers->remainingMillis(timerId, TimerQueue::Clock::now());
}

void EpollEventDispatcher::wakeUp()
{
    // The thread itself is not waiting while it posts: it checks the flag
    // before it waits, and needs no eventfd write and read for that.
    if (m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
        m_isOwnPostPending = true;
        return;
    }
    // One write per wait however many posts: the flag is cleared when the
    // eventfd is read.
    if (!m_isWakeUpPending.exchange(true, std::memory_order_acq_rel)) {
        eventfd_write(m_wakeUp, 1);
    }
}

void EpollEventDispatcher::interrupt()
{
    m_isInterrupted.store(true, std::memory_order_relaxed);
    wakeUp();
}

#pragma once

#include <QAbstractEventDispatcher>

#include <atomic>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

class QSocketNotifier;

namespace qtaux_event_dispatcher_impl {
class TimerQueue;
} // namespace qtaux_event_dispatcher_impl

// An event dispatcher for a thread that serves thousands of sockets: the
// kernel keeps the set of watched sockets (epoll) and reports only those
// that are ready, so a wake-up costs the same however many sockets the
// thread holds. Timers come from one ordered queue, posted events and
// wake-ups through an eventfd. Install it on a thread before it starts
// (QThread::setEventDispatcher); Linux only.
class EpollEventDispatcher : public QAbstractEventDispatcher
{
    Q_OBJECT
public:
    explicit EpollEventDispatcher(QObject *parent = nullptr);
    ~EpollEventDispatcher() override;

    // False when the kernel objects could not be made (descriptors
    // exhausted); such a dispatcher must not be installed.
    bool isValid() const { return m_epoll >= 0 && m_wakeUp >= 0; }

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier *notifier) override;
    void unregisterSocketNotifier(QSocketNotifier *notifier) override;

    using QAbstractEventDispatcher::registerTimer;
    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                       QObject *object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject *object) override;
    QList<TimerInfo> registeredTimers(QObject *object) const override;
    int remainingTime(int timerId) override;

    // Any thread.
    void wakeUp() override;
    void interrupt() override;

    // How many times the kernel's set of watched descriptors was changed
    // (epoll_ctl) so far.
    qint64 kernelUpdates() const { return m_kernelUpdates; }

private:
    // The notifiers of one descriptor, by QSocketNotifier::Type.
    struct Watch
    {
        QSocketNotifier *notifiers[3] = {nullptr, nullptr, nullptr};
        // What the notifiers want, and what the kernel has been told.
        quint32 events = 0;
        quint32 kernelEvents = 0;
        // In m_pendingUpdates.
        bool isUpdatePending = false;
        // Tells events reported for this registration from those of an
        // earlier one of the same descriptor.
        quint32 generation = 0;
        // Descriptors epoll refuses (regular files) are always ready.
        bool isAlwaysReady = false;
    };

    bool isOnOwnThread(const char *what) const;
    void updateWatch(int fd, Watch *watch);
    // Tells the kernel what the watch wants; forgets the descriptor once it
    // wants nothing.
    void applyWatch(int fd, Watch *watch);
    void applyPendingUpdates();
    // Delivers what the kernel reported for one registration; how many
    // notifiers it activated.
    int activateSockets(int fd, quint32 generation, quint32 revents);
    int activateAlwaysReady();
    bool consumeWakeUp();
    int wait(bool includeSockets, int timeoutMillis, bool *isWoken);

    int m_epoll = -1;
    int m_wakeUp = -1;
    std::atomic<bool> m_isWakeUpPending {false};
    std::atomic<bool> m_isInterrupted {false};
    // The thread that runs the passes, and whether it has posted since it
    // last sent the posted events; only that thread reads or writes the
    // flag.
    std::atomic<std::thread::id> m_owner {};
    bool m_isOwnPostPending = false;
    std::unordered_map<int, Watch> m_watches;
    std::vector<int> m_alwaysReady;
    // Descriptors whose changed wishes the kernel learns before the next
    // wait.
    std::vector<int> m_pendingUpdates;
    qint64 m_kernelUpdates = 0;
    quint32 m_nextGeneration = 0;
    std::unique_ptr<qtaux_event_dispatcher_impl::TimerQueue> m_timers;
};

#include "impl/TcpSocketWorkerThread.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <array>
#include <memory>

#include "EpollEventDispatcher.h"
#include "ExecutionMonitor.h"
#include "impl/TcpSocketWorker.h"
#include "prime/CommitGate.h"
#include "prime/StringUtil.h"

namespace tcp_connection_impl {

namespace {

class ThreadSet
{
public:
    ThreadSet()
    {
        for (auto &thread : m_owned) {
            thread = std::make_unique<TcpSocketWorkerThread>();
            m_threads.append(thread.get());
        }
    }

    const QList<TcpSocketWorkerThread *> &threads() const { return m_threads; }

    // Ends every thread, one after the other.
    void end()
    {
        for (auto &thread : m_owned) {
            thread.reset();
        }
        m_threads.clear();
    }

private:
    std::array<std::unique_ptr<TcpSocketWorkerThread>, TcpSocketWorkerThread::kNumberOfThreads>
        m_owned;
    QList<TcpSocketWorkerThread *> m_threads;
};

} // namespace

TcpSocketWorkerThread::TcpSocketWorkerThread()
    : m_context(std::make_unique<QObject>())
    // The thread object itself lives on the thread that made it, the main
    // thread.
    , m_receivedMessages(this, m_context.get())
    , m_outgoingMessages(this, m_context.get())
{
    m_context->moveToThread(this);
    setObjectName(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(
                      "tcp_connection_impl::TcpSocketWorkerThread::TcpSocketWorkerThread"))
                  + QLatin1Char('-') + QString::number(reinterpret_cast<quintptr>(this), 16));
    // Each of these threads serves thousands of sockets: its dispatcher must
    // not look at every one of them on every wake-up.
    auto dispatcher = std::make_unique<EpollEventDispatcher>();
    if (dispatcher->isValid()) {
        setEventDispatcher(dispatcher.release());
    }
    start(QThread::InheritPriority);
}

TcpSocketWorkerThread::~TcpSocketWorkerThread()
{
    quit();
    wait();
    // The thread has ended: nothing can run on the context any more.
    m_context.reset();
}

QObject *TcpSocketWorkerThread::context()
{
    m_outgoingMessages.flush();
    return m_context.get();
}

void TcpSocketWorkerThread::queueSend(
    TcpSocketWorker *worker, QSharedPointer<client_server_protocol::NetworkMessage> message)
{
    m_outgoingMessages.append(worker, std::move(message));
}

void TcpSocketWorkerThread::queueFrame(const QList<TcpSocketWorker *> &workers,
                                       const QByteArray &frame, const TcpSocketWorker *skipped)
{
    m_outgoingMessages.appendFrame(workers, frame, skipped);
}

void TcpSocketWorkerThread::deleteWorkerAfterSends(TcpSocketWorker *worker)
{
    if (!CommitGate::instance()->isHolding()) {
        m_outgoingMessages.flush();
        worker->deleteLater();
        return;
    }
    m_outgoingMessages.appendWorkerDeletion(worker);
}

void TcpSocketWorkerThread::flushSends()
{
    m_outgoingMessages.flush();
}

void TcpSocketWorkerThread::releaseAllSends(bool discarded)
{
    int answersTurnedIntoErrors = 0;
    int eventsDropped = 0;
    for (TcpSocketWorkerThread *thread : threads()) {
        const OutgoingMessageBatch::DiscardCounts counts
            = thread->m_outgoingMessages.release(discarded);
        answersTurnedIntoErrors += counts.answersTurnedIntoErrors;
        eventsDropped += counts.eventsDropped;
    }
    if (discarded) {
        qCritical().noquote() << QStringLiteral("The writes of a pass were rolled back: %1 answers "
                                                "sent as errors instead, %2 events dropped.")
                                     .arg(answersTurnedIntoErrors)
                                     .arg(eventsDropped);
    }
}

void TcpSocketWorkerThread::flushAllSends()
{
    for (TcpSocketWorkerThread *thread : threads()) {
        thread->flushSends();
    }
}

const QList<TcpSocketWorkerThread *> &TcpSocketWorkerThread::threads()
{
    // A function-local static: its construction is thread-safe.
    static ThreadSet threadSet;
    static const bool kIsEndArranged = [] {
        QObject::connect(CommitGate::instance(), &CommitGate::released, CommitGate::instance(),
                         &TcpSocketWorkerThread::releaseAllSends, Qt::DirectConnection);
        // Ended while the application object still exists: at static
        // destruction the threads' own per-thread data may already have lost
        // its holders, and would be left behind.
        qAddPostRoutine([] { threadSet.end(); });
        return true;
    }();
    Q_UNUSED(kIsEndArranged);
    return threadSet.threads();
}

TcpSocketWorkerThread *TcpSocketWorkerThread::randomThread()
{
    const QList<TcpSocketWorkerThread *> &all = threads();
    return all.at(int(QRandomGenerator::global()->bounded(quint32(all.size()))));
}

void TcpSocketWorkerThread::run()
{
    ExecutionMonitor::execute([this] { QThread::run(); });
}

} // namespace tcp_connection_impl

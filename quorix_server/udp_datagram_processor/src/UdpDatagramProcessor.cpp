/*
 * Turns calls into closures queued to an implementation object, which runs them from the event
 * loop of its own thread. The methods return before their work is done, and so report no result.
 * Calls made from one thread run in the order they were made; a caller that needs their effects in
 * place waits with waitForPendingCalls().
 */
#include "UdpDatagramProcessor.h"

#include "impl/UdpDatagramProcessorImpl.h"
#include "impl/UdpDatagramProcessorThread.h"

using udp_datagram_processor_impl::UdpDatagramProcessorImpl;
using udp_datagram_processor_impl::UdpDatagramProcessorThread;

UdpDatagramProcessor::UdpDatagramProcessor(QObject *parent)
    : QObject(parent)
    , m_thread(std::make_unique<UdpDatagramProcessorThread>(parent))
{ }

// Defined where the thread's type is complete, which the deleter of the unique_ptr needs.
UdpDatagramProcessor::~UdpDatagramProcessor() = default;

// The implementation object is also the context of the queued call: if it is destroyed first, Qt
// drops the call instead of running it on a dead pointer. The wrapping lambda is not mutable, so
// the callable must be invocable as const.
template<typename Call>
void UdpDatagramProcessor::post(Call &&call)
{
    UdpDatagramProcessorImpl *impl = m_thread->impl();
    QMetaObject::invokeMethod(
        impl, [impl, call = std::forward<Call>(call)] { call(impl); }, Qt::QueuedConnection);
}

void UdpDatagramProcessor::createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                                               const QByteArray &userSessionIdHash)
{
    // Captured by value, because the caller's references may be gone when the closure runs.
    post([userId, userSessionId, userSessionIdHash](UdpDatagramProcessorImpl *impl) {
        impl->createUdpConnection(userId, userSessionId, userSessionIdHash);
    });
}

void UdpDatagramProcessor::deleteUdpConnection(const QByteArray &userSessionId)
{
    post([userSessionId](UdpDatagramProcessorImpl *impl) {
        impl->deleteUdpConnection(userSessionId);
    });
}

void UdpDatagramProcessor::setVoiceEchoEnabled(const QByteArray &userSessionId,
                                               bool isVoiceEchoEnabled)
{
    post([userSessionId, isVoiceEchoEnabled](UdpDatagramProcessorImpl *impl) {
        impl->setVoiceEchoEnabled(userSessionId, isVoiceEchoEnabled);
    });
}

void UdpDatagramProcessor::setUdpCryptKey(const QByteArray &userSessionId,
                                          const QByteArray &udpCryptKey)
{
    // Posted after createUdpConnection() from the same thread, this also runs after it.
    post([userSessionId, udpCryptKey](UdpDatagramProcessorImpl *impl) {
        impl->setUdpCryptKey(userSessionId, udpCryptKey);
    });
}

void UdpDatagramProcessor::setUserIntercomSummary(const QByteArray &userSessionId,
                                                  const UserIntercomSummary &userIntercomSummary)
{
    post([userSessionId, userIntercomSummary](UdpDatagramProcessorImpl *impl) {
        impl->setUserIntercomSummary(userSessionId, userIntercomSummary);
    });
}

void UdpDatagramProcessor::setUserToRoomRelationMap(
    const UserToRoomRelationMap &userToRoomRelationMap)
{
    post([userToRoomRelationMap](UdpDatagramProcessorImpl *impl) {
        impl->setUserToRoomRelationMap(userToRoomRelationMap);
    });
}

void UdpDatagramProcessor::restartUdpListener(const QHostAddress &listenAddress, quint16 port)
{
    post([listenAddress, port](UdpDatagramProcessorImpl *impl) {
        impl->restartUdpListener(listenAddress, port);
    });
}

void UdpDatagramProcessor::waitForPendingCalls() const
{
    // The empty call queues behind those this thread posted before, so its return means they have
    // run. Calling this on the implementation's own thread would deadlock, and it blocks for as
    // long as that event loop does not run.
    QMetaObject::invokeMethod(
        m_thread->impl(), [] {}, Qt::BlockingQueuedConnection);
}

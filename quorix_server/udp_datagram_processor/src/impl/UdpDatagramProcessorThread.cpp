#include "impl/UdpDatagramProcessorThread.h"

#include "impl/UdpDatagramProcessorImpl.h"

namespace udp_datagram_processor_impl {

UdpDatagramProcessorThread::UdpDatagramProcessorThread(QObject *parent)
    : QThread(parent)
    , m_impl(std::make_unique<UdpDatagramProcessorImpl>())
{
    setObjectName(QStringLiteral("udp_datagram_processor_impl::UdpDatagramProcessorThread"));
    m_impl->moveToThread(this);
    start(QThread::InheritPriority);
}

UdpDatagramProcessorThread::~UdpDatagramProcessorThread()
{
    quit();
    wait();
    m_impl.reset();
}

void UdpDatagramProcessorThread::run()
{
    exec();
    // The socket's notifiers belong to this thread and must go on it.
    m_impl.reset();
}

} // namespace udp_datagram_processor_impl

#pragma once

#include <QThread>

#include <memory>

namespace udp_datagram_processor_impl {

class UdpDatagramProcessorImpl;

// The relay's own thread: a plain event loop around the implementation,
// which it owns and which ends on this thread, socket and all.
class UdpDatagramProcessorThread : public QThread
{
public:
    explicit UdpDatagramProcessorThread(QObject *parent);
    // Ends the loop and waits for it without a time limit.
    ~UdpDatagramProcessorThread() override;

    UdpDatagramProcessorImpl *impl() const { return m_impl.get(); }

protected:
    void run() override;

private:
    std::unique_ptr<UdpDatagramProcessorImpl> m_impl;
};

} // namespace udp_datagram_processor_impl

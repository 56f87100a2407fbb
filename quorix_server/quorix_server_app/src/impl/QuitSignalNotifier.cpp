#include "impl/QuitSignalNotifier.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorix_server_app_impl {

namespace {

// Read end, write end; -1 while no notifier is installed. Plain ints, since
// the handler may read nothing that needs synchronising.
volatile sig_atomic_t s_readFd = -1;
volatile sig_atomic_t s_writeFd = -1;

} // namespace

QuitSignalNotifier::QuitSignalNotifier(QObject *parent)
    : QObject(parent)
{
    std::memset(&m_previousTermAction, 0, sizeof m_previousTermAction);
    std::memset(&m_previousIntAction, 0, sizeof m_previousIntAction);
    if (s_writeFd != -1) {
        qCritical() << "A quit signal notifier is already installed";
        return;
    }
    int fds[2];
    // Non-blocking on both ends: a burst of signals must never block the
    // handler, and the reader drains without waiting.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        qCritical() << "Cannot create the quit signal pipe:" << std::strerror(errno);
        return;
    }
    s_readFd = fds[0];
    s_writeFd = fds[1];

    m_notifier = std::make_unique<QSocketNotifier>(fds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignalNotifier::onReadable);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = &QuitSignalNotifier::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, &m_previousTermAction) != 0
        || ::sigaction(SIGINT, &action, &m_previousIntAction) != 0) {
        qCritical() << "Cannot install the quit signal handlers:" << std::strerror(errno);
        return;
    }
    m_isInstalled = true;
}

QuitSignalNotifier::~QuitSignalNotifier()
{
    if (m_isInstalled) {
        ::sigaction(SIGTERM, &m_previousTermAction, nullptr);
        ::sigaction(SIGINT, &m_previousIntAction, nullptr);
    }
    if (s_writeFd == -1)
        return;
    m_notifier.reset();
    const int readFd = s_readFd;
    const int writeFd = s_writeFd;
    s_writeFd = -1;
    s_readFd = -1;
    ::close(writeFd);
    ::close(readFd);
}

void QuitSignalNotifier::onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = s_writeFd;
    if (fd != -1) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a pending quit; nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

void QuitSignalNotifier::onReadable()
{
    unsigned char bytes[64];
    int lastSignal = 0;
    for (;;) {
        const ssize_t count = ::read(s_readFd, bytes, sizeof bytes);
        if (count > 0) {
            lastSignal = bytes[count - 1];
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        break;
    }
    if (lastSignal != 0)
        emit quitRequested(lastSignal);
}

} // namespace quorix_server_app_impl

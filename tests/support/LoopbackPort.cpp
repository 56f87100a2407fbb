#include "LoopbackPort.h"

#include <QFile>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kLowestPort = 10000;
constexpr int kAttempts = 500;

// The first port the kernel hands out to connections of its own choice.
int firstEphemeralPort()
{
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int first = range.readAll().simplified().split(' ').value(0).toInt(&ok);
        if (ok && first > kLowestPort + 1000)
            return first;
    }
    return 32768;
}

bool canBind(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // As the servers bind: a port whose last connection waits out its
    // closing can be listened on again.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound
        = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

} // namespace

quint16 freeLoopbackPort()
{
    const int end = firstEphemeralPort();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const auto port = quint16(QRandomGenerator::global()->bounded(kLowestPort, end));
        if (canBind(port))
            return port;
    }
    return 0;
}

#include "BenchClientChild.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

#include "ClientType.h"
#include "HandshakeRequest.h"
#include "LoginRequest.h"
#include "RawTlsClients.h"
#include "prime/HostPort.h"
#include "serialization/DataFrame.h"

namespace bench_client_child {

namespace {

// Handshakes the server's main thread does at a time, from each child.
constexpr int kMaxLoginsInFlight = 8;
constexpr int kReportMillis = 10;

} // namespace

QByteArray frame(const client_server_protocol::NetworkMessage &message)
{
    return DataFrame(message.toByteArray()).toByteArray();
}

void say(const QByteArray &line)
{
    const QByteArray bytes = line + '\n';
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t result
            = ::write(1, bytes.constData() + written, size_t(bytes.size() - written));
        if (result <= 0) {
            return;
        }
        written += result;
    }
}

bool isParentGone()
{
    pollfd input {0, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0) {
        return false;
    }
    char buffer[256];
    return ::read(0, buffer, sizeof buffer) <= 0;
}

bool logIn(RawTlsClients *clients, int first, int count,
           const std::function<QString(int number)> &userName, const QString &password)
{
    const QByteArray handshake = frame(client_server_protocol::HandshakeRequest(1, 21, HostPort()));
    int next = 0;
    while (clients->ready() + clients->failed() < count) {
        while (next < count && clients->inFlight() < kMaxLoginsInFlight) {
            clients->open(handshake
                              + frame(client_server_protocol::LoginRequest(
                                  2, userName(first + next), password, ClientType::Windows,
                                  QString(), false)),
                          true);
            ++next;
        }
        clients->poll(5);
        if (isParentGone()) {
            return false;
        }
    }
    return true;
}

void reportUntilParentGone(const std::function<void()> &serve,
                           const std::function<QByteArray()> &numbers)
{
    auto lastReport = std::chrono::steady_clock::now();
    for (;;) {
        serve();
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport >= std::chrono::milliseconds(kReportMillis)) {
            lastReport = now;
            say(QByteArray("count ") + numbers());
            if (isParentGone()) {
                return;
            }
        }
    }
}

} // namespace bench_client_child

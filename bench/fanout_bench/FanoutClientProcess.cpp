#include "FanoutClientProcess.h"

#include <cstdio>
#include <poll.h>
#include <unistd.h>

#include "ClientType.h"
#include "HandshakeRequest.h"
#include "LoginRequest.h"
#include "NetworkMessageType.h"
#include "PingRequest.h"
#include "RawTlsClients.h"
#include "prime/HostPort.h"
#include "serialization/DataFrame.h"

using client_server_protocol::HandshakeRequest;
using client_server_protocol::LoginRequest;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::PingRequest;

namespace fanout_bench {

QString userName(int number)
{
    return QStringLiteral("fan%1").arg(number, 4, 10, QLatin1Char('0'));
}

QString password()
{
    return QStringLiteral("fan-password");
}

} // namespace fanout_bench

namespace {

// Handshakes the server's main thread does at a time, from each child.
constexpr int kMaxLoginsInFlight = 8;
constexpr int kReportMillis = 10;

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

bool isInputClosed()
{
    pollfd input {0, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0) {
        return false;
    }
    char buffer[256];
    return ::read(0, buffer, sizeof buffer) <= 0;
}

} // namespace

int runFanoutClient(int argc, char **argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: %s %s SERVER_PORT REFERENCE_PORT FIRST COUNT SOURCE\n",
                     argv[0], fanout_bench::kClientModeFlag);
        return 2;
    }
    const quint16 serverPort = quint16(QByteArray(argv[2]).toUInt());
    const quint16 referencePort = quint16(QByteArray(argv[3]).toUInt());
    const int first = QByteArray(argv[4]).toInt();
    const int count = QByteArray(argv[5]).toInt();
    const int source = QByteArray(argv[6]).toInt();

    const QByteArray keepAlive = frame(PingRequest(3, 0, 0));
    const qint16 counted = qint16(NetworkMessageType::TextMessageCreatedEvent);
    RawTlsClients server(serverPort, source, counted, keepAlive);
    RawTlsClients reference(referencePort, source, counted, keepAlive);

    const QByteArray handshake = frame(HandshakeRequest(1, 21, HostPort()));
    int next = 0;
    while (server.ready() + server.failed() < count) {
        while (next < count && server.inFlight() < kMaxLoginsInFlight) {
            server.open(handshake
                            + frame(LoginRequest(2, fanout_bench::userName(first + next),
                                                 fanout_bench::password(), ClientType::Windows,
                                                 QString(), false)),
                        true);
            ++next;
        }
        server.poll(5);
        if (isInputClosed()) {
            return 1;
        }
    }
    for (int i = 0; i < count; ++i) {
        reference.open(QByteArray(), false);
        while (reference.inFlight() >= kMaxLoginsInFlight) {
            reference.poll(5);
            server.poll(0);
        }
    }
    while (reference.inFlight() > 0) {
        reference.poll(5);
        server.poll(0);
    }
    say(QByteArray("ready ") + QByteArray::number(server.ready()) + ' '
        + QByteArray::number(reference.ready()));

    auto lastReport = RawTlsClients::Clock::now();
    for (;;) {
        if (server.poll(0) + reference.poll(0) == 0) {
            server.poll(1);
        }
        const auto now = RawTlsClients::Clock::now();
        if (now - lastReport >= std::chrono::milliseconds(kReportMillis)) {
            lastReport = now;
            say(QByteArray("count ") + QByteArray::number(server.countedFrames()) + ' '
                + QByteArray::number(reference.countedFrames()) + ' '
                + QByteArray::number(server.ready()));
            if (isInputClosed()) {
                return 0;
            }
        }
    }
}

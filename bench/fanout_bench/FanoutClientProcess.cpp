#include "FanoutClientProcess.h"

#include <cstdio>

#include "BenchClientChild.h"
#include "NetworkMessageType.h"
#include "PingRequest.h"
#include "RawTlsClients.h"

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

// Connections the reference writer accepts at a time, from each child.
constexpr int kMaxOpeningInFlight = 8;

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

    const QByteArray keepAlive = bench_client_child::frame(PingRequest(3, 0, 0));
    const qint16 counted = qint16(NetworkMessageType::TextMessageCreatedEvent);
    RawTlsClients server(serverPort, source, counted, keepAlive);
    RawTlsClients reference(referencePort, source, counted, keepAlive);

    if (!bench_client_child::logIn(&server, first, count, fanout_bench::userName,
                                   fanout_bench::password())) {
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        reference.open(QByteArray(), false);
        while (reference.inFlight() >= kMaxOpeningInFlight) {
            reference.poll(5);
            server.poll(0);
        }
    }
    while (reference.inFlight() > 0) {
        reference.poll(5);
        server.poll(0);
    }
    bench_client_child::say(QByteArray("ready ") + QByteArray::number(server.ready()) + ' '
                            + QByteArray::number(reference.ready()));
    bench_client_child::reportUntilParentGone(
        [&] {
            if (server.poll(0) + reference.poll(0) == 0) {
                server.poll(1);
            }
        },
        [&] {
            return QByteArray::number(server.countedFrames()) + ' '
                + QByteArray::number(reference.countedFrames()) + ' '
                + QByteArray::number(server.ready());
        });
    return 0;
}

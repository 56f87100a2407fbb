#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class RawTlsClients;

namespace client_server_protocol {
class NetworkMessage;
} // namespace client_server_protocol

// The child side of the benchmarks whose clients run in processes of their
// own (BenchClientProcesses is the parent's side): the log-ins, a few at a
// time, and the lines the parent reads from the child's standard output.
namespace bench_client_child {

QByteArray frame(const client_server_protocol::NetworkMessage &message);
// One line to the parent.
void say(const QByteArray &line);
// True once the parent has closed the child's standard input.
bool isParentGone();
// Logs users first to first + count - 1 in over the clients, with handshake
// and login in one write and a few in flight at a time, until each has
// succeeded or failed. False when the parent went away meanwhile.
bool logIn(RawTlsClients *clients, int first, int count,
           const std::function<QString(int number)> &userName, const QString &password);
// Serves the clients and writes "count" with the given numbers every 10 ms
// until the parent goes away.
void reportUntilParentGone(const std::function<void()> &serve,
                           const std::function<QByteArray()> &numbers);

} // namespace bench_client_child

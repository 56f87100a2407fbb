/*
 * Filters connection lists before a send. sendToClient narrows the list to handshaken connections
 * and passes it to TcpConnection::sendToClients, which encodes the message once for all of them.
 * Null entries are logged and dropped by both filters.
 */
#include "TcpConnectionList.h"

#include <QDebug>

#include "TcpConnection.h"
#include "impl/TcpConnectionSet.h"

using tcp_connection_impl::TcpConnectionSet;

namespace {

void logNullConnection()
{
    qCritical() << "The nullptr encountered while a Connection* expected.";
}

} // namespace

TcpConnectionList::TcpConnectionList(const QList<TcpConnection *> &connections)
    : QList<TcpConnection *>(connections)
{ }

TcpConnectionList TcpConnectionList::allByClientProtocolVersionRange(qint16 minVersion,
                                                                     qint16 maxVersion) const
{
    TcpConnectionList result;
    result.reserve(size());
    TcpConnectionSet taken(size());
    for (TcpConnection *connection : *this) {
        if (!connection) {
            logNullConnection();
            continue;
        }
        // A connection before its handshake reports -1 and so fails any range that starts at 0 or
        // above.
        const int version = connection->clientProtocolVersion();
        if (version < minVersion || version > maxVersion) {
            continue;
        }
        // Tested after the version, so a repeated connection outside the range is passed over
        // without a log line.
        if (!taken.insert(connection)) {
            qCritical() << "Duplicate connection encountered. Ignored.";
            continue;
        }
        result.append(connection);
    }
    return result;
}

void TcpConnectionList::removeAllByUserSessionId(const QByteArray &userSessionId)
{
    // Works in place and keeps the order of the rest. An empty userSessionId would match the
    // connections not yet bound to a session.
    removeIf([&userSessionId](const TcpConnection *connection) {
        if (!connection) {
            logNullConnection();
            return true;
        }
        return connection->userSessionId() == userSessionId;
    });
}

void TcpConnectionList::sendToClient(
    const client_server_protocol::NetworkMessage &networkMessage) const
{
    TcpConnection::sendToClients(allByClientProtocolVersionRange(0, 32767), networkMessage);
}

#pragma once

#include <QByteArray>
#include <QList>

#include "NetworkMessage.h"

class TcpConnection;

// Connections in a meaningful order, with the filters every sender needs.
class TcpConnectionList : public QList<TcpConnection *>
{
public:
    using QList<TcpConnection *>::QList;
    TcpConnectionList() = default;
    TcpConnectionList(const QList<TcpConnection *> &connections);

    // The connections whose client protocol version lies in [min, max], in
    // list order, each once.
    TcpConnectionList allByClientProtocolVersionRange(qint16 minVersion, qint16 maxVersion) const;
    void removeAllByUserSessionId(const QByteArray &userSessionId);
    // A copy to every connection that completed its handshake.
    void sendToClient(const client_server_protocol::NetworkMessage &networkMessage) const;
};

#pragma once

#include <QByteArray>

#include "NetworkMessageType.h"

class QuorixServer;
class RequestHandler;
class TcpConnection;

namespace client_server_protocol {
class Request;
}

namespace network_message_processor_impl {

// The handler of a login-free request, initialised with user id -1 and no
// session; null for a type outside the table or whose handler does not
// exist yet. The connection may be null.
RequestHandler *createStatelessRequestHandler(const client_server_protocol::Request &request,
                                              QuorixServer *server, TcpConnection *connection);

// The handler of a request of a logged-in user; null as above.
RequestHandler *createRequestHandler(const client_server_protocol::Request &request, qint64 userId,
                                     const QByteArray &userSessionId, QuorixServer *server,
                                     TcpConnection *connection);

// Whether the type belongs to the login-free table, with or without a
// handler yet: such a type never needs a session.
bool isStatelessRequestType(client_server_protocol::NetworkMessageType type);

} // namespace network_message_processor_impl

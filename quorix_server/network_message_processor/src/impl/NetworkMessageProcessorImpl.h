#pragma once

#include <QByteArray>
#include <QObject>

#include "NetworkMessage.h"
#include "Permission.h"
#include "Request.h"

class QuorixServer;
class RequestHandler;
class TcpConnection;

namespace network_message_processor_impl {

class NetworkMessageProcessorStats;

// The dispatch road of one client message: login-free requests at once;
// anything else needs the live session bound to its connection, keeps that
// session alive, passes the permission rule of its type and only then
// reaches its handler or relay. Every refusal is answered on the connection.
class NetworkMessageProcessorImpl : public QObject
{
    Q_OBJECT

public:
    NetworkMessageProcessorImpl(QuorixServer *server, QObject *parent);
    ~NetworkMessageProcessorImpl() override;

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message,
                          TcpConnection *connection);
    // Denials are logged here, with the user's name and the reason.
    Permission checkPermission(const client_server_protocol::NetworkMessage &message,
                               qint64 userId) const;
    // Bound to no connection: for callers that deliver the answer themselves.
    RequestHandler *createRequestHandler(const client_server_protocol::Request &request,
                                         qint64 userId, const QByteArray &userSessionId);

    NetworkMessageProcessorStats *stats() const { return m_stats; }

private:
    void processNetworkMessage(const client_server_protocol::NetworkMessage &message,
                               TcpConnection *connection);
    void sendPermissionDenial(const client_server_protocol::NetworkMessage &message,
                              const Permission &permission, TcpConnection *connection);
    // Runs the handler in its own storage dispatch: when it throws, its
    // writes alone are undone and the request is answered with an error.
    static void startHandler(RequestHandler *handler,
                             const client_server_protocol::Request &request,
                             TcpConnection *connection);
    static void sendServerError(const QString &explanation, TcpConnection *connection);

    QuorixServer *m_server;
    NetworkMessageProcessorStats *m_stats;
};

} // namespace network_message_processor_impl

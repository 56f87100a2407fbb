#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include "NetworkMessage.h"
#include "Permission.h"
#include "Request.h"
#include "RequestResult.h"

#include <memory>

class QuorixServer;
class RequestHandler;
class TcpConnection;

namespace network_message_processor_impl {
class NetworkMessageProcessorImpl;
}

// The single entry of every message a client sends: the login and permission
// checks, then a one-shot handler that answers on the same connection. The
// web API uses it to check permissions and to make handlers of its own.
class NetworkMessageProcessor : public QObject
{
    Q_OBJECT

public:
    // The implementation gets the same parent, so both end with it.
    NetworkMessageProcessor(QuorixServer *server, QObject *parent);
    ~NetworkMessageProcessor() override;

    Permission checkPermission(const client_server_protocol::NetworkMessage &message,
                               qint64 userId) const;
    QuorixServer *server() const { return m_server; }

    // The caller owns the handler until it calls start: it connects
    // responseCreated first, then starts it; the handler deletes itself.
    RequestHandler *createStatelessRequestHandler(const client_server_protocol::Request &request);
    RequestHandler *createRequestHandler(const client_server_protocol::Request &request,
                                         qint64 userId, const QByteArray &userSessionId);

public slots:
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                          TcpConnection *connection);
    RequestResult handleStatelessRequest(const client_server_protocol::Request &request,
                                         qlonglong userId);

private:
    QuorixServer *m_server;
    QPointer<network_message_processor_impl::NetworkMessageProcessorImpl> m_impl;
    // Only without a parent: nobody else would end the implementation.
    std::unique_ptr<network_message_processor_impl::NetworkMessageProcessorImpl> m_ownedImpl;
};

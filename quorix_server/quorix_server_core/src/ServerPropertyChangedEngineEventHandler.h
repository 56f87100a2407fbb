#pragma once

#include <QObject>

class EngineEventHandler;
class QuorixServer;
class ServerPropertyChangedEngineEvent;

namespace client_server_protocol {
class NetworkMessage;
}

// Tells the clients that a server-wide setting changed: the basic
// permissions to every live session, the options to the administrators
// only. Secrets never travel: passwords and private keys go out blank.
class ServerPropertyChangedEngineEventHandler : public QObject
{
public:
    ServerPropertyChangedEngineEventHandler(QuorixServer *server, EngineEventHandler *parent);

    void handle(const ServerPropertyChangedEngineEvent &event);
    // The administrator flag alone decides; a suspended administrator's
    // live sessions hear it too.
    void sendToAdministrators(const client_server_protocol::NetworkMessage &message);

private:
    void sendToAllSessions(const client_server_protocol::NetworkMessage &message);

    QuorixServer *m_server;
};

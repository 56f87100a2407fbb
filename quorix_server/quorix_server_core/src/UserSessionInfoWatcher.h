#pragma once

#include <QByteArray>
#include <QObject>

#include "NetworkMessage.h"

class QuorixServer;

// Tells every client of a user which sessions the user has: created,
// changed (bound to a new connection or left without one) and ended.
// The signals it listens to come from inside the pools' own bookkeeping, so
// the sends wait for the next pass of the event loop.
class UserSessionInfoWatcher : public QObject
{
    Q_OBJECT
public:
    explicit UserSessionInfoWatcher(QuorixServer *server);

private:
    // Sends the event made from the session's current info, when the session
    // still lives.
    template<typename Event>
    void sendAboutLiveSession(const QByteArray &userSessionId) const;
    void sendToUser(qint64 userId, const client_server_protocol::NetworkMessage &message) const;

    QuorixServer *m_server;
};

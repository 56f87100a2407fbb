#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include "Response.h"
#include "TcpConnection.h"

class QuorixServer;

// The base of every request handler: a one-shot object made for one request
// that answers with exactly one response (or none) and then deletes itself.
// The creator constructs it, calls init, connects responseCreated and calls
// start once; nothing is called on it after that.
class RequestHandler : public QObject
{
    Q_OBJECT

public:
    RequestHandler();
    ~RequestHandler() override;

    void init(qint64 userId, const QByteArray &userSessionId, QuorixServer *server,
              TcpConnection *connection);

    // Answers at once with handle(); a handler that answers later overrides
    // start and calls finalize when its response is ready.
    virtual void start();
    virtual client_server_protocol::Response *handle();

    qint64 userId() const { return m_userId; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    QuorixServer *server() const { return m_server; }
    // Null for the web API, and null again once the connection has gone.
    TcpConnection *connection() const { return m_connection; }

signals:
    // The receiver takes ownership of the response.
    void responseCreated(client_server_protocol::Response *response);

public slots:
    void finalize(client_server_protocol::Response *response);

private:
    void emitResponse(client_server_protocol::Response *response);

    qint64 m_userId = 0;
    QByteArray m_userSessionId;
    QuorixServer *m_server = nullptr;
    QPointer<TcpConnection> m_connection;
};

Q_DECLARE_METATYPE(client_server_protocol::Response *)

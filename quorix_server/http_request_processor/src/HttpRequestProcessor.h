#pragma once

#include <QObject>

class QTcpSocket;

// Serves the HTTP sockets of the listen port as HTTP/1.1. No resource is
// served yet: every request is answered with 404 Not Found, after which the
// connection closes.
class HttpRequestProcessor : public QObject
{
    Q_OBJECT
public:
    explicit HttpRequestProcessor(QObject *parent = nullptr);
    ~HttpRequestProcessor() override;

public slots:
    // Takes ownership of the socket, which must have no parent, together
    // with the bytes already buffered in it.
    void takeOverSocket(QTcpSocket *socket);
};

#pragma once

#include <QByteArray>
#include <QObject>

class QTcpSocket;

namespace http_request_processor_impl {

// One HTTP connection: collects the request head, answers it and closes.
// Owns the socket and ends with it.
class HttpExchange : public QObject
{
    Q_OBJECT
public:
    // A head this long without its end is answered as it stands, so that a
    // client cannot make the buffer grow without bound.
    static constexpr qsizetype kMaxHeadSize = 64 * 1024;

    HttpExchange(QTcpSocket *socket, QObject *parent);
    ~HttpExchange() override;

    static QByteArray notFoundResponse(bool withBody);

private:
    void onReadyRead();
    void answer();
    void logExchange(int statusCode) const;

    QTcpSocket *m_socket;
    QByteArray m_head;
    bool m_isAnswered = false;
};

} // namespace http_request_processor_impl

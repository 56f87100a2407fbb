#include "HttpExchange.h"

#include <QTcpSocket>

namespace http_request_processor_impl {

namespace {

const QByteArray kHeadEnd = QByteArrayLiteral("\r\n\r\n");
const QByteArray kNotFoundBody = QByteArrayLiteral("Not Found\n");

} // namespace

HttpExchange::HttpExchange(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpExchange::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpExchange::deleteLater);
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        deleteLater();
        return;
    }
    // The bytes that arrived before the hand-over raise no readyRead again.
    onReadyRead();
}

HttpExchange::~HttpExchange() = default;

QByteArray HttpExchange::notFoundResponse(bool withBody)
{
    QByteArray response = QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n"
                                            "Content-Type: text/plain; charset=utf-8\r\n"
                                            "Content-Length: ");
    response += QByteArray::number(kNotFoundBody.size());
    response += QByteArrayLiteral("\r\nConnection: close\r\n\r\n");
    if (withBody) {
        response += kNotFoundBody;
    }
    return response;
}

void HttpExchange::onReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    if (m_isAnswered) {
        // Whatever follows the answered head is not served.
        return;
    }
    m_head += bytes;
    if (m_head.contains(kHeadEnd) || m_head.size() >= kMaxHeadSize) {
        answer();
    }
}

void HttpExchange::answer()
{
    m_isAnswered = true;
    // A response to HEAD carries the headers of the body but not the body.
    const bool withBody = !m_head.startsWith("HEAD ");
    m_head.clear();
    m_socket->write(notFoundResponse(withBody));
    // Closes once the response is written.
    m_socket->disconnectFromHost();
}

} // namespace http_request_processor_impl

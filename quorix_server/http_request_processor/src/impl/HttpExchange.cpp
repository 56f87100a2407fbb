#include "HttpExchange.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>

#include "prime/GreenTimer.h"

namespace http_request_processor_impl {

namespace {

const QByteArray kHeadEnd = QByteArrayLiteral("\r\n\r\n");
const QByteArray kNotFoundBody = QByteArrayLiteral("Not Found\n");

// Whatever a peer sends stays one line in the log.
QString printable(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text += (c >= 0x20 && c < 0x7f) ? QLatin1Char(c) : QLatin1Char('?');
    return text;
}

} // namespace

namespace {

GreenTimer *startSingleShot(QObject *parent, qint64 millis)
{
    auto *timer = new GreenTimer(parent);
    timer->setInterval(millis);
    timer->setSingleShot(true);
    timer->start();
    return timer;
}

} // namespace

HttpExchange::HttpExchange(QTcpSocket *socket, QObject *parent)
    : HttpExchange(socket, parent, Deadlines())
{ }

HttpExchange::HttpExchange(QTcpSocket *socket, QObject *parent, Deadlines deadlines)
    : QObject(parent)
    , m_socket(socket)
    , m_deadlines(deadlines)
{
    m_socket->setParent(this);
    connect(startSingleShot(this, deadlines.headMillis), &GreenTimer::timeout, this,
            &HttpExchange::onHeadDeadline);
    connect(startSingleShot(this, deadlines.exchangeMillis), &GreenTimer::timeout, this,
            &HttpExchange::onExchangeDeadline);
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

// "GET /path HTTP/1.1" gives the method and the path; a head cut short or
// not HTTP at all gives what there is, shortened, so that a probe sending
// anything still leaves a readable line.
void HttpExchange::logExchange(int statusCode) const
{
    constexpr qsizetype kMaxShownSize = 256;
    const qsizetype lineEnd = m_head.indexOf("\r\n");
    const QByteArray requestLine
        = (lineEnd < 0 ? m_head : m_head.left(lineEnd)).left(kMaxShownSize);
    const QList<QByteArray> parts = requestLine.split(' ');
    const QString method = printable(parts.value(0));
    const QString path = printable(parts.value(1));
    qDebug().noquote() << QStringLiteral("HTTP %1:%2 %3 %4 -> %5")
                              .arg(m_socket->peerAddress().toString())
                              .arg(m_socket->peerPort())
                              .arg(method, path)
                              .arg(statusCode);
}

void HttpExchange::onHeadDeadline()
{
    if (m_isAnswered) {
        return;
    }
    qDebug() << "The HTTP request head did not arrive within" << m_deadlines.headMillis
             << "ms, closing the connection.";
    m_socket->abort();
    deleteLater();
}

void HttpExchange::onExchangeDeadline()
{
    // An answer the client does not take keeps the socket open while it
    // waits to be written.
    qDebug() << "The HTTP exchange did not end within" << m_deadlines.exchangeMillis
             << "ms, closing the connection.";
    m_socket->abort();
    deleteLater();
}

void HttpExchange::answer()
{
    m_isAnswered = true;
    // A response to HEAD carries the headers of the body but not the body.
    const bool withBody = !m_head.startsWith("HEAD ");
    logExchange(404);
    m_head.clear();
    m_socket->write(notFoundResponse(withBody));
    // Closes once the response is written.
    m_socket->disconnectFromHost();
}

} // namespace http_request_processor_impl

#pragma once

#include <QByteArray>
#include <QObject>

class QTcpSocket;

namespace http_request_processor_impl {

// One HTTP connection: collects the request head, answers it and closes.
// Owns the socket and ends with it. A client that is slow to send its head,
// or to take the answer, is closed at its deadline: each such connection
// holds a descriptor, and a few hundred of them would lock everyone out.
class HttpExchange : public QObject
{
    Q_OBJECT
public:
    // A head this long without its end is answered as it stands, so that a
    // client cannot make the buffer grow without bound.
    static constexpr qsizetype kMaxHeadSize = 64 * 1024;
    // Both counted from the hand-over.
    static constexpr qint64 kHeadDeadlineMillis = 10000;
    static constexpr qint64 kExchangeDeadlineMillis = 30000;

    struct Deadlines
    {
        qint64 headMillis = kHeadDeadlineMillis;
        qint64 exchangeMillis = kExchangeDeadlineMillis;
    };

    HttpExchange(QTcpSocket *socket, QObject *parent);
    HttpExchange(QTcpSocket *socket, QObject *parent, Deadlines deadlines);
    ~HttpExchange() override;

    static QByteArray notFoundResponse(bool withBody);

private:
    void onReadyRead();
    void answer();
    void logExchange(int statusCode) const;
    void onHeadDeadline();
    void onExchangeDeadline();

    QTcpSocket *m_socket;
    Deadlines m_deadlines;
    QByteArray m_head;
    bool m_isAnswered = false;
};

} // namespace http_request_processor_impl

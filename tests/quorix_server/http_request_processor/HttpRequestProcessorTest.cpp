/*
 * Runs HTTP requests over real TLS connections on the loopback address and checks the answers, the
 * log lines and the closing of connections. HttpServer queues the sockets its listener accepts,
 * and a test takes one and passes it to the processor directly, through a TcpSocketReceiver, or to
 * an HttpExchange with deadlines of its own. HttpClient gathers the server's bytes until the
 * connection closes, and parse and expectNotFound then judge the complete answer. The client must
 * therefore be connected before a socket is taken, and closed before its answer is examined.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHash>
#include <QSslSocket>

#include <memory>

#include "HttpRequestProcessor.h"
#include "LogCapture.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TcpSocketReceiver.h"
#include "TlsTestSupport.h"
#include "WaitUntil.h"
#include "impl/HttpExchange.h"

namespace {

// A TLS client that keeps everything the server sends until it closes.
class HttpClient
{
public:
    HttpClient()
    {
        // The listener uses a self-signed certificate, which peer verification would reject.
        m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        QObject::connect(&m_socket, &QSslSocket::readyRead,
                         [this] { m_received += m_socket.readAll(); });
        QObject::connect(&m_socket, &QSslSocket::disconnected, [this] {
            // The remaining bytes are read before the flag is set, so that received() holds the
            // whole answer once waitForClose() has returned true.
            m_received += m_socket.readAll();
            m_isClosed = true;
        });
    }

    bool connectTo(quint16 port)
    {
        m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        // Waits for the end of the TLS handshake and not just for the TCP connection. The result
        // is false when the wait runs out.
        return waitUntil([this] { return m_socket.isEncrypted(); });
    }
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    bool waitForClose()
    {
        return waitUntil([this] { return m_isClosed; });
    }
    const QByteArray &received() const { return m_received; }
    bool isClosed() const { return m_isClosed; }

private:
    QSslSocket m_socket;
    QByteArray m_received;
    bool m_isClosed = false;
};

struct ParsedResponse
{
    QByteArray statusLine;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    bool isWellFormed = false;
};

// Splits a complete response into status line, headers and body. Each early return leaves
// isWellFormed false, so callers must check that flag before they trust the other fields, which
// may be partly filled by then.
ParsedResponse parse(const QByteArray &response)
{
    ParsedResponse parsed;
    const qsizetype headEnd = response.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return parsed;
    }
    // Every line of the head, the last one too, ends with CR LF.
    QList<QByteArray> lines = response.left(headEnd + 2).split('\n');
    // The head still ends with LF, so split yields an empty last element: "A\r\nB\r\n" gives
    // "A\r", "B\r" and "". Without the removal that empty element would fail the colon check
    // below.
    lines.removeLast();
    parsed.statusLine = lines.front().trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // A colon at -1 means that there is none, and at 0 that the header has no name. Both make
        // the response malformed.
        if (colon <= 0 || !lines[i].endsWith('\r')) {
            return parsed;
        }
        // Names are stored in lower case, so lookups must use lower case too. If a header is
        // repeated, its last value replaces the earlier one.
        parsed.headers.insert(lines[i].left(colon).toLower(), lines[i].mid(colon + 1).trimmed());
    }
    parsed.body = response.mid(headEnd + 4);
    parsed.isWellFormed = lines.front().endsWith('\r');
    return parsed;
}

// A listener whose sockets the test gives to the processor, at once or once
// their first bytes are buffered.
class HttpServer
{
public:
    HttpServer()
    {
        const SslCertificate &cert = server_core_test::sharedSelfSignedCertificate();
        // Port 0 lets the system pick a free port, which port() then reports to the client.
        m_listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                                   cert.certificate(), cert.privateKey());
        QObject::connect(m_listener.get(), &TcpListener::newConnection, m_listener.get(),
                         [this](QTcpSocket *socket) { m_accepted.append(socket); });
    }

    quint16 port() const { return m_listener->serverPort(); }
    HttpRequestProcessor *processor() { return &m_processor; }
    // Hands out accepted sockets in the order they arrived, each one once. Returns nullptr when
    // none arrives in time, so callers assert on the result before using it.
    QTcpSocket *nextAccepted()
    {
        if (!waitUntil([this] { return !m_accepted.isEmpty(); })) {
            return nullptr;
        }
        return m_accepted.takeFirst();
    }

private:
    HttpRequestProcessor m_processor;
    std::unique_ptr<TcpListener> m_listener;
    QList<QTcpSocket *> m_accepted;
};

// Checks for a complete 404 that announces the close. Content-Length is required even without a
// body, since an answer to HEAD carries the header but no content. The assertions in here end this
// helper only, and the calling test goes on.
void expectNotFound(const QByteArray &response, bool withBody)
{
    const ParsedResponse parsed = parse(response);
    ASSERT_TRUE(parsed.isWellFormed) << response.size() << ": " << response.toStdString();
    EXPECT_EQ(parsed.statusLine, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(parsed.headers.value("connection"), "close");
    const QByteArray length = parsed.headers.value("content-length");
    ASSERT_FALSE(length.isEmpty());
    if (withBody) {
        EXPECT_EQ(parsed.body.size(), length.toLongLong());
    } else {
        EXPECT_TRUE(parsed.body.isEmpty());
    }
}

struct ExchangeCase
{
    const char *name;
    QList<QByteArray> pieces;
    // The first piece is buffered in the socket before the hand-over.
    bool isFirstPieceBuffered;
    bool withBody;
    // The end of the exchange's debug line, after the peer.
    const char *logged;
};

} // namespace

TEST(HttpRequestProcessorTest, AnswersEveryRequestWithNotFoundAndCloses)
{
    const ExchangeCase cases[] = {
        {"whole head buffered before the hand-over",
         {"GET /index.html HTTP/1.1\r\nHost: a\r\n\r\n"},
         true,
         true,
         " GET /index.html -> 404"},
        {"head in pieces, the first buffered",
         {"POST /api HT", "TP/1.1\r\nHost: a\r\n", "Content-Length: 0\r\n\r\n"},
         true,
         true,
         " POST /api -> 404"},
        {"head in pieces after the hand-over",
         {"PUT /x HTTP/1.1\r\n", "\r\n"},
         false,
         true,
         " PUT /x -> 404"},
        {"HEAD gets no body",
         {"HEAD / HTTP/1.1\r\nHost: a\r\n\r\n"},
         true,
         false,
         " HEAD / -> 404"},
        {"endless head is cut short",
         {QByteArray("GET /") + QByteArray(100 * 1024, 'a')},
         false,
         true,
         " GET /aaaaaaaaaa"},
        {"control bytes stay out of the log line",
         {"GET /a\nb\x1b[2J HTTP/1.1\r\n\r\n"},
         false,
         true,
         " GET /a?b?[2J -> 404"},
    };
    // Each case gets a fresh log, server and client, so the single log line expected below can
    // only stem from its own request.
    for (const ExchangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        HttpServer server;
        HttpClient client;
        ASSERT_TRUE(client.connectTo(server.port()));
        QTcpSocket *socket = server.nextAccepted();
        ASSERT_NE(socket, nullptr);
        qsizetype next = 0;
        if (c.isFirstPieceBuffered) {
            client.send(c.pieces.front());
            // Waits until the server's socket holds the piece. The processor then has to look at
            // bytes that are already buffered, because no new readyRead announces them.
            ASSERT_TRUE(
                waitUntil([&] { return socket->bytesAvailable() >= c.pieces.front().size(); }));
            next = 1;
        }
        server.processor()->takeOverSocket(socket);
        for (; next < c.pieces.size(); ++next) {
            client.send(c.pieces[next]);
        }
        ASSERT_TRUE(client.waitForClose());
        expectNotFound(client.received(), c.withBody);
        const QStringList lines
            = log.messages(QtDebugMsg).filter(QStringLiteral("HTTP 127.0.0.1:"));
        // One exchange logs one line, even when its head came in several pieces.
        ASSERT_EQ(lines.size(), 1) << log.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines.first().contains(QLatin1String(c.logged))) << lines.first().toStdString();
        // The path of the endless head is about 100 KiB long, so this bound holds only if the
        // logged path is shortened.
        EXPECT_LE(lines.first().size(), 300);
    }
}

TEST(HttpRequestProcessorTest, SniffedSocketReachesTheProcessorWithItsFirstBytes)
{
    HttpServer server;
    TcpConnectionPool pool(nullptr);
    HttpClient client;
    ASSERT_TRUE(client.connectTo(server.port()));
    QTcpSocket *socket = server.nextAccepted();
    ASSERT_NE(socket, nullptr);
    // Nothing in the test deletes the receiver. It has to pass the socket on and then disappear by
    // itself, which the destroyed signal below records.
    QObject *receiver = new TcpSocketReceiver(
        socket, &pool, [&server](QTcpSocket *s) { server.processor()->takeOverSocket(s); });
    bool isReceiverGone = false;
    QObject::connect(receiver, &QObject::destroyed, [&] { isReceiverGone = true; });
    client.send("GET / HTTP/1.1\r\nHost: a\r\n\r\n");
    ASSERT_TRUE(client.waitForClose());
    expectNotFound(client.received(), true);
    EXPECT_TRUE(isReceiverGone);
    // A socket handed to the HTTP side must not be counted as a connection of the pool.
    EXPECT_EQ(pool.numberOfConnections(), 0);
}

TEST(HttpRequestProcessorTest, SlowClientsAreClosedAtTheirDeadline)
{
    using http_request_processor_impl::HttpExchange;
    struct DeadlineCase
    {
        const char *name;
        // The first number limits the time for the head, the second the whole exchange. Each case
        // sets the other one to 60000 ms, so that only the deadline under test can close the
        // connection in time.
        HttpExchange::Deadlines deadlines;
        // Sent one byte at a time, 100 ms apart, after the first line.
        QByteArray trickle;
        qint64 expectedMillis;
    };
    const DeadlineCase cases[] = {
        {"stalled head", {400, 60000}, QByteArray(), 400},
        {"trickling head", {400, 60000}, QByteArray("Host: abcdefghijklmnop"), 400},
        {"stalled exchange", {60000, 600}, QByteArray(), 600},
    };
    for (const DeadlineCase &c : cases) {
        SCOPED_TRACE(c.name);
        HttpServer server;
        HttpClient client;
        ASSERT_TRUE(client.connectTo(server.port()));
        QTcpSocket *socket = server.nextAccepted();
        ASSERT_NE(socket, nullptr);
        // Started before the exchange exists, so the measured time cannot be shorter than the time
        // the exchange itself has seen.
        QElapsedTimer sinceHandOver;
        sinceHandOver.start();
        // Created directly and not through takeOverSocket, which takes no deadlines.
        new HttpExchange(socket, server.processor(), c.deadlines);
        client.send("GET / HTTP/1.1\r\n");
        bool isClosed = false;
        // The 22 bytes need about 2200 ms. If each byte restarted the 400 ms deadline, the close
        // would come after roughly 2600 ms and break the upper bound of 1900 ms below.
        for (char byte : c.trickle) {
            isClosed = waitUntil([&] { return client.isClosed(); }, 100);
            if (isClosed) {
                break;
            }
            client.send(QByteArray(1, byte));
        }
        // The loop may already have seen the close. With an empty trickle it never runs, and the
        // whole wait happens here.
        ASSERT_TRUE(isClosed || client.waitForClose());
        const qint64 elapsed = sinceHandOver.elapsed();
        // The deadline timers tick every 100 ms.
        EXPECT_GE(elapsed, c.expectedMillis - 100);
        // The generous margin of 1500 ms allows for slow machines, yet stays far below the 60000
        // ms of the other deadline.
        EXPECT_LT(elapsed, c.expectedMillis + 1500);
        // Nothing is answered to a head that never ended.
        EXPECT_TRUE(client.received().isEmpty());
    }
}

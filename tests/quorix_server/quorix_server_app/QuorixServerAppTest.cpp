/*
 * Runs the server program as a child process on temporary storage directories and judges it from
 * outside: by its output, its exit code, its answers over the network and the database it leaves.
 * Storage is seeded before a start and read directly after the exit, not while a server holds it.
 * Exit code 0 stands for a requested stop or an idle quit, 1 for a refused command line, storage
 * directory or administrator command, 255 for a port already taken. ProtocolClient collects
 * messages in the background for the test with several clients; the simpler tests cut frames from
 * a buffer of their own.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "ClientType.h"
#include "CreateTextMessageRequest.h"
#include "CreateTextMessageResponse.h"
#include "EngineSeed.h"
#include "HandshakeRequest.h"
#include "HandshakeResponse.h"
#include "KeyFrameForScreenSharingRequiredEvent.h"
#include "KeyFrameForScreenSharingRequiredRequest.h"
#include "LoginRequest.h"
#include "LoginResponse.h"
#include "LoginResponseStatus.h"
#include "NotifyScreenSharingFinishedCommand.h"
#include "PingRequest.h"
#include "PingResponse.h"
#include "ScreenSharingFinishedEvent.h"
#include "ServerErrorEvent.h"
#include "ServerProcess.h"
#include "StorageTestSupport.h"
#include "TextMessage.h"
#include "TextMessageCreatedEvent.h"
#include "TextMessageProperties.h"
#include "TextMessageUserReaction.h"
#include "TextMessageUserReactions.h"
#include "TlsTestSupport.h"
#include "UserStatus.h"
#include "WaitUntil.h"
#include "serialization/DataFrame.h"

using namespace server_app_test;

namespace {

QStringList serverArguments(quint16 port, const QString &storageDirPath)
{
    // Tests append further options to this list. The storage directory is named explicitly, which
    // keeps a run away from the default one.
    return {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port),
            QStringLiteral("--storage-dir"), storageDirPath};
}

QByteArray frameOf(const client_server_protocol::NetworkMessage &message)
{
    // Two layers: the inner call serialises the message, the outer one wraps it in a frame.
    // DataFrame::readFrom undoes the outer layer on the other side,
    // NetworkMessage::createFromByteArray the inner one.
    return DataFrame(message.toByteArray()).toByteArray();
}

QString sha1Hex(const QString &text)
{
    // Hashes the UTF-8 bytes and gives 40 lowercase hex digits, the form the tests expect in the
    // passwordHash() of a stored user.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool stopWithSigterm(ServerProcess *server)
{
    // The result tells only whether the process ended in time; callers check the exit code
    // themselves, since a server can also end with an error here.
    server->terminate();
    return server->waitForExit();
}

using client_server_protocol::NetworkMessage;

// A client of the child server over TLS that keeps every message it is sent.
class ProtocolClient
{
public:
    bool connectTo(quint16 port)
    {
        if (!m_client.connectTo(port)) {
            return false;
        }
        // The handler captures this, so a connected client must stay at its address; the test
        // below therefore works with pointers to its clients and does not copy them.
        QObject::connect(m_client.socket(), &QSslSocket::readyRead, [this] {
            m_buffer += m_client.socket()->readAll();
            for (;;) {
                // One readyRead may bring several frames or a part of one. Complete frames are
                // taken in a loop, and the rest waits in m_buffer for the next signal.
                const DataFrame frame = DataFrame::readFrom(&m_buffer);
                if (frame.isNull()) {
                    break;
                }
                m_received.push_back(std::shared_ptr<NetworkMessage>(
                    NetworkMessage::createFromByteArray(frame.data())));
            }
        });
        return true;
    }

    void send(const NetworkMessage &message) { m_client.socket()->write(frameOf(message)); }
    // The index the next message will get. Take it before sending, so that the answer cannot land
    // in front of it: with 5 messages received the mark is 5, and a search from there starts at
    // the sixth.
    size_t mark() const { return m_received.size(); }

    // The first message of that class since mark that passes the test.
    template<typename Message>
    std::shared_ptr<Message> waitFor(size_t mark,
                                     const std::function<bool(const Message &)> &test = nullptr)
    {
        std::shared_ptr<Message> found;
        // Nothing is read from the socket here. waitUntil serves the event loop, the readyRead
        // handler appends to m_received, and each try searches again from the mark. Found messages
        // are not removed, so a second call with the same mark finds the same one.
        waitUntil([&] {
            for (size_t i = mark; i < m_received.size(); ++i) {
                auto typed = std::dynamic_pointer_cast<Message>(m_received[i]);
                // Without a test the first message of the class is enough.
                if (typed && (!test || test(*typed))) {
                    found = typed;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // Waits for the answer of a ping sent now: what the server sent before
    // it is in by then.
    bool fence()
    {
        // Ids count up from 9000, apart from the small ids the tests use, and each ping has its
        // own, so a late answer to an earlier fence does not end this one.
        const qint32 id = m_nextFenceId++;
        const size_t from = mark();
        send(client_server_protocol::PingRequest(id, 0, 0));
        return bool(waitFor<client_server_protocol::PingResponse>(
            from, [id](const client_server_protocol::PingResponse &pong) {
                return pong.requestId() == id;
            }));
    }

    // Counts what has arrived by now and does not wait. A count of 0 proves that nothing was sent
    // only after fence() has returned true on the same client.
    template<typename Message>
    int countSince(size_t mark) const
    {
        int count = 0;
        for (size_t i = mark; i < m_received.size(); ++i) {
            count += dynamic_cast<const Message *>(m_received[i].get()) ? 1 : 0;
        }
        return count;
    }

    // Shakes hands and logs in with the seeded user's stored hash.
    bool logIn(const QString &userName)
    {
        // One mark serves both answers, as they differ in class. The login is sent only after the
        // handshake has been answered.
        const size_t from = mark();
        send(client_server_protocol::HandshakeRequest(1, 21, HostPort()));
        if (!waitFor<client_server_protocol::HandshakeResponse>(from)) {
            return false;
        }
        // Fits users whose stored hash is "hash-of-" and their name, so alice sends
        // "hash-of-alice". The response must report success; an answer with another status gives
        // false, as no answer does.
        send(client_server_protocol::LoginRequest(2, userName,
                                                  QStringLiteral("hash-of-") + userName,
                                                  ClientType::Windows, QString(), false));
        const auto login = waitFor<client_server_protocol::LoginResponse>(from);
        return login && login->status() == LoginResponseStatus::Success;
    }

private:
    server_core_test::TlsClient m_client;
    // Bytes received that do not make up a complete frame yet.
    QByteArray m_buffer;
    // In order of arrival and never shortened, which keeps the marks handed out earlier valid as
    // indices.
    std::vector<std::shared_ptr<NetworkMessage>> m_received;
    qint32 m_nextFenceId = 9000;
};

} // namespace

// The whole life of a server on an empty storage directory: it makes and
// saves its certificate, serves TLS and the HTTP stand-in on one port, and
// a SIGTERM leaves a sound database with the cache's snapshot in it.
TEST(QuorixServerAppTest, ServesTlsAndHttpAndStopsCleanlyOnSigterm)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // Relative, as the default is: the server must make it absolute.
    const QString storageDirPath = directory.filePath(QStringLiteral("storage"));
    // Relative to the current directory of this process. The absolute path looked for in the
    // output below comes out right only when the server resolves it from the same place.
    const QString relativeStorage = QDir::current().relativeFilePath(storageDirPath);
    const quint16 port = freeLoopbackPort();
    ASSERT_NE(port, 0);

    ServerProcess server;
    ASSERT_TRUE(server.start(serverArguments(port, relativeStorage)));
    ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();
    EXPECT_TRUE(server.output().contains(QStringLiteral("Starting Quorix Server...")));
    EXPECT_TRUE(server.output().contains(QStringLiteral("2.5.1.25031806")));
    EXPECT_TRUE(server.output().contains(QStringLiteral("Storage directory: ") + storageDirPath))
        << server.output().toStdString();

    server_core_test::TlsClient client;
    ASSERT_TRUE(client.connectTo(port)) << server.output().toStdString();
    // Any message that needs a login would do: this one is sent without logging in, to provoke the
    // refusal that is read below.
    client.socket()->write(frameOf(client_server_protocol::ServerErrorEvent(QStringLiteral("hi"))));
    ASSERT_TRUE(server.waitForOutput(QStringLiteral("TcpConnection created"), 30000))
        << server.output().toStdString();
    // The request processor answers on the connection: a message that needs
    // a login, on a connection without one.
    QByteArray received;
    QString explanation;
    ASSERT_TRUE(waitUntil([&] {
        received += client.socket()->readAll();
        const DataFrame frame = DataFrame::readFrom(&received);
        if (frame.isNull())
            return false;
        std::unique_ptr<client_server_protocol::NetworkMessage> message(
            client_server_protocol::NetworkMessage::createFromByteArray(frame.data()));
        const auto *event
            = dynamic_cast<const client_server_protocol::ServerErrorEvent *>(message.get());
        // The first complete frame ends the wait, whatever it holds. An answer of another class
        // then fails the text check with this explanation instead of running into the time limit.
        explanation = event ? event->explanation() : QStringLiteral("not an error event");
        return true;
    })) << server.output().toStdString();
    EXPECT_TRUE(
        explanation.startsWith(QStringLiteral("You need to login first to perform this action: ")))
        << explanation.toStdString();
    // The refusal must not cost the client its connection, which it still needs to log in.
    EXPECT_EQ(client.socket()->state(), QAbstractSocket::ConnectedState);

    // Same port and same TLS client as before; just the bytes sent inside TLS differ, an HTTP
    // request in place of a frame.
    server_core_test::TlsClient web;
    ASSERT_TRUE(web.connectTo(port));
    web.socket()->write("GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // The blank line ends the HTTP headers. A body may still be on its way, so only the status
    // line is checked afterwards.
    ASSERT_TRUE(waitUntil([&] {
        answer += web.socket()->readAll();
        return answer.contains("\r\n\r\n");
    })) << answer.toStdString();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 404 ")) << answer.toStdString();

    ASSERT_TRUE(stopWithSigterm(&server));
    // A process that handles SIGTERM and returns from main counts as NormalExit; one that the
    // signal itself ended would be CrashExit.
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0) << server.output().toStdString();
    EXPECT_TRUE(server.output().contains(QStringLiteral("Quitting...")));

    // Opened after the exit, so that what the server writes while quitting is included and no
    // other process has the database open.
    storage_test::DirectConnection db(databasePath(storageDirPath));
    EXPECT_EQ(db.column(QStringLiteral("PRAGMA integrity_check")), QStringList {"ok"});
    // Exactly one such row: 0 would mean that nothing was saved on quitting, 2 that a save added a
    // row beside an existing one.
    EXPECT_EQ(db.column(QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2")),
              QStringList {"1"});
    // The certificate made on this first start is kept for the next.
    EXPECT_NE(db.column(QStringLiteral("SELECT COUNT(*) FROM SERVER_PROPERTY")), QStringList {"0"});
}

namespace {

// Waits for nothing but the time, serving the event loop meanwhile.
void serveFor(int millis)
{
    QElapsedTimer timer;
    timer.start();
    // The second argument is the limit of the wait and has to lie well above the time asked for,
    // so that the timer ends the wait: 1500 ms are given a limit of 61500 ms.
    waitUntil([&] { return timer.elapsed() >= millis; }, millis + 60000);
}

// The longest freeze the output reports, 0 without any.
qint64 longestFreezeMillis(const QString &output)
{
    static const QRegularExpression freeze(QStringLiteral("Freeze for (\\d+) millis"));
    // Lines with 120 and 740 millis give 740. Starting at 0 makes an output without such lines
    // pass an upper bound.
    qint64 longest = 0;
    for (const QRegularExpressionMatch &match : freeze.globalMatch(output))
        longest = qMax(longest, match.captured(1).toLongLong());
    return longest;
}

} // namespace

// What an operator sees first: where the lines go, said once and only after
// the command line is applied; a warning while no administrator exists; the
// time spent typing the password not reported as a freeze.
TEST(QuorixServerAppTest, FirstLinesSayWhereLogsGoOnceAndWarnWithoutAdministrator)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString storageDirPath = directory.filePath(QStringLiteral("storage"));
    const QString logDirPath = directory.filePath(QStringLiteral("logs"));
    // The seeded directory has no active administrator, which the first block relies on. The
    // second block creates one in the same directory, so the two cannot change places.
    seedStorageDir(storageDirPath);
    const QString stateLine = QStringLiteral("Logs write to a log files are: ");
    const QString noAdministrator = QStringLiteral("There is no active administrator. To create "
                                                   "one, start the server once with "
                                                   "--create-admin --username NAME.");

    {
        SCOPED_TRACE("console only, no administrator");
        ServerProcess server;
        ASSERT_TRUE(server.start(serverArguments(freeLoopbackPort(), storageDirPath)));
        ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();
        const QString output = server.output();
        // Counted and not merely looked for, because a second copy of the line is a failure as
        // well.
        EXPECT_EQ(output.count(stateLine), 1) << output.toStdString();
        // "DISABLED" does not contain "ENABLED", so this check and the next one can both hold on
        // the same output.
        EXPECT_TRUE(output.contains(QStringLiteral("DISABLED"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("ENABLED"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("Current Logs directory")))
            << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("Log lines go to the console only")))
            << output.toStdString();
        EXPECT_EQ(output.count(noAdministrator), 1) << output.toStdString();
        // The lines about where lines go come after the command line, so
        // before the start line.
        EXPECT_LT(output.indexOf(stateLine), output.indexOf(QStringLiteral("Starting Quorix")));
        ASSERT_TRUE(stopWithSigterm(&server));
        EXPECT_EQ(server.exitCode(), 0);
    }
    {
        SCOPED_TRACE("log files, the password typed slowly");
        // The password comes 1500 ms after the server asks for it. The longest reported freeze
        // must stay below half of that, 750 ms, so a pause counted as a freeze fails while a short
        // hitch does not.
        constexpr int kTypingMillis = 1500;
        ServerProcess server;
        QStringList arguments = serverArguments(freeLoopbackPort(), storageDirPath);
        arguments << QStringLiteral("--log-dir") << logDirPath << QStringLiteral("--create-admin")
                  << QStringLiteral("--username") << QStringLiteral("admin");
        // Standard input stays open and empty, so the server has to wait for the password as it
        // would at a terminal.
        ASSERT_TRUE(server.startWithOpenInput(arguments));
        // The typing time starts only once the server has reached this point; otherwise part of it
        // would pass during start-up and not test the pause.
        ASSERT_TRUE(server.waitForOutput(QStringLiteral("Creating administrator")))
            << server.output().toStdString();
        serveFor(kTypingMillis);
        // The line break ends the password, and the server goes on to listen.
        server.writeStandardInput("Typed-Slowly-512\n");
        ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();
        // Long enough for the first ticks of the freeze watch.
        serveFor(1000);
        // Taken after the extra second of serving, so that a freeze reported late is in the text
        // too.
        const QString output = server.output();
        EXPECT_EQ(output.count(stateLine), 1) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("ENABLED"))) << output.toStdString();
        EXPECT_TRUE(output.contains(
            QStringLiteral("Current Logs directory:  \"%1\"").arg(QDir(logDirPath).absolutePath())))
            << output.toStdString();
        EXPECT_FALSE(output.contains(noAdministrator)) << output.toStdString();
        // A loaded machine may hold the loop up a little; not for the typing.
        EXPECT_LT(longestFreezeMillis(output), kTypingMillis / 2) << output.toStdString();
        ASSERT_TRUE(stopWithSigterm(&server));
        EXPECT_EQ(server.exitCode(), 0);
    }
}

TEST(QuorixServerAppTest, SecondServerOnTheSameStorageDirExitsWithOne)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString storageDirPath = directory.path();
    seedStorageDir(storageDirPath);

    ServerProcess first;
    ASSERT_TRUE(first.start(serverArguments(freeLoopbackPort(), storageDirPath)));
    ASSERT_TRUE(first.waitUntilListening()) << first.output().toStdString();

    // It gets a port of its own, which leaves the shared directory as the reason to fail.
    ServerProcess second;
    ASSERT_TRUE(second.start(serverArguments(freeLoopbackPort(), storageDirPath)));
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.exitCode(), 1) << second.output().toStdString();
    EXPECT_TRUE(second.output().contains(QStringLiteral("Another server is using it.")))
        << second.output().toStdString();
    // It has to give up before binding, so that clients do not reach a server without storage.
    EXPECT_FALSE(second.output().contains(QStringLiteral("Successfully bound to")));
    // The refused start must not disturb the server that owns the directory.
    EXPECT_TRUE(first.isRunning());

    ASSERT_TRUE(stopWithSigterm(&first));
    EXPECT_EQ(first.exitCode(), 0) << first.output().toStdString();

    // With the first one gone the directory is free again; Ctrl-C stops a
    // server as cleanly as SIGTERM.
    ServerProcess third;
    ASSERT_TRUE(third.start(serverArguments(freeLoopbackPort(), storageDirPath)));
    ASSERT_TRUE(third.waitUntilListening()) << third.output().toStdString();
    third.interrupt();
    ASSERT_TRUE(third.waitForExit());
    EXPECT_EQ(third.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(third.exitCode(), 0) << third.output().toStdString();
    EXPECT_TRUE(third.output().contains(QStringLiteral("Quitting...")));
}

TEST(QuorixServerAppTest, InvalidCommandLinesExitWithOneBeforeTouchingTheStorage)
{
    // The name labels a failure in the trace, and the reason is a piece of the message expected in
    // the output. Arguments leave out the storage directory unless the case is about that option.
    struct Case
    {
        const char *name;
        QStringList arguments;
        const char *reason;
    };
    // A valid address for the cases about other options, so that the address cannot be what is
    // refused. None of these runs gets as far as binding it.
    const QString listen = QStringLiteral("127.0.0.1:%1").arg(freeLoopbackPort());
    // Number cases cover a sign, a word, a fraction and a value too large: 4294967296 is 2 to the
    // power of 32, which would become 0 if it were cut to 32 bits. The two commands for
    // administrators are refused together, and a user name or password is refused without either
    // of them.
    const Case cases[] = {
        {"no listen address", {}, "--listen HOST:PORT is required"},
        {"listen without port",
         {"--listen", "127.0.0.1"},
         "The value of --listen must be HOST:PORT"},
        {"listen on port 0",
         {"--listen", "127.0.0.1:0"},
         "The value of --listen must be HOST:PORT"},
        {"listen on a host name",
         {"--listen", "localhost:1"},
         "The host of --listen must be an IP address literal"},
        {"listen without value", {"--listen"}, "Missing value after"},
        {"unknown option", {"--listen", listen, "--verbose"}, "Unknown option"},
        {"stray word", {"--listen", listen, "stray-word"}, "Unexpected argument"},
        {"cloud without control server",
         {"--listen", listen, "--cloud"},
         "--cloud needs --control-server"},
        {"control server without port",
         {"--listen", listen, "--cloud", "--control-server", "control.example"},
         "The value of --control-server must be HOST:PORT"},
        {"negative idle time-out",
         {"--listen", listen, "--idle-timeout-in-sec", "-1"},
         "The value of --idle-timeout-in-sec must be a whole number"},
        {"idle time-out beyond 32 bits",
         {"--listen", listen, "--idle-timeout-in-sec", "4294967296"},
         "The value of --idle-timeout-in-sec must be a whole number"},
        {"web session time-out not a number",
         {"--listen", listen, "--web-api-session-timeout", "ten"},
         "The value of --web-api-session-timeout must be a whole number"},
        {"mobile session time-out with a fraction",
         {"--listen", listen, "--mobile-session-timeout", "1.5"},
         "The value of --mobile-session-timeout must be a whole number"},
        {"create-admin without user name",
         {"--listen", listen, "--create-admin"},
         "--create-admin needs --username"},
        {"both administrator commands",
         {"--listen", listen, "--create-admin", "--change-password", "--username", "a"},
         "cannot be given together"},
        {"password without a command",
         {"--listen", listen, "--username", "a", "--password", "Hidden-Value-1"},
         "are used only with"},
        {"empty storage directory",
         {"--listen", listen, "--storage-dir", ""},
         "--storage-dir must not be empty"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir directory;
        ASSERT_TRUE(directory.isValid());
        // Only a path so far; nothing has created the directory. Its existence after the run would
        // show that the server went on to the storage before it refused the command line.
        const QString storageDirPath = directory.filePath(QStringLiteral("storage"));
        // In front, so that an option left without its value stays last.
        QStringList arguments = c.arguments;
        // The case with an empty --storage-dir keeps its own value; a second one in front would
        // blur what is being tested.
        if (!arguments.contains(QStringLiteral("--storage-dir")))
            arguments = QStringList {QStringLiteral("--storage-dir"), storageDirPath} + arguments;

        ServerProcess server;
        ASSERT_TRUE(server.start(arguments));
        ASSERT_TRUE(server.waitForExit());
        const std::string output = server.output().toStdString();
        // The refusal is an orderly exit with a code and not a crash.
        EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(server.exitCode(), 1) << output;
        EXPECT_TRUE(server.output().contains(QStringLiteral("Invalid command line: "))) << output;
        EXPECT_TRUE(server.output().contains(QLatin1String(c.reason))) << output;
        // One case passes this password. The error message may name the option but must not repeat
        // its value.
        EXPECT_FALSE(server.output().contains(QStringLiteral("Hidden-Value-1"))) << output;
        EXPECT_FALSE(QFileInfo::exists(storageDirPath)) << output;
    }
}

// A port already taken ends the process with 255 once start-up is done,
// and what start-up reported done is stored: the administrator, and the
// certificate made on this first start.
TEST(QuorixServerAppTest, ListenFailureExitsWith255AndKeepsWhatStartUpCreated)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString storageDirPath = directory.filePath(QStringLiteral("storage"));
    // Holds the port for as long as this object lives, so it has to outlive the server process.
    // Port 0 lets the system choose a free one, and serverPort() tells which.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));

    QStringList arguments = serverArguments(taken.serverPort(), storageDirPath);
    arguments << QStringLiteral("--create-admin") << QStringLiteral("--username")
              << QStringLiteral("admin") << QStringLiteral("--password")
              << QStringLiteral("Taken-Port-771");
    ServerProcess server;
    ASSERT_TRUE(server.start(arguments));
    ASSERT_TRUE(server.waitForExit());
    const std::string output = server.output().toStdString();
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    // 255 sets this failure apart from the 1 of a refused command line: the arguments were fine
    // and start-up was carried out.
    EXPECT_EQ(server.exitCode(), 255) << output;
    EXPECT_TRUE(server.output().contains(QStringLiteral("Administrator \"admin\" created.")))
        << output;
    EXPECT_TRUE(server.output().contains(QStringLiteral("Cannot listen on "))) << output;

    // Nothing was left half-written for the next start to roll back.
    EXPECT_FALSE(QFileInfo::exists(databasePath(storageDirPath) + QStringLiteral("-journal")));
    // Read from the database and not from the output, so the line "created" is held against what
    // was really stored.
    const User admin = readUser(storageDirPath, QStringLiteral("admin"));
    ASSERT_FALSE(admin.isNull());
    EXPECT_EQ(admin.passwordHash(), sha1Hex(QStringLiteral("Taken-Port-771")));
    storage_test::DirectConnection db(databasePath(storageDirPath));
    // At least one row: the certificate was written although the server never came to serve
    // anyone.
    EXPECT_NE(db.column(QStringLiteral("SELECT COUNT(*) FROM SERVER_PROPERTY")), QStringList {"0"});
}

// The idle time-out of hosting mode counts only while no client is
// connected, and from the last one's end.
TEST(QuorixServerAppTest, CloudModeQuitsAfterTheIdleTimeoutFromItsLastConnection)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    seedStorageDir(directory.path());
    const quint16 port = freeLoopbackPort();
    QStringList arguments = serverArguments(port, directory.path());
    // --cloud is refused without --control-server, so an address has to be given; the checks below
    // do not need an answer from there. The time-out is 2 seconds.
    arguments << QStringLiteral("--cloud") << QStringLiteral("--control-server")
              << QStringLiteral("127.0.0.1:9") << QStringLiteral("--idle-timeout-in-sec")
              << QStringLiteral("2");

    ServerProcess server;
    ASSERT_TRUE(server.start(arguments));
    ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();
    // Held by pointer so that the test can end the connection at a chosen moment with reset(). The
    // client has to be connected before the first 2 seconds without one have passed.
    auto client = std::make_unique<server_core_test::TlsClient>();
    ASSERT_TRUE(client->connectTo(port)) << server.output().toStdString();
    client->socket()->write(frameOf(client_server_protocol::ServerErrorEvent(QStringLiteral("x"))));
    ASSERT_TRUE(server.waitForOutput(
        QStringLiteral("Idle timeout canceled by incoming connection."), 30000))
        << server.output().toStdString();

    // Longer than the time-out: a connected client keeps the server.
    EXPECT_FALSE(waitUntil([&] { return !server.isRunning(); }, 3500))
        << server.output().toStdString();

    // Started right after the client is gone, so the time measured is that of the idle server
    // without the connection before it.
    QElapsedTimer sinceLastConnection;
    client.reset();
    sinceLastConnection.start();
    ASSERT_TRUE(server.waitForExit(30000));
    const qint64 elapsed = sinceLastConnection.elapsed();
    EXPECT_EQ(server.exitCode(), 0) << server.output().toStdString();
    EXPECT_TRUE(server.output().contains(QStringLiteral("Quit by idle timeout")));
    // About 2000 ms are expected. The lower bound allows for the timer starting a little late, the
    // upper one for a slow machine. If the time-out had kept running while the client was
    // connected, the 3.5 seconds before would have used it up and the exit would come almost at
    // once.
    EXPECT_GE(elapsed, 1800);
    EXPECT_LE(elapsed, 8000);
}

// One storage directory through the administrator commands, in order; each
// refusal writes nothing and ends the process with 1, and no password ever
// reaches a log line or file.
TEST(QuorixServerAppTest, AdministratorCommandsCreateAndChangeOnlyWhatIsAcceptable)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString storageDirPath = directory.filePath(QStringLiteral("storage"));
    const QString logDirPath = directory.filePath(QStringLiteral("logs"));
    seedStorageDir(storageDirPath);

    const QString firstPassword = QStringLiteral("First-Pass-771");
    const QString secondPassword = QStringLiteral("Second-Pass-882");
    // The space is what makes this password unacceptable, whether it comes from an option or from
    // standard input.
    const QString refusedPassword = QStringLiteral("Has Space-993");
    const QString stdinPassword = QStringLiteral("Stdin-Pass-404");

    // One start of the server. The exit code also decides how the run ends: 0 means that the
    // server goes on to listen and has to be stopped, 1 that it ends by itself. The expected line
    // is a part of the output.
    struct Run
    {
        const char *name;
        QStringList command;
        QByteArray standardInput;
        int exitCode;
        QString expectedLine;
    };
    const QString admin = QStringLiteral("admin");
    // The runs share the directory and depend on their order: the taken name and the later changes
    // need the administrator made by the first run. Two runs also fix how standard input is read,
    // a refused password that ends in CR LF, and a good one followed by a further line that has to
    // be ignored.
    const Run runs[] = {
        {"create with the password on standard input",
         {"--create-admin", "--username", admin},
         firstPassword.toUtf8() + "\n",
         0,
         "Administrator \"admin\" created."},
        {"create a taken name",
         {"--create-admin", "--username", admin, "--password", secondPassword},
         {},
         1,
         "The \"admin\" username is already taken"},
        {"create with a refused password",
         {"--create-admin", "--username", "other", "--password", refusedPassword},
         {},
         1,
         "Cannot create administrator \"other\": the password is not acceptable."},
        {"create with a refused name",
         {"--create-admin", "--username", "two words", "--password", secondPassword},
         {},
         1,
         "Cannot create administrator \"two words\""},
        {"create with nothing on standard input",
         {"--create-admin", "--username", "other"},
         {},
         1,
         "No password on the standard input."},
        {"change an unknown user",
         {"--change-password", "--username", "nobody", "--password", secondPassword},
         {},
         1,
         "Cannot change the password of user \"nobody\": no such user."},
        {"change to a refused password",
         {"--change-password", "--username", admin},
         refusedPassword.toUtf8() + "\r\n",
         1,
         "Cannot change the password of user \"admin\": the password is not acceptable."},
        {"change",
         {"--change-password", "--username", admin, "--password", secondPassword},
         {},
         0,
         "Password of user \"admin\" changed."},
        {"create a second administrator from standard input",
         {"--create-admin", "--username", "second"},
         stdinPassword.toUtf8() + "\nrest of the input\n",
         0,
         "Administrator \"second\" created."},
    };

    QString allOutput;
    for (const Run &run : runs) {
        SCOPED_TRACE(run.name);
        // Compares the whole name, so "change an unknown user" is not meant. The flag is set
        // before the server starts, so that the run can show that a successful change clears it.
        if (QString::fromLatin1(run.name) == QLatin1String("change"))
            setForcedToChangePassword(storageDirPath, admin);
        // A null user before the first run, which creates the administrator; in all later runs it
        // is the stored record to compare with.
        const User before = readUser(storageDirPath, admin);

        QStringList arguments = serverArguments(freeLoopbackPort(), storageDirPath);
        arguments << QStringLiteral("--log-dir") << logDirPath << run.command;
        ServerProcess server;
        ASSERT_TRUE(server.start(arguments, run.standardInput));
        // An accepted command does not end the process: the server carries on and listens, and
        // only SIGTERM stops it. A refused one must end before binding a port.
        if (run.exitCode == 0) {
            ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();
            ASSERT_TRUE(stopWithSigterm(&server));
        } else {
            ASSERT_TRUE(server.waitForExit());
            EXPECT_FALSE(server.output().contains(QStringLiteral("Successfully bound to")));
        }
        const std::string output = server.output().toStdString();
        // Gathered over all runs, for the search for passwords at the end.
        allOutput += server.output();
        EXPECT_EQ(server.exitCode(), run.exitCode) << output;
        EXPECT_TRUE(server.output().contains(run.expectedLine)) << output;

        const User after = readUser(storageDirPath, admin);
        if (QString::fromLatin1(run.name) == QLatin1String("change")) {
            ASSERT_FALSE(after.isNull());
            // The change replaces the hash and clears the flag, while the user id and the
            // administrator role stay as they were.
            EXPECT_EQ(after.passwordHash(), sha1Hex(secondPassword));
            EXPECT_FALSE(after.properties().isUserForcedToChangeItsPassword());
            EXPECT_EQ(after.userId(), before.userId());
            EXPECT_TRUE(after.isAdmin());
        } else if (run.exitCode == 1 && !before.isNull()) {
            // Compares the complete record, so a refused command that touched the name, hash or
            // properties shows up here. Rows added for other names are caught by the count after
            // the loop.
            EXPECT_EQ(after, before) << "a refused command must write nothing";
        }
    }

    const User admin1 = readUser(storageDirPath, admin);
    ASSERT_FALSE(admin1.isNull());
    EXPECT_EQ(admin1.status(), UserStatus(UserStatus::Active));
    const User second = readUser(storageDirPath, QStringLiteral("second"));
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second.isAdmin());
    EXPECT_EQ(second.status(), UserStatus(UserStatus::Active));
    // Only the line itself, without its line break or what followed it.
    EXPECT_EQ(second.passwordHash(), sha1Hex(stdinPassword));
    EXPECT_TRUE(readUser(storageDirPath, QStringLiteral("other")).isNull());
    EXPECT_TRUE(readUser(storageDirPath, QStringLiteral("two words")).isNull());
    {
        storage_test::DirectConnection db(databasePath(storageDirPath));
        // The administrator and "second" are the two rows; the refused names "other" and "two
        // words" and the unknown "nobody" must not have left one.
        EXPECT_EQ(db.column(QStringLiteral("SELECT COUNT(*) FROM USER")), QStringList {"2"});
    }

    // The administrator logs in over TLS with the password it was given last.
    {
        const quint16 port = freeLoopbackPort();
        ServerProcess server;
        ASSERT_TRUE(server.start(serverArguments(port, storageDirPath)));
        ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();
        server_core_test::TlsClient client;
        ASSERT_TRUE(client.connectTo(port));
        // Carries the password itself, while ProtocolClient::logIn sends the stored hash. The
        // server has to hash it and compare it with the record the change left.
        client.socket()->write(frameOf(client_server_protocol::LoginRequest(
            7, admin, secondPassword, ClientType::Windows, QString(), false)));
        QByteArray received;
        // Owns the answer; response below points into it and is valid only as long as it is.
        std::unique_ptr<client_server_protocol::NetworkMessage> answer;
        ASSERT_TRUE(waitUntil([&] {
            received += client.socket()->readAll();
            const DataFrame frame = DataFrame::readFrom(&received);
            if (!frame.isNull())
                answer.reset(
                    client_server_protocol::NetworkMessage::createFromByteArray(frame.data()));
            return answer != nullptr;
        })) << server.output().toStdString();
        const auto *response
            = dynamic_cast<const client_server_protocol::LoginResponse *>(answer.get());
        // An answer of another class, such as an error event, stops the test here and is printed
        // in full.
        ASSERT_NE(response, nullptr) << answer->toString().toStdString();
        EXPECT_EQ(response->status().value(), LoginResponseStatus::Success)
            << response->toString().toStdString();
        allOutput += server.output();
        ASSERT_TRUE(stopWithSigterm(&server));
        EXPECT_EQ(server.exitCode(), 0);
    }

    QString logText;
    const QFileInfoList logFiles = QDir(logDirPath).entryInfoList(QDir::Files);
    // Without log files the search for passwords below would pass on an empty text and prove
    // nothing.
    EXPECT_FALSE(logFiles.isEmpty());
    for (const QFileInfo &info : logFiles) {
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        logText += QString::fromUtf8(file.readAll());
    }
    // Shows that the text read is really the log of these runs, so that the absence of passwords
    // in it means something.
    EXPECT_TRUE(logText.contains(QStringLiteral("Administrator \"admin\" created.")));
    for (const QString &password :
         {firstPassword, secondPassword, refusedPassword, stdinPassword}) {
        EXPECT_FALSE(logText.contains(password)) << password.toStdString();
        EXPECT_FALSE(allOutput.contains(password)) << password.toStdString();
        // The hash must stay out of the log files as well, since logging in with the stored hash
        // is possible.
        EXPECT_FALSE(logText.contains(sha1Hex(password))) << password.toStdString();
    }
}

// The room rules as real clients meet them over TLS: a new message carries no
// reactions or edit time its author planted, and an outsider can neither
// tell a room that a sharing ended nor make a sharer send key frames.
TEST(QuorixServerAppTest, ClientsOverTlsActOnlyAsThemselvesAndInTheirRooms)
{
    namespace seed = engine_test::seed;
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString storageDirPath = directory.filePath(QStringLiteral("storage"));
    seedStorageDir(storageDirPath);
    // Adds the users and rooms to the seeded storage, before the server starts and takes hold of
    // the directory.
    seedOrganisation(storageDirPath);
    const quint16 port = freeLoopbackPort();
    ASSERT_NE(port, 0);
    ServerProcess server;
    ASSERT_TRUE(server.start(serverArguments(port, storageDirPath)));
    ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();

    ProtocolClient alice;
    ProtocolClient bob;
    ProtocolClient carol;
    ProtocolClient dave;
    // Logs all four in before anything is sent, so that the members of the room are online when
    // the first event goes out.
    for (auto [client, name] : {std::pair {&alice, "alice"}, std::pair {&bob, "bob"},
                                std::pair {&carol, "carol"}, std::pair {&dave, "dave"}}) {
        ASSERT_TRUE(client->connectTo(port)) << name;
        ASSERT_TRUE(client->logIn(QString::fromLatin1(name)))
            << name << server.output().toStdString();
    }

    // Carol writes in the general room with reactions of bob and alice and
    // an edit in the year 2100 in the properties: none of it is kept.
    TextMessageUserReactions planted;
    planted.addUserReaction(TextMessageUserReaction(QStringLiteral("+1"), seed::kBob, 7000));
    planted.addUserReaction(TextMessageUserReaction(QStringLiteral("+1"), seed::kAlice, 7000));
    TextMessageProperties properties;
    properties.setTextMessageUserReactions(planted);
    // 4102444800000 ms after 1970 is 1 January 2100, 00:00 UTC, a value the server could not have
    // set itself.
    properties.setLastEditedUtcMillis(4102444800000);
    // Both marks are taken before the send, because the event to bob may arrive before the answer
    // to carol.
    size_t bobMark = bob.mark();
    size_t carolMark = carol.mark();
    carol.send(client_server_protocol::CreateTextMessageRequest(
        10, seed::kGeneral, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
        QStringLiteral("vote"), properties.toByteArray()));
    const auto created
        = carol.waitFor<client_server_protocol::CreateTextMessageResponse>(carolMark);
    ASSERT_TRUE(created) << server.output().toStdString();
    // Bob may be sent other messages too, so the event is picked by the id that carol's answer
    // named.
    const auto seen = bob.waitFor<client_server_protocol::TextMessageCreatedEvent>(
        bobMark, [&created](const client_server_protocol::TextMessageCreatedEvent &event) {
            return event.textMessage().textMessageId() == created->createdTextMessageId();
        });
    ASSERT_TRUE(seen);
    // Looks at what other members receive: the planted values must be gone from the event that
    // goes out.
    EXPECT_TRUE(seen->textMessage().properties().textMessageUserReactions().isEmpty());
    EXPECT_EQ(seen->textMessage().properties().lastEditedUtcMillis(), 0);

    // Dave is in no room.
    size_t aliceMark = alice.mark();
    bobMark = bob.mark();
    size_t daveMark = dave.mark();
    dave.send(client_server_protocol::NotifyScreenSharingFinishedCommand(seed::kGeneral));
    // The command has no answer of its own to wait for, so the refusal comes as an error event.
    // Its arrival also shows that the server has dealt with the command.
    ASSERT_TRUE(dave.waitFor<client_server_protocol::ServerErrorEvent>(daveMark));
    dave.send(client_server_protocol::KeyFrameForScreenSharingRequiredRequest(11, seed::kGeneral,
                                                                              seed::kAlice));
    // A request, unlike the command, is refused in its own response, with the request id 11 and an
    // error code.
    const auto refused
        = dave.waitFor<client_server_protocol::KeyFrameForScreenSharingRequiredResponse>(daveMark);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->requestId(), 11);
    EXPECT_EQ(refused->error().errorCode(), client_server_protocol::ResponseErrorCode::CommonError);
    // Both of dave's messages are answered by now. The pings make sure that anything they had
    // caused for alice or bob has arrived too, since a count right away could be 0 merely because
    // an event was still under way.
    ASSERT_TRUE(alice.fence());
    ASSERT_TRUE(bob.fence());
    EXPECT_EQ(alice.countSince<client_server_protocol::ScreenSharingFinishedEvent>(aliceMark), 0);
    EXPECT_EQ(bob.countSince<client_server_protocol::ScreenSharingFinishedEvent>(bobMark), 0);
    EXPECT_EQ(
        alice.countSince<client_server_protocol::KeyFrameForScreenSharingRequiredEvent>(aliceMark),
        0);

    // The same from members reaches the room and the sharer.
    bob.send(client_server_protocol::KeyFrameForScreenSharingRequiredRequest(12, seed::kGeneral,
                                                                             seed::kAlice));
    // The mark from before dave's attempts can be used again: the count up to the fence was 0, so
    // an event found now comes from bob's request.
    EXPECT_TRUE(
        alice.waitFor<client_server_protocol::KeyFrameForScreenSharingRequiredEvent>(aliceMark));
    alice.send(client_server_protocol::NotifyScreenSharingFinishedCommand(seed::kGeneral));
    // Again with the old mark, as bob had no such event before alice, who takes the part of the
    // sharer here, sent the command.
    EXPECT_TRUE(bob.waitFor<client_server_protocol::ScreenSharingFinishedEvent>(bobMark));

    ASSERT_TRUE(stopWithSigterm(&server));
    EXPECT_EQ(server.exitCode(), 0) << server.output().toStdString();
}

namespace {

// User and system time the process has used so far, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // -1 stands for a process whose file cannot be read, such as one that has already ended.
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // The command name may itself hold spaces or a closing parenthesis, so the text is split only
    // after the last one.
    const QByteArray text = stat.readAll();
    // The fields after the command name, which sits in parentheses.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // After the cut, index 0 is the process state, the third field of the file, so 11 and 12 are
    // fields 14 and 15: user and system time in clock ticks. With 100 ticks per second, 150 and 50
    // ticks make 2.0 seconds.
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong())
        / double(sysconf(_SC_CLK_TCK));
}

// Takes one message per call and leaves further bytes in received, so a connection needs to pass
// the same buffer each time. Null means that no message came in time.
std::unique_ptr<client_server_protocol::NetworkMessage>
nextMessage(server_core_test::TlsClient *client, QByteArray *received)
{
    std::unique_ptr<client_server_protocol::NetworkMessage> message;
    waitUntil([&] {
        *received += client->socket()->readAll();
        const DataFrame frame = DataFrame::readFrom(received);
        if (!frame.isNull()) {
            message.reset(
                client_server_protocol::NetworkMessage::createFromByteArray(frame.data()));
        }
        return message != nullptr;
    });
    return message;
}

} // namespace

// A server started with few descriptors raises what it can, and with more
// clients than descriptors stops accepting, idle, keeping what its storage
// needs: a login on a connection it already has is answered meanwhile, and
// once clients leave new ones are served again.
TEST(QuorixServerAppTest, AtTheDescriptorLimitAcceptingPausesIdleAndResumes)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString storageDirPath = directory.filePath(QStringLiteral("storage"));
    seedStorageDir(storageDirPath);
    const QString password = QStringLiteral("Limit-Pass-512");

    const quint16 port = freeLoopbackPort();
    ServerProcess server;
    // Has to be set before the start, as the limit is meant for the child. With 256 descriptors
    // the 400 clients below cannot all be served.
    server.setDescriptorLimit(256);
    ASSERT_TRUE(server.start(serverArguments(port, storageDirPath)
                             + QStringList {QStringLiteral("--create-admin"),
                                            QStringLiteral("--username"), QStringLiteral("admin"),
                                            QStringLiteral("--password"), password}));
    ASSERT_TRUE(server.waitUntilListening()) << server.output().toStdString();
    EXPECT_TRUE(server.output().contains(QStringLiteral("The limit of open descriptors is 256")))
        << server.output().toStdString();

    // Connected before the crowd; it logs in while the crowd waits.
    server_core_test::TlsClient admin;
    ASSERT_TRUE(admin.connectTo(port));

    // Plain TCP connections are enough, since each accepted one takes a descriptor without any TLS
    // or login. The pointers keep them open until clear().
    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    for (int i = 0; i < 400; ++i) {
        crowd.push_back(std::make_unique<QTcpSocket>());
        crowd.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
        // In steps the listen queue can take, so that no client waits for
        // the retry of a dropped handshake.
        if (i % 20 == 19) {
            // The condition is never true, so this is a pause of 50 ms that serves the event loop,
            // in which the connection attempts proceed. It comes after every 20 clients, 20 times
            // in all.
            waitUntil([] { return false; }, 50);
        }
    }
    // The measurement below means something only while the server is really holding clients back,
    // so the test waits for it to say so.
    ASSERT_TRUE(server.waitForOutput(QStringLiteral("Not accepting connections:"), 30000))
        << server.output().toStdString();

    const qint64 pid = server.processId();
    const double before = cpuSeconds(pid);
    QElapsedTimer window;
    window.start();
    waitUntil([] { return false; }, 2000);
    const double used = cpuSeconds(pid) - before;
    // A waiting client keeps the listening socket readable, and a server that kept polling it
    // would use close to a full core. Dividing by the measured time keeps the share right when the
    // wait runs longer: 0.05 s in 2.5 s is 0.02.
    EXPECT_LT(used / (double(window.elapsed()) / 1000.0), 0.10) << used << " s of CPU";

    // Sent on the connection made before the crowd, which needs no new socket, while the login
    // still has to reach the storage.
    admin.socket()->write(frameOf(client_server_protocol::LoginRequest(
        7, QStringLiteral("admin"), password, ClientType::Windows, QString(), false)));
    QByteArray received;
    std::unique_ptr<client_server_protocol::NetworkMessage> answer = nextMessage(&admin, &received);
    ASSERT_NE(answer, nullptr) << server.output().toStdString();
    const auto *response
        = dynamic_cast<const client_server_protocol::LoginResponse *>(answer.get());
    ASSERT_NE(response, nullptr) << answer->toString().toStdString();
    EXPECT_EQ(response->status().value(), LoginResponseStatus::Success);

    // Destroys the sockets, which closes their connections and lets the server release
    // descriptors.
    crowd.clear();
    ASSERT_TRUE(server.waitForOutput(QStringLiteral("Accepting connections again:"), 30000))
        << server.output().toStdString();
    // A new connection, because one from before the pause would not show that accepting works
    // again. The refusal it gets is proof enough that the server reads and answers.
    server_core_test::TlsClient late;
    ASSERT_TRUE(late.connectTo(port));
    late.socket()->write(frameOf(client_server_protocol::ServerErrorEvent(QStringLiteral("hi"))));
    QByteArray lateReceived;
    // Replaces the login answer, which response points into, so response must not be used from
    // here on.
    answer = nextMessage(&late, &lateReceived);
    ASSERT_NE(answer, nullptr) << server.output().toStdString();
    const auto *event
        = dynamic_cast<const client_server_protocol::ServerErrorEvent *>(answer.get());
    ASSERT_NE(event, nullptr) << answer->toString().toStdString();
    EXPECT_TRUE(event->explanation().contains(QStringLiteral("login first")));
    // The pause is reported once for the whole crowd and not for each client or each new try at
    // accepting.
    EXPECT_EQ(server.output().count(QStringLiteral("Not accepting connections:")), 1);
    ASSERT_TRUE(stopWithSigterm(&server));
}

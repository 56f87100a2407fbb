#pragma once

// The in-process server the request fuzz targets drive: a real SQLite file
// behind the storage cache, the server core with a small certificate, the
// message processor wired to it, and loopback connections taken in by the
// server's own connection pool.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSharedPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "EngineImpl.h"
#include "NetworkMessage.h"
#include "NetworkMessageProcessor.h"
#include "QuorixServer.h"
#include "ServerPropertyEngine.h"
#include "ServerSslOptions.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"

namespace server_fuzz {

inline void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

// Names the line of a failed check, so that a crash says which property
// broke.
inline void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A P-256 certificate, so that the server core need not make its 4096-bit
// RSA one.
inline ServerSslOptions smallCertificateOptions(const QTemporaryDir &dir)
{
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath,
                   QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=localhost")});
    check(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    return ServerSslOptions(true, QString::fromUtf8(readFile(certificatePath)),
                            QString::fromUtf8(readFile(keyPath)), QString());
}

struct ServerFuzzWorld
{
    // The application and the engine on a fresh database with the small
    // certificate; the caller seeds the engine, then starts the server.
    // logOnRequest keeps the log when QUORIX_FUZZ_LOG is set.
    ServerFuzzWorld(const char *name, bool logOnRequest)
        : m_name(name)
    {
        if (!logOnRequest || qgetenv("QUORIX_FUZZ_LOG").isEmpty()) {
            qInstallMessageHandler(quiet);
        }
        m_argv[0] = m_name.data();
        application = std::make_unique<QCoreApplication>(m_argc, m_argv);
        check(dir.isValid());
        Storage *storage = storage_cache_impl::StorageCacheImpl::create(
            new StorageImpl(dir.filePath(QStringLiteral("quorix_server_database_v9.db"))), nullptr);
        engine = std::make_unique<engine_impl::EngineImpl>(storage, nullptr);
        engine->serverPropertyEngine()->setServerSslOptions(smallCertificateOptions(dir));
    }

    void startServer()
    {
        const QString attachments = QDir(dir.path()).filePath(QStringLiteral("attachments"));
        server = std::make_unique<QuorixServer>(
            QuorixServerOptions(HostPort(QStringLiteral("127.0.0.1"), 0), false, attachments, 1800,
                                604800),
            engine.get(), nullptr);
        processor = new NetworkMessageProcessor(server.get(), server.get());
        check(listener.listen(QHostAddress::LocalHost, 0));
    }

    // A new loopback client in client, and its server side as the connection
    // pool makes it, bound to a new session of the user unless that is 0;
    // whatever the server sends on it goes to onSent. The client reads and
    // drops what it gets, so that nothing piles up in the server's send
    // buffer.
    TcpConnection *connect(
        std::unique_ptr<QTcpSocket> &client, qint64 userId,
        const std::function<void(QSharedPointer<client_server_protocol::NetworkMessage>)> &onSent)
    {
        client.reset();
        client = std::make_unique<QTcpSocket>();
        QTcpSocket *socket = client.get();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        socket->connectToHost(QHostAddress::LocalHost, listener.serverPort());
        check(serveUntil([this] { return listener.hasPendingConnections(); }, 10000));
        QTcpSocket *accepted = listener.nextPendingConnection();
        accepted->setParent(nullptr);
        TcpConnectionPool *pool = server->tcpConnectionPool();
        TcpConnection *created = nullptr;
        const QMetaObject::Connection watch
            = QObject::connect(pool, &TcpConnectionPool::connectionCreated,
                               [&created](TcpConnection *made) { created = made; });
        pool->add(accepted);
        QObject::disconnect(watch);
        check(created != nullptr);
        QObject::connect(created, &TcpConnection::sendToClientWithDeletionRequested, created,
                         onSent);
        if (userId != 0) {
            UserSession *session = server->userSessionPool()->createUserSession(
                userId, UserSession::generateUserSessionId(), ClientType::Windows, QString(),
                QString(), QByteArray(), false);
            created->setUserSessionId(session->userSessionId());
        }
        serveEvents();
        return created;
    }

    template<typename Condition>
    static bool serveUntil(Condition condition, int timeoutMillis)
    {
        QDeadlineTimer deadline(timeoutMillis);
        while (!condition()) {
            if (deadline.hasExpired()) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // Runs what a request left for the event loop: handlers that answer
    // later, deferred deletions, the storage's end of pass.
    static void serveEvents()
    {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

private:
    std::string m_name;
    int m_argc = 1;
    char *m_argv[2] = {nullptr, nullptr};

public:
    std::unique_ptr<QCoreApplication> application;
    QTemporaryDir dir;
    std::unique_ptr<engine_impl::EngineImpl> engine;
    std::unique_ptr<QuorixServer> server;
    NetworkMessageProcessor *processor = nullptr;
    QTcpServer listener;
};

// The start of a request fuzz target: with QUORIX_WRITE_SEEDS=<dir> the
// target only writes its seeds there and ends; else its harness is made,
// here rather than in the first input, which libFuzzer checks for leaks like
// any other.
template<typename Harness>
Harness *startHarness(void (*writeSeeds)(const QString &directory))
{
    const QByteArray seeds = qgetenv("QUORIX_WRITE_SEEDS");
    if (!seeds.isEmpty()) {
        writeSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return new Harness;
}

} // namespace server_fuzz

// The server core lives to the end of the process, and so does the CPU
// sampler thread of its health probe. At exit the leak checker reports that
// thread's crash monitor, which the running thread still holds in its thread
// storage: nothing of it is meant to be freed before the process ends.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:system_info_kit_impl::CpuUseInfoWorker::run\n";
}

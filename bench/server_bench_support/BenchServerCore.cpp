/*
 * Builds a server in this process over an engine and a database file, and lets the caller choose
 * how its messages are answered. The constructor writes the certificate into the engine's settings
 * before it creates and restarts the server. processRequests() and answerEveryMessage() both
 * connect to the same networkMessage signal, so after calling both a message would be handled
 * twice.
 */
#include "BenchServerCore.h"

#include "BenchCertificate.h"
#include "BenchSupport.h"
#include "EngineImpl.h"
#include "NetworkMessage.h"
#include "NetworkMessageProcessor.h"
#include "QuorixServer.h"
#include "QuorixServerOptions.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"

#include <QFileInfo>

namespace server_bench_support {

QString serverDatabasePath(const QString &storageDir)
{
    return storageDir + QStringLiteral("/quorix_server_database_v9.db");
}

BenchServerCore::BenchServerCore(const QString &databaseFilePath, const HostPort &listenHostPort)
{
    Storage *cache = nullptr;
    m_engine = bench_support::engineOverCache(databaseFilePath, &cache);
    configureBenchCertificate(m_engine.get());
    const QString storageDir = QFileInfo(databaseFilePath).absolutePath();
    const QuorixServerOptions options(listenHostPort, false, storageDir + "/attachments", 1800,
                                      604800);
    m_server = std::make_unique<QuorixServer>(options, m_engine.get(), nullptr);
    m_server->restart();
}

BenchServerCore::~BenchServerCore()
{
    // The server was given a raw pointer to the engine, so it has to go while the engine still
    // exists.
    m_server.reset();
    m_engine.reset();
}

quint16 BenchServerCore::port() const
{
    return m_server->tcpListener()->serverPort();
}

NetworkMessageProcessor *BenchServerCore::processRequests()
{
    auto *processor = new NetworkMessageProcessor(m_server.get(), m_server.get());
    QObject::connect(m_server.get(), &QuorixServer::networkMessage, processor,
                     &NetworkMessageProcessor::onNetworkMessage);
    return processor;
}

void BenchServerCore::answerEveryMessage()
{
    QObject::connect(m_server->tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                     m_server.get(), [](TcpConnection *connection) {
                         // One counter serves all servers in the process, so ids do not repeat
                         // between them: the first connection gets fifteen zeros and a 1, sixteen
                         // characters in all. Connections created before this call get no id here.
                         static int bound = 0;
                         connection->setUserSessionId(
                             QByteArray::number(++bound).rightJustified(16, '0'));
                     });
    QObject::connect(m_server.get(), &QuorixServer::networkMessage, m_server.get(),
                     [](const client_server_protocol::NetworkMessage &message,
                        TcpConnection *connection) { connection->sendToClient(message); });
}

} // namespace server_bench_support

#pragma once

#include <QString>

#include <memory>

#include "prime/HostPort.h"

class NetworkMessageProcessor;
class QuorixServer;
class Storage;

namespace engine_impl {
class EngineImpl;
}

namespace server_bench_support {

// The database file the server opens in its storage directory.
QString serverDatabasePath(const QString &storageDir);

// The server core as the application builds it: the SQLite storage on the
// database file, the cache over it, the engine, the configured P-256
// certificate in the server's settings, and the server object listening on
// the address. Ends in the application's order: the core first, then the
// engine with its storages.
class BenchServerCore
{
public:
    BenchServerCore(const QString &databaseFilePath, const HostPort &listenHostPort);
    ~BenchServerCore();
    BenchServerCore(const BenchServerCore &) = delete;
    BenchServerCore &operator=(const BenchServerCore &) = delete;

    QuorixServer *server() const { return m_server.get(); }
    quint16 port() const;

    // Answers every client message with a copy of itself on its connection,
    // as a request handler answers with one response. Every connection is
    // bound to a session of its own as it is made, as a login would bind
    // it, so that it may send frames of the full size.
    void answerEveryMessage();
    // Serves client messages as the application does: its request
    // processor, a child of the server, fed by the server's messages.
    NetworkMessageProcessor *processRequests();

private:
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    std::unique_ptr<QuorixServer> m_server;
};

} // namespace server_bench_support

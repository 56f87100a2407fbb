#pragma once

#include <QCoreApplication>

#include <memory>

class Engine;
class HttpRequestProcessor;
class QLockFile;
class QuorixServer;
class QuorixServerIdleDetector;
class StorageImpl;

namespace quorix_server_app_impl {
class CommandLineOptions;
} // namespace quorix_server_app_impl

// The server process: its constructor does the whole start-up from the
// command line, its destructor the orderly shutdown. Every event it
// delivers runs inside a storage dispatch scope, so that a StorageException
// undoes only that delivery's writes.
class QuorixServerApp : public QCoreApplication
{
    Q_OBJECT
public:
    QuorixServerApp(int &argc, char **argv);
    ~QuorixServerApp() override;

    // False when a start-up step failed; the event loop is then not run and
    // the process ends with startupExitCode.
    bool isStarted() const { return m_isStarted; }
    int startupExitCode() const { return m_startupExitCode; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    bool start();
    bool prepareStorageDir(const quorix_server_app_impl::CommandLineOptions &options);
    bool lockStorage();
    void buildEngine();
    void buildServer(const quorix_server_app_impl::CommandLineOptions &options);
    void logLogOutput(const QString &askedLogDirPath);
    void warnWithoutActiveAdministrator();
    void onQuitRequested();

    bool m_isStarted = false;
    int m_startupExitCode = 0;
    QString m_storageDirPath;
    // Ended in the destructor in the reverse of this order, explicitly: the
    // object tree would end the engine first, since it is made first.
    std::unique_ptr<QLockFile> m_instanceLock;
    std::unique_ptr<QLockFile> m_databaseLock;
    std::unique_ptr<Engine> m_engine;
    // Owned by the engine's cache; null until buildEngine.
    StorageImpl *m_storage = nullptr;
    std::unique_ptr<QuorixServer> m_server;
    std::unique_ptr<HttpRequestProcessor> m_httpRequestProcessor;
    std::unique_ptr<QuorixServerIdleDetector> m_idleDetector;
};

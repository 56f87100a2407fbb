#include "QuorixServerApp.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTcpSocket>
#include <QThread>

#include "ApplicationLogger.h"
#include "CaCertificateLoader.h"
#include "DescriptorLimit.h"
#include "EngineImpl.h"
#include "HttpRequestProcessor.h"
#include "NetworkMessageProcessor.h"
#include "QuorixServer.h"
#include "QuorixServerIdleDetector.h"
#include "QuorixServerOptions.h"
#include "StorageCache.h"
#include "StorageEventDispatchScope.h"
#include "StorageException.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "User.h"
#include "UserEngine.h"
#include "UserList.h"
#include "UserStatus.h"
#include "impl/AdministratorCommand.h"
#include "impl/CommandLineOptions.h"
#include "impl/QuitSignalNotifier.h"
#include "impl/StorageCacheImpl.h"
#include "impl/StorageImpl.h"
#include "prime/EventLoopFreezeLogger.h"
#include "prime/Version.h"

using quorix_server_app_impl::AdministratorCommand;
using quorix_server_app_impl::CommandLineOptions;
using quorix_server_app_impl::QuitSignalNotifier;

namespace {

const Version kApplicationVersion(2, 5, 1, 25031806);
const QString kDatabaseFileName = QStringLiteral("quorix_server_database_v9.db");
// Held for the process's life, so that a second server cannot start on the
// same storage directory.
const QString kInstanceLockFileName = QStringLiteral("quorix_server.lock");
constexpr qint64 kMaxLogFileSize = 104857600;
constexpr int kMaxLogFilesCount = 50;

ApplicationLoggerSettings loggerSettings(const QString &logDirPath)
{
    return ApplicationLoggerSettings(true, !logDirPath.isEmpty(), LogLevel(LogLevel::Debug),
                                     kMaxLogFileSize, kMaxLogFilesCount, false, QString(),
                                     logDirPath);
}

QString holderText(const QLockFile &lockFile)
{
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (!lockFile.getLockInfo(&pid, &hostName, &appName))
        return QStringLiteral("another process");
    return QStringLiteral("process %1 on %2").arg(pid).arg(hostName);
}

// A lock left by a process that has ended is taken over; one held by a
// running process is not, however old.
std::unique_ptr<QLockFile> takeLock(const QString &path, const QString &whatIsLocked)
{
    auto lockFile = std::make_unique<QLockFile>(path);
    lockFile->setStaleLockTime(0);
    if (lockFile->tryLock(0))
        return lockFile;
    if (lockFile->error() == QLockFile::LockFailedError) {
        qCritical().noquote() << QStringLiteral("Cannot start: %1 is locked by %2 (lock file %3). "
                                                "Another server is using it.")
                                     .arg(whatIsLocked, holderText(*lockFile), path);
    } else {
        qCritical().noquote()
            << QStringLiteral("Cannot start: cannot create the lock file %1.").arg(path);
    }
    return nullptr;
}

} // namespace

QuorixServerApp::QuorixServerApp(int &argc, char **argv)
    : QCoreApplication(argc, argv)
{
    m_isStarted = start();
    if (!m_isStarted)
        m_startupExitCode = 1;
}

QuorixServerApp::~QuorixServerApp()
{
    // The core ends first, while the engine it writes its last session
    // snapshots through is alive; then the engine with the cache, which
    // saves its own snapshot, and the storage, which commits; the locks go
    // last, once the files are closed.
    m_idleDetector.reset();
    m_httpRequestProcessor.reset();
    m_server.reset();
    m_engine.reset();
    m_databaseLock.reset();
    m_instanceLock.reset();
}

bool QuorixServerApp::notify(QObject *receiver, QEvent *event)
{
    StorageEventDispatchScope scope;
    try {
        return QCoreApplication::notify(receiver, event);
    } catch (const StorageException &e) {
        scope.discardWrites();
        qCritical().noquote() << e.toString();
        return false;
    }
}

bool QuorixServerApp::start()
{
    QThread::currentThread()->setObjectName(QStringLiteral("MainThread"));

    auto *quitSignalNotifier = new QuitSignalNotifier(this);
    connect(quitSignalNotifier, &QuitSignalNotifier::quitRequested, this,
            &QuorixServerApp::onQuitRequested);

    setOrganizationName(QStringLiteral("Quorix"));
    setApplicationName(QStringLiteral("Quorix Server"));
    setApplicationVersion(kApplicationVersion.toString());
    // The logger finds its crash report directory by these names. Until the
    // command line says where else lines go, they reach the console.
    ApplicationLogger::instance()->configure(loggerSettings(QString()));

    CommandLineOptions options;
    QString errorText;
    if (!CommandLineOptions::parse(arguments(), &options, &errorText)) {
        qCritical().noquote() << QStringLiteral("Invalid command line: ") + errorText;
        return false;
    }

    ApplicationLogger::setConfigurationLinesEnabled(true);
    ApplicationLogger::instance()->configure(loggerSettings(options.logDirPath()));
    logLogOutput(options.logDirPath());
    qInfo() << "Starting Quorix Server..." << kApplicationVersion.toString();
    DescriptorLimit::raiseToHardLimit();

    if (!prepareStorageDir(options) || !lockStorage())
        return false;

    // Start-up counts as one dispatch: a StorageException half-way leaves
    // none of its writes behind (an administrator command writes all or
    // nothing).
    StorageEventDispatchScope scope;
    try {
        buildEngine();
        if (!AdministratorCommand::run(options, m_engine.get()))
            return false;
        warnWithoutActiveAdministrator();
        CaCertificateLoader::loadExtraCaCertificates();
        buildServer(options);
        // What start-up reported done (the administrator, the certificate
        // of the first start) is stored before the listener can end the
        // process.
        m_storage->commitPendingWrites();
        m_server->restart();
    } catch (const StorageException &e) {
        scope.discardWrites();
        qCritical().noquote() << e.toString();
        return false;
    }
    // Watched only from here on: the password typed at the terminal and the
    // first start's key generation are start-up, not a loop held up.
    new EventLoopFreezeLogger(this);
    return true;
}

void QuorixServerApp::logLogOutput(const QString &askedLogDirPath)
{
    if (askedLogDirPath.isEmpty()) {
        qInfo() << "Log lines go to the console only; --log-dir DIR writes them to files as well.";
        return;
    }
    const QString usedPath = ApplicationLogger::instance()->logsDir().absolutePath();
    if (QDir(askedLogDirPath).absolutePath() != usedPath) {
        qWarning().noquote() << QStringLiteral(
                                    "Cannot use the log directory %1; log files go to %2.")
                                    .arg(QDir(askedLogDirPath).absolutePath(), usedPath);
    }
}

void QuorixServerApp::warnWithoutActiveAdministrator()
{
    const UserList users = m_engine->userEngine()->selectAllUsers();
    for (const User &user : users) {
        if (user.isAdmin() && user.status() == UserStatus::Active)
            return;
    }
    qWarning() << "There is no active administrator. To create one, start the server once with "
                  "--create-admin --username NAME.";
}

bool QuorixServerApp::prepareStorageDir(const CommandLineOptions &options)
{
    // Once, here: the file store refuses relative paths, and a later change
    // of the working directory must not move the data.
    m_storageDirPath = QDir::cleanPath(QFileInfo(options.storageDirPath()).absoluteFilePath());
    qInfo().noquote() << QStringLiteral("Storage directory: ") + m_storageDirPath;
    if (!QDir().mkpath(m_storageDirPath)) {
        qCritical().noquote() << QStringLiteral("Cannot create the storage directory ")
                + m_storageDirPath;
        return false;
    }
    return true;
}

bool QuorixServerApp::lockStorage()
{
    const QDir storageDir(m_storageDirPath);
    m_instanceLock = takeLock(storageDir.filePath(kInstanceLockFileName),
                              QStringLiteral("the storage directory ") + m_storageDirPath);
    if (!m_instanceLock)
        return false;
    const QString databasePath = storageDir.filePath(kDatabaseFileName);
    m_databaseLock = takeLock(databasePath + QStringLiteral(".lock"),
                              QStringLiteral("the database ") + databasePath);
    return m_databaseLock != nullptr;
}

void QuorixServerApp::buildEngine()
{
    auto storage
        = std::make_unique<StorageImpl>(QDir(m_storageDirPath).filePath(kDatabaseFileName));
    // The cache takes the storage over as its child, the engine the cache.
    m_storage = storage.get();
    StorageCache *cache = storage_cache_impl::StorageCacheImpl::create(storage.release());
    m_engine = std::make_unique<engine_impl::EngineImpl>(cache, this);
}

void QuorixServerApp::buildServer(const CommandLineOptions &options)
{
    const QuorixServerOptions serverOptions(
        options.listenHostPort(), options.isCloudModeEnabled(),
        QDir(m_storageDirPath).filePath(QStringLiteral("attachments")),
        options.webApiSessionTimeoutInSec(), options.mobileSessionTimeoutInSec());
    m_server = std::make_unique<QuorixServer>(serverOptions, m_engine.get(), this);

    // The server's child: it ends with the core, while the engine lives.
    auto *networkMessageProcessor = new NetworkMessageProcessor(m_server.get(), m_server.get());
    connect(m_server.get(), &QuorixServer::networkMessage, networkMessageProcessor,
            &NetworkMessageProcessor::onNetworkMessage);

    m_httpRequestProcessor = std::make_unique<HttpRequestProcessor>(this);
    connect(m_server.get(), &QuorixServer::httpRequest, m_httpRequestProcessor.get(),
            &HttpRequestProcessor::takeOverSocket);

    if (options.isCloudModeEnabled() && options.idleTimeoutInSec() != 0) {
        m_idleDetector = std::make_unique<QuorixServerIdleDetector>(
            options.idleTimeoutInSec(), m_server->tcpConnectionPool(), this);
    }
}

void QuorixServerApp::onQuitRequested()
{
    qInfo() << "Quitting...";
    quit();
}

/*
 * Runs the server executable as a child process and reads or writes its storage directory
 * directly. The directory helpers open the database only for the length of one call, so a result
 * is committed by the time they return and a server started afterwards can read it. ServerProcess
 * wraps a QProcess: starting sets the channel mode and descriptor limit first, output() gathers
 * the child's text in m_output, and the wait methods poll that text and the process state.
 */
#include "ServerProcess.h"

#include <QDir>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <sys/resource.h>

#include "EngineImpl.h"
#include "EngineSeed.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyEngine.h"
#include "TlsTestSupport.h"
#include "UserEngine.h"
#include "WaitUntil.h"
#include "impl/StorageImpl.h"

namespace server_app_test {

namespace {

struct SmallCertificate
{
    QByteArray certificatePem;
    QByteArray privateKeyPem;
};

// RSA, since the saved self-signed certificate is read back as an RSA key;
// 2048 bits are quick to make.
SmallCertificate makeSmallCertificate()
{
    SmallCertificate result;
    const server_core_test::TestCertificate made = server_core_test::makeTestCertificate(
        server_core_test::TestKeyType::Rsa2048, QStringLiteral("/CN=server-app-test"));
    // In the forms the server itself saves.
    const QSslKey key(made.keyPem, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    const QList<QSslCertificate> certificates
        = QSslCertificate::fromData(made.certificatePem, QSsl::Pem);
    EXPECT_FALSE(key.isNull());
    EXPECT_FALSE(certificates.isEmpty());
    // The checks above do not leave the function, since a fatal ASSERT needs a void function. If
    // either form failed to parse, both members stay empty, and seedStorageDir stops on the empty
    // certificate.
    if (!key.isNull() && !certificates.isEmpty()) {
        result.certificatePem = certificates.first().toPem();
        result.privateKeyPem = key.toPem();
    }
    return result;
}

const SmallCertificate &smallCertificate()
{
    // Made on first use and then shared by the whole test process, so the RSA key is generated
    // only once.
    static const SmallCertificate certificate = makeSmallCertificate();
    return certificate;
}

// The engine over the directory's database, as long as it lives; its end
// commits what was written.
std::unique_ptr<engine_impl::EngineImpl> openEngine(const QString &storageDirPath)
{
    // release() passes the storage on as a raw pointer, so the local unique_ptr no longer deletes
    // it.
    auto storage = std::make_unique<StorageImpl>(databasePath(storageDirPath));
    return std::make_unique<engine_impl::EngineImpl>(storage.release(), nullptr);
}

} // namespace

QString databasePath(const QString &storageDirPath)
{
    return QDir(storageDirPath).filePath(QStringLiteral("quorix_server_database_v9.db"));
}

void seedStorageDir(const QString &storageDirPath)
{
    const SmallCertificate &certificate = smallCertificate();
    ASSERT_FALSE(certificate.certificatePem.isEmpty());
    auto engine = openEngine(storageDirPath);
    engine->serverPropertyEngine()->setSelfSignedSslCertificateOptions(
        SelfSignedSslCertificateOptions(certificate.certificatePem, certificate.privateKeyPem));
}

void seedOrganisation(const QString &storageDirPath)
{
    StorageImpl storage(databasePath(storageDirPath));
    engine_test::seed::write(&storage);
}

User readUser(const QString &storageDirPath, const QString &userName)
{
    auto engine = openEngine(storageDirPath);
    return engine->userEngine()->findUserByUserName(userName);
}

void setForcedToChangePassword(const QString &storageDirPath, const QString &userName)
{
    auto engine = openEngine(storageDirPath);
    const User user = engine->userEngine()->findUserByUserName(userName);
    ASSERT_FALSE(user.isNull());
    // Users are replaced whole: the properties are changed in a copy and every other field is
    // handed over as it was read, including the modification time.
    UserProperties properties = user.properties();
    properties.setIsUserForcedToChangeItsPassword(true);
    engine->userEngine()->updateUser(User(user.userId(), user.userName(), user.passwordHash(),
                                          user.status(), user.isAdmin(), properties,
                                          user.createdUtcMillis(), user.lastModifiedUtcMillis()));
}

ServerProcess::~ServerProcess()
{
    // Keeps a child from outliving its test; the wait after the kill lets QProcess reap it.
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished(30000);
    }
}

bool ServerProcess::start(const QStringList &arguments, const QByteArray &standardInput)
{
    if (!startWithOpenInput(arguments))
        return false;
    writeStandardInput(standardInput);
    return true;
}

bool ServerProcess::startWithOpenInput(const QStringList &arguments)
{
    // readAll() in output() reads only the standard output channel, so standard error has to be
    // merged into it.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Zero leaves the child with the limits it inherits. The modifier runs in the child between
    // fork and exec, so the test process keeps its own limits.
    if (m_descriptorLimit > 0) {
        const rlim_t limit = rlim_t(m_descriptorLimit);
        m_process.setChildProcessModifier([limit] {
            const rlimit both {limit, limit};
            ::setrlimit(RLIMIT_NOFILE, &both);
        });
    }
    m_process.start(QStringLiteral(QUORIX_SERVER_EXECUTABLE), arguments);
    return m_process.waitForStarted(30000);
}

void ServerProcess::writeStandardInput(const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        m_process.write(bytes);
    // The child sees end of input once the pending bytes are written; nothing can be written after
    // this.
    m_process.closeWriteChannel();
}

// QProcess offers no SIGINT, so the signal goes to the process id. Needs a running child: the id
// is 0 otherwise, and kill() with 0 signals the caller's own process group.
void ServerProcess::interrupt()
{
    ::kill(pid_t(m_process.processId()), SIGINT);
}

QString ServerProcess::output()
{
    // readAll() hands out each byte once, so the text is accumulated and callers can search all of
    // it repeatedly.
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}

bool ServerProcess::waitForOutput(const QString &text, int timeoutMillis)
{
    // The child's exit also ends the wait, so a crash at startup does not cost the whole timeout.
    // The second search then tells a match from an exit or a timeout. Text printed before the call
    // counts too.
    return waitUntil([&] { return output().contains(text) || !isRunning(); }, timeoutMillis)
        && output().contains(text);
}

bool ServerProcess::waitUntilListening(int timeoutMillis)
{
    // The text stays in m_output after the child is gone, hence the extra check that it still
    // runs.
    return waitForOutput(QStringLiteral("Successfully bound to"), timeoutMillis) && isRunning();
}

bool ServerProcess::waitForExit(int timeoutMillis)
{
    const bool ended = waitUntil([&] { return !isRunning(); }, timeoutMillis);
    // Collects what the child wrote last, after the final poll.
    output();
    return ended;
}

} // namespace server_app_test

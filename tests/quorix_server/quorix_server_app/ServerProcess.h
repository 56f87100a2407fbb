#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "LoopbackPort.h"
#include "User.h"

namespace server_app_test {

using ::freeLoopbackPort;

// The database file the server keeps in a storage directory.
QString databasePath(const QString &storageDirPath);

// Creates the database of a storage directory with a small saved listener
// certificate, so that the server need not make its 4096-bit one.
void seedStorageDir(const QString &storageDirPath);

// Writes the small seeded organisation (EngineSeed.h) into the database of
// a storage directory: its users log in with their stored hashes.
void seedOrganisation(const QString &storageDirPath);

// The user of that name as the server would read it; null when absent.
User readUser(const QString &storageDirPath, const QString &userName);
void setForcedToChangePassword(const QString &storageDirPath, const QString &userName);

// The real server executable as a child process, its console output merged.
class ServerProcess
{
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // The child starts with this soft and hard limit of open descriptors.
    void setDescriptorLimit(int limit) { m_descriptorLimit = limit; }
    // Without standardInput the child's standard input is closed at once.
    bool start(const QStringList &arguments, const QByteArray &standardInput = QByteArray());
    // The child's standard input stays open until writeStandardInput.
    bool startWithOpenInput(const QStringList &arguments);
    // Writes and closes the child's standard input.
    void writeStandardInput(const QByteArray &bytes);
    // Serves the event loop until the output holds the text.
    bool waitForOutput(const QString &text, int timeoutMillis = 120000);
    // Waits for "Successfully bound to"; false if the child ended first.
    bool waitUntilListening(int timeoutMillis = 120000);
    bool waitForExit(int timeoutMillis = 120000);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // SIGTERM.
    void terminate() { m_process.terminate(); }
    // SIGINT, as Ctrl-C on a terminal sends it.
    void interrupt();
    // SIGKILL: nothing of the process runs any more.
    void kill() { m_process.kill(); }

    QString output();
    int exitCode() const { return m_process.exitCode(); }
    qint64 processId() const { return m_process.processId(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }

private:
    QProcess m_process;
    QString m_output;
    int m_descriptorLimit = 0;
};

} // namespace server_app_test

#pragma once

#include <QProcess>
#include <QString>

#include <functional>

#include <sys/types.h>

namespace server_bench_support {

// The server executable as a child process on a storage directory,
// listening on 127.0.0.1 at the port; what it writes goes to server.log in
// that directory. Ends with a terminate and, when that takes too long, a
// kill.
class ChildServer
{
public:
    ChildServer(const QString &program, const QString &storageDir, quint16 port, int finishMillis);
    ~ChildServer();
    ChildServer(const ChildServer &) = delete;
    ChildServer &operator=(const ChildServer &) = delete;

    // False when the process did not start within ten seconds.
    bool isStarted() const { return m_isStarted; }
    pid_t pid() const { return pid_t(m_process.processId()); }
    // Ends the process before what it works on is removed; the destructor
    // ends it otherwise.
    void stop();

private:
    QProcess m_process;
    int m_finishMillis;
    bool m_isStarted = false;
};

// A port nothing listens on at 127.0.0.1 when asked.
quint16 freePort();

// Raises the descriptor limit to its hard limit, which a child inherits;
// the limit then in force.
int raiseDescriptorLimit();

// A field of /proc/<pid>/status in KiB (VmRSS, VmHWM), -1 when unreadable.
qint64 readStatusKib(pid_t pid, const char *field);

int openDescriptors(pid_t pid);

// The resident set of the process in KiB once it stops growing: once
// isSettled accepts its count of open descriptors, two readings a second
// apart within 0.5 %; or whatever it is after a minute.
qint64 settledRssKib(pid_t pid, const std::function<bool(int descriptors)> &isSettled);

} // namespace server_bench_support

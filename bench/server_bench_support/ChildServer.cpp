/*
 * Runs the server program as a child process and reads its memory and descriptor use from /proc,
 * which ties the measuring functions to Linux. raiseDescriptorLimit() has to run before a
 * ChildServer is made, since a child takes over the limits in force when it starts.
 * settledRssKib() combines the two /proc readers to wait for steady memory.
 */
#include "ChildServer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>

#include <chrono>
#include <thread>

#include <sys/resource.h>

#include "BenchSupport.h"

namespace server_bench_support {

ChildServer::ChildServer(const QString &program, const QString &storageDir, quint16 port,
                         int finishMillis)
    : m_finishMillis(finishMillis)
{
    m_process.setStandardOutputFile(storageDir + QStringLiteral("/server.log"));
    m_process.setStandardErrorFile(storageDir + QStringLiteral("/server.log"), QIODevice::Append);
    m_process.start(program,
                    {QStringLiteral("--storage-dir"), storageDir, QStringLiteral("--listen"),
                     QStringLiteral("127.0.0.1:%1").arg(port)});
    m_isStarted = m_process.waitForStarted(10000);
}

ChildServer::~ChildServer()
{
    stop();
}

void ChildServer::stop()
{
    // A second call finds the process no longer running and returns, so the destructor may follow
    // an explicit stop().
    if (!m_isStarted || m_process.state() == QProcess::NotRunning) {
        return;
    }
    m_process.terminate();
    if (!m_process.waitForFinished(m_finishMillis)) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

quint16 freePort()
{
    QTcpServer probe;
    // Port 0 lets the system pick one; the probe closes on return, which frees the port for the
    // server to bind.
    probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return probe.serverPort();
}

int raiseDescriptorLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // Read again because setrlimit() may have been refused. The result is capped at 2^30, since an
    // unlimited value does not fit an int.
    getrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur > rlim_t(1 << 30) ? (1 << 30) : int(limit.rlim_cur);
}

qint64 readStatusKib(pid_t pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // The colon makes the whole field name match: "VmRSS: 1234 kB" gives 1234.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

int openDescriptors(pid_t pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot).size());
}

qint64 settledRssKib(pid_t pid, const std::function<bool(int descriptors)> &isSettled)
{
    const auto start = bench_support::Clock::now();
    while (!isSettled(openDescriptors(pid)) && bench_support::millisSince(start) < 60000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    qint64 previous = readStatusKib(pid, "VmRSS");
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const qint64 current = readStatusKib(pid, "VmRSS");
        // From 100000 KiB, a change of up to 500 KiB counts as settled, as 500 * 200 = 100000. The
        // minute runs from the start of the function, so the wait for descriptors uses up part of
        // it.
        if (qAbs(current - previous) * 200 <= previous
            || bench_support::millisSince(start) > 60000) {
            return current;
        }
        previous = current;
    }
}

} // namespace server_bench_support

#include "QuorixServerIdleDetector.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <limits>

#include "TcpConnection.h"
#include "TcpConnectionPool.h"

namespace {

// A timer takes an int of milliseconds: a longer time-out waits as long as
// it can instead of wrapping into a short or negative one.
int idleIntervalMillis(qint32 idleTimeoutInSec)
{
    const qint64 millis = qint64(idleTimeoutInSec) * 1000;
    return int(std::clamp<qint64>(millis, 0, std::numeric_limits<int>::max()));
}

} // namespace

QuorixServerIdleDetector::QuorixServerIdleDetector(qint32 idleTimeoutInSec,
                                                   TcpConnectionPool *tcpConnectionPool,
                                                   QObject *parent)
    : QObject(parent)
    , m_tcpConnectionPool(tcpConnectionPool)
    , m_idleTimer(new QTimer(this))
{
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(idleIntervalMillis(idleTimeoutInSec));
    connect(m_idleTimer, &QTimer::timeout, this, &QuorixServerIdleDetector::onIdleTimeout);
    connect(tcpConnectionPool, &TcpConnectionPool::connectionCreated, this,
            &QuorixServerIdleDetector::checkConnections);
    connect(tcpConnectionPool, &TcpConnectionPool::connectionDestroyed, this,
            &QuorixServerIdleDetector::checkConnections);
    checkConnections();
}

void QuorixServerIdleDetector::checkConnections()
{
    if (m_tcpConnectionPool->numberOfConnections() > 0) {
        if (m_idleTimer->isActive()) {
            m_idleTimer->stop();
            qDebug() << "Idle timeout canceled by incoming connection.";
        }
        return;
    }
    if (!m_idleTimer->isActive()) {
        m_idleTimer->start();
        qDebug() << "Idle timeout is set to" << m_idleTimer->interval() / 1000 << "seconds.";
    }
}

void QuorixServerIdleDetector::onIdleTimeout()
{
    qInfo() << "Quit by idle timeout";
    QCoreApplication::quit();
}

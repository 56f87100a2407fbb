#pragma once

#include <QObject>

class QTimer;
class TcpConnectionPool;

// In hosting mode, ends the process once the server has gone the given time
// without any client connection in the pool.
class QuorixServerIdleDetector : public QObject
{
    Q_OBJECT
public:
    QuorixServerIdleDetector(qint32 idleTimeoutInSec, TcpConnectionPool *tcpConnectionPool,
                             QObject *parent);

public slots:
    void checkConnections();
    void onIdleTimeout();

private:
    TcpConnectionPool *const m_tcpConnectionPool;
    QTimer *const m_idleTimer;
};

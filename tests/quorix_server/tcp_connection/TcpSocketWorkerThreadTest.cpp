#include <QAbstractEventDispatcher>

#include <gtest/gtest.h>

#include "EpollEventDispatcher.h"
#include "impl/TcpSocketWorkerThread.h"

using tcp_connection_impl::TcpSocketWorkerThread;

// The socket threads wait on epoll, so that a wake-up does not cost every
// socket of the thread; the main thread keeps Qt's own dispatcher.
TEST(TcpSocketWorkerThreadTest, SocketThreadsRunTheEpollDispatcher)
{
    for (TcpSocketWorkerThread *thread : TcpSocketWorkerThread::threads()) {
        EXPECT_NE(qobject_cast<EpollEventDispatcher *>(QAbstractEventDispatcher::instance(thread)),
                  nullptr);
    }
    EXPECT_EQ(qobject_cast<EpollEventDispatcher *>(QAbstractEventDispatcher::instance()), nullptr);
}

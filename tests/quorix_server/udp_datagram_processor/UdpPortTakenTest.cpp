/*
 * Starts the server as a process of its own on a port whose UDP side the test already holds, waits
 * for it to end, and checks for a normal exit with code 1 and an output line naming the port.
 */
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include "../quorix_server_app/ServerProcess.h"

using namespace server_app_test;

namespace {

// The relay shares the client port number; when another program holds that
// UDP port the server must not run without audio.
TEST(UdpPortTakenTest, TheServerExitsWithOneWhenItsUdpPortIsTaken)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    seedStorageDir(directory.path());
    const quint16 port = freeLoopbackPort();
    ASSERT_NE(port, 0);
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress));

    ServerProcess server;
    ASSERT_TRUE(server.start({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port),
                              QStringLiteral("--storage-dir"), directory.path()}));
    ASSERT_TRUE(server.waitForExit()) << server.output().toStdString();
    const QString output = server.output();
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Failed to bind UDP socket to port: %1").arg(port)))
        << output.toStdString();
}

} // namespace

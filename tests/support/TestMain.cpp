#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test executable shares this main: a QCoreApplication exists for the
// whole run, so timers, sockets and queued signals work inside tests.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

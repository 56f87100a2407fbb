#include <QCoreApplication>
#include <gtest/gtest.h>

#include "prime/QtEventDispatcher.h"

// Every test executable shares this main: a QCoreApplication exists for the
// whole run, so timers, sockets and queued signals work inside tests, on
// the event dispatcher the server runs.
int main(int argc, char **argv)
{
    QtEventDispatcher::useQtOwn();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

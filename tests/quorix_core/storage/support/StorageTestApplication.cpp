/*
 * Runs tests inside a Qt application that gives each event delivery its own storage scope and
 * discards that scope's writes when a StorageException escapes.
 */
#include "StorageTestApplication.h"

#include "StorageEventDispatchScope.h"
#include "StorageException.h"

#include <QDebug>
#include <gtest/gtest.h>

StorageTestApplication::StorageTestApplication(int &argc, char **argv)
    : QCoreApplication(argc, argv)
{ }

bool StorageTestApplication::notify(QObject *receiver, QEvent *event)
{
    // Declared outside the try block so that the handler can still reach it.
    StorageEventDispatchScope scope;
    try {
        return QCoreApplication::notify(receiver, event);
    } catch (const StorageException &e) {
        scope.discardWrites();
        ++m_caughtStorageExceptions;
        qCritical().noquote() << e.toString();
        return false;
    }
}

int runTestsUnderStorageDispatch(int argc, char **argv)
{
    StorageTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

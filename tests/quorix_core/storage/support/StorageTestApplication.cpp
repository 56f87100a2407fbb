#include "StorageTestApplication.h"

#include "StorageEventDispatchScope.h"
#include "StorageException.h"

#include <QDebug>

StorageTestApplication::StorageTestApplication(int &argc, char **argv)
    : QCoreApplication(argc, argv)
{ }

bool StorageTestApplication::notify(QObject *receiver, QEvent *event)
{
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

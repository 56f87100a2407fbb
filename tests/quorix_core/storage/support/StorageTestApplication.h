#pragma once

#include <QCoreApplication>

// The event dispatch the server's application object has: a StorageException
// that leaves the delivery of an event is logged as critical, the event
// counts as not handled, and the writes of that dispatch are undone.
class StorageTestApplication : public QCoreApplication
{
    Q_OBJECT
public:
    StorageTestApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    int caughtStorageExceptions() const { return m_caughtStorageExceptions; }

private:
    int m_caughtStorageExceptions = 0;
};

// The main of a test executable whose tests run under that dispatch.
int runTestsUnderStorageDispatch(int argc, char **argv);

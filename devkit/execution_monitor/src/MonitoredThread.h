#pragma once

#include <QThread>

// A thread whose event loop runs under the execution monitor; work reaches it
// as objects moved to the thread.
class MonitoredThread : public QThread
{
    Q_OBJECT
public:
    explicit MonitoredThread(QObject *parent = nullptr);

protected:
    void run() override;
};

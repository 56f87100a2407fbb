/*
 * Runs the thread's event loop inside ExecutionMonitor::execute(), so an escaping exception ends
 * only this thread.
 */
#include "MonitoredThread.h"

#include "ExecutionMonitor.h"

MonitoredThread::MonitoredThread(QObject *parent)
    : QThread(parent)
{
    setObjectName(QStringLiteral("MonitoredThread"));
}

void MonitoredThread::run()
{
    ExecutionMonitor::execute([this] { QThread::run(); });
}

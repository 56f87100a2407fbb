#include "file_hash_calculator/impl/TaskManager.h"

#include <QCoreApplication>

#include "MonitoredThread.h"
#include "file_hash_calculator/impl/FileHashCalculatorTask.h"
#include "file_hash_calculator/impl/TaskCarousel.h"

namespace qtaux_core_file_hash_calculator_impl {

namespace {

// The worker stops with the application object, while the per-thread state
// of the execution monitor still exists; at static destruction it may not.
void stopWorkerThreadOnApplicationExit()
{
    TaskManager::instance()->stopWorkerThread();
}

} // namespace

TaskManager *TaskManager::instance()
{
    static TaskManager manager;
    return &manager;
}

TaskManager::TaskManager()
    : m_workerThread(new MonitoredThread())
    , m_carousel(nullptr)
{
    m_workerThread->setObjectName(
        QStringLiteral("qtaux_core_file_hash_calculator_impl::TaskManager::m_workerThread"));
    m_carousel = new TaskCarousel(m_workerThread);
    m_carousel->moveToThread(m_workerThread);
    m_workerThread->start(QThread::InheritPriority);
    qAddPostRoutine(stopWorkerThreadOnApplicationExit);
}

TaskManager::~TaskManager()
{
    stopWorkerThread();
    delete m_carousel;
    delete m_workerThread;
}

void TaskManager::stopWorkerThread()
{
    m_workerThread->quit();
    m_workerThread->wait();
}

void TaskManager::add(FileHashCalculatorTask *task)
{
    task->moveToThread(m_workerThread);
    m_carousel->add(task);
}

} // namespace qtaux_core_file_hash_calculator_impl

#include "file_hash_calculator/impl/TaskCarousel.h"

#include <QMetaObject>

#include "file_hash_calculator/impl/FileHashCalculatorTask.h"

namespace qtaux_core_file_hash_calculator_impl {

TaskCarousel::TaskCarousel(QThread *workerThread)
    : m_workerThread(workerThread)
{ }

TaskCarousel::~TaskCarousel()
{
    m_tasks.clear();
}

void TaskCarousel::add(FileHashCalculatorTask *task)
{
    m_tasks.add(task);
    postService();
}

// Every add starts a service chain and every call that found a task keeps
// its chain going; all chains draw from the one list, so the tasks are still
// served in turn.
void TaskCarousel::onService()
{
    FileHashCalculatorTask *task = m_tasks.next();
    if (!task)
        return;
    task->onService();
    if (task->isFinished()) {
        m_tasks.remove(task);
        task->deleteLater();
    }
    postService();
}

void TaskCarousel::postService()
{
    QMetaObject::invokeMethod(this, &TaskCarousel::onService, Qt::QueuedConnection);
}

} // namespace qtaux_core_file_hash_calculator_impl

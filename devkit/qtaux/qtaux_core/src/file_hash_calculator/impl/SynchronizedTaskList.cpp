#include "file_hash_calculator/impl/SynchronizedTaskList.h"

#include <QDebug>

#include "file_hash_calculator/impl/FileHashCalculatorTask.h"

namespace qtaux_core_file_hash_calculator_impl {

SynchronizedTaskList::SynchronizedTaskList()
    : m_nextIndex(0)
{ }

void SynchronizedTaskList::add(FileHashCalculatorTask *task)
{
    QMutexLocker locker(&m_mutex);
    if (m_tasks.contains(task)) {
        qCritical() << "Already contains this task";
        return;
    }
    m_tasks.append(task);
}

FileHashCalculatorTask *SynchronizedTaskList::next()
{
    QMutexLocker locker(&m_mutex);
    const int index = m_nextIndex;
    FileHashCalculatorTask *task = nullptr;
    if (index >= 0 && index < m_tasks.size())
        task = m_tasks.at(index);
    m_nextIndex = index + 1 >= m_tasks.size() ? 0 : index + 1;
    return task;
}

void SynchronizedTaskList::remove(FileHashCalculatorTask *task)
{
    QMutexLocker locker(&m_mutex);
    m_tasks.removeAll(task);
}

void SynchronizedTaskList::clear()
{
    QMutexLocker locker(&m_mutex);
    // The worker thread has ended, so a deferred deletion would never run.
    qDeleteAll(m_tasks);
    m_tasks.clear();
    m_nextIndex = 0;
}

} // namespace qtaux_core_file_hash_calculator_impl

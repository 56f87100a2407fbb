#pragma once

#include <QList>
#include <QMutex>

namespace qtaux_core_file_hash_calculator_impl {

class FileHashCalculatorTask;

// The running tasks, shared by the owner threads that add them and the
// worker thread that serves them in rotation.
class SynchronizedTaskList
{
public:
    SynchronizedTaskList();

    void add(FileHashCalculatorTask *task);
    // The task whose turn it is, or none; moves the turn on.
    FileHashCalculatorTask *next();
    void remove(FileHashCalculatorTask *task);
    // Deletes every task; only once the worker thread has stopped.
    void clear();

private:
    QMutex m_mutex;
    QList<FileHashCalculatorTask *> m_tasks;
    int m_nextIndex;
};

} // namespace qtaux_core_file_hash_calculator_impl

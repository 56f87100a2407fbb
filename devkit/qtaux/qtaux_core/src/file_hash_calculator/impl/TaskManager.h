#pragma once

#include <QObject>

class QThread;

namespace qtaux_core_file_hash_calculator_impl {

class FileHashCalculatorTask;
class TaskCarousel;

// Owns the one worker thread of all file hash calculations of the process.
class TaskManager : public QObject
{
    Q_OBJECT
public:
    static TaskManager *instance();
    ~TaskManager() override;

    // Moves the task, which must not have a parent, to the worker thread.
    void add(FileHashCalculatorTask *task);
    // Ends the worker thread's event loop and waits for it.
    void stopWorkerThread();

private:
    TaskManager();

    QThread *m_workerThread;
    TaskCarousel *m_carousel;
};

} // namespace qtaux_core_file_hash_calculator_impl

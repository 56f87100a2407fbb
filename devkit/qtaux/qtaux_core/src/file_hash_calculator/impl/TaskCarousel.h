#pragma once

#include <QObject>

#include "file_hash_calculator/impl/SynchronizedTaskList.h"

class QThread;

namespace qtaux_core_file_hash_calculator_impl {

class FileHashCalculatorTask;

// Serves the tasks one step at a time, in rotation, on the worker thread.
class TaskCarousel : public QObject
{
    Q_OBJECT
public:
    explicit TaskCarousel(QThread *workerThread);
    ~TaskCarousel() override;

    void add(FileHashCalculatorTask *task);

public slots:
    void onService();

private:
    void postService();

    QThread *m_workerThread;
    SynchronizedTaskList m_tasks;
};

} // namespace qtaux_core_file_hash_calculator_impl

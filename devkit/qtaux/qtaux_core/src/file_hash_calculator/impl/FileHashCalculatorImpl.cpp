/*
 * Runs one hash task at a time for its owner and keeps the outcome of the last run. start() makes
 * a task and hands it to the task manager; the task's signals come back queued, so the slots run
 * on this object's own thread and the stored error and result need no lock. A stop request goes
 * the other way, through a shared atomic flag.
 */
#include "file_hash_calculator/impl/FileHashCalculatorImpl.h"

#include <QDebug>

#include "file_hash_calculator/impl/FileHashCalculatorTask.h"
#include "file_hash_calculator/impl/TaskManager.h"

namespace qtaux_core_file_hash_calculator_impl {

FileHashCalculatorImpl::FileHashCalculatorImpl(QCryptographicHash::Algorithm algorithm,
                                               const QString &filePath, qlonglong startPos,
                                               qlonglong endPos, QObject *parent)
    : QObject(parent)
    , m_algorithm(algorithm)
    , m_filePath(filePath)
    , m_startPos(startPos)
    , m_endPos(endPos)
    , m_task(nullptr)
{ }

FileHashCalculatorImpl::~FileHashCalculatorImpl()
{
    if (m_task && m_interruptionRequested)
        m_interruptionRequested->store(true);
}

void FileHashCalculatorImpl::start()
{
    if (m_task) {
        qCritical() << "Already started;";
        return;
    }
    m_error = FileHashCalculatorError(FileHashCalculatorError::NoError);
    m_result.clear();

    // A new flag for each run, so that a stop request meant for one task cannot reach another.
    m_interruptionRequested = std::make_shared<std::atomic_bool>(false);
    m_task = new FileHashCalculatorTask(static_cast<QCryptographicHash::Algorithm>(m_algorithm),
                                        m_filePath, m_startPos, m_endPos, m_interruptionRequested);
    // Connected before add(), so that no signal is lost if the worker thread serves the task at
    // once.
    connect(m_task, &FileHashCalculatorTask::progress, this, &FileHashCalculatorImpl::onProgress,
            Qt::QueuedConnection);
    connect(m_task, &FileHashCalculatorTask::finished, this, &FileHashCalculatorImpl::onFinished,
            Qt::QueuedConnection);
    TaskManager::instance()->add(m_task);
}

void FileHashCalculatorImpl::onProgress(qlonglong bytesProcessed, qlonglong bytesTotal)
{
    emit progress(bytesProcessed, bytesTotal);
}

void FileHashCalculatorImpl::onFinished(int fileHashCalculatorError, const QByteArray &result)
{
    // Cleared before finished() is emitted, so that a connected slot can call start() again.
    m_task = nullptr;
    m_interruptionRequested.reset();
    m_error = FileHashCalculatorError::fromInt(fileHashCalculatorError);
    m_result = result;
    emit finished();
}

} // namespace qtaux_core_file_hash_calculator_impl

#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>

#include <atomic>
#include <memory>

#include "file_hash_calculator/FileHashCalculatorError.h"

namespace qtaux_core_file_hash_calculator_impl {

class FileHashCalculatorTask;

class FileHashCalculatorImpl : public QObject
{
    Q_OBJECT
public:
    FileHashCalculatorImpl(QCryptographicHash::Algorithm algorithm, const QString &filePath,
                           qlonglong startPos, qlonglong endPos, QObject *parent = nullptr);
    ~FileHashCalculatorImpl() override;

    void start();
    FileHashCalculatorError error() const { return m_error; }
    QByteArray result() const { return m_result; }

signals:
    void progress(qlonglong bytesProcessed, qlonglong bytesTotal);
    void finished();

public slots:
    void onProgress(qlonglong bytesProcessed, qlonglong bytesTotal);
    void onFinished(int fileHashCalculatorError, const QByteArray &result);

private:
    int m_algorithm;
    QString m_filePath;
    qlonglong m_startPos;
    qlonglong m_endPos;
    // Only a marker of the running task: it lives on the worker thread and
    // may be deleted there at any time, so it is never dereferenced here.
    FileHashCalculatorTask *m_task;
    // Shared with the task, so that asking it to stop is safe even while
    // the worker thread is finishing and deleting it.
    std::shared_ptr<std::atomic_bool> m_interruptionRequested;
    FileHashCalculatorError m_error;
    QByteArray m_result;
};

} // namespace qtaux_core_file_hash_calculator_impl

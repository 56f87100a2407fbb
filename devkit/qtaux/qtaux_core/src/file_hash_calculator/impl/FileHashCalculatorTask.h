#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>

#include <atomic>
#include <memory>

namespace qtaux_core_file_hash_calculator_impl {

// One calculation, served one chunk per onService call on the worker thread.
class FileHashCalculatorTask : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kChunkSize = 1024 * 1024;

    FileHashCalculatorTask(QCryptographicHash::Algorithm algorithm, const QString &filePath,
                           qlonglong startPos, qlonglong endPos,
                           std::shared_ptr<std::atomic_bool> interruptionRequested);
    ~FileHashCalculatorTask() override;

    void onService();
    bool isFinished() const { return m_finished; }
    void requestInterruption() { m_interruptionRequested->store(true); }

signals:
    void finished(int fileError, const QByteArray &result);
    void progress(qlonglong bytesProcessed, qlonglong bytesTotal);

private:
    bool openFirstStep();
    void readNextChunk();
    void finish(int error);

    QString m_filePath;
    qlonglong m_startPos;
    qlonglong m_endPos;
    qlonglong m_fileSize;
    qlonglong m_lastModified;
    qlonglong m_currentPos;
    std::shared_ptr<std::atomic_bool> m_interruptionRequested;
    bool m_finished;
    int m_error;
    qint64 m_nextProgressTime;
    QCryptographicHash m_hash;
    QByteArray m_buffer;
};

} // namespace qtaux_core_file_hash_calculator_impl

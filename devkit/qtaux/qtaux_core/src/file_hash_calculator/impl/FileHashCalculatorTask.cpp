/*
 * Hashes a byte range of a file in small steps: an onService() call reads at most one chunk and
 * returns, so one thread can serve several tasks in turn. The first call also records the file's
 * size and modification time, and a chunk is read only after both have been checked again.
 * m_currentPos and m_hash carry the work from one call to the next. Success and failure alike end
 * in finish(), after which onService() does nothing.
 */
#include "file_hash_calculator/impl/FileHashCalculatorTask.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "file_hash_calculator/FileHashCalculatorError.h"

namespace qtaux_core_file_hash_calculator_impl {

namespace {

constexpr qint64 kProgressIntervalMillis = 500;

qint64 nowMillis()
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 lastModifiedMillis(const QFileInfo &info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

} // namespace

// -1 in m_fileSize marks a file not yet looked at. A null flag is replaced by one that stays
// false, so onService() can load it without a check. The first progress interval counts from here,
// so time spent waiting for service is part of it.
FileHashCalculatorTask::FileHashCalculatorTask(
    QCryptographicHash::Algorithm algorithm, const QString &filePath, qlonglong startPos,
    qlonglong endPos, std::shared_ptr<std::atomic_bool> interruptionRequested)
    : m_filePath(filePath)
    , m_startPos(startPos)
    , m_endPos(endPos)
    , m_fileSize(-1)
    , m_lastModified(-1)
    , m_currentPos(-1)
    , m_interruptionRequested(interruptionRequested ? std::move(interruptionRequested)
                                                    : std::make_shared<std::atomic_bool>(false))
    , m_finished(false)
    , m_error(FileHashCalculatorError::UnspecifiedError)
    , m_nextProgressTime(nowMillis() + kProgressIntervalMillis)
    , m_hash(algorithm)
{ }

FileHashCalculatorTask::~FileHashCalculatorTask()
{
    qDebug() << "Deleted";
}

void FileHashCalculatorTask::onService()
{
    if (m_finished)
        return;
    // Checked once per call, so a stop request takes effect before the next chunk and not in the
    // middle of one.
    if (m_interruptionRequested->load()) {
        finish(FileHashCalculatorError::InterruptedError);
        return;
    }
    if (m_fileSize == -1 && !openFirstStep())
        return;
    readNextChunk();
}

// Fixes size, end and modification time from the first look at the file.
// False when the task has finished.
bool FileHashCalculatorTask::openFirstStep()
{
    const QFileInfo info(m_filePath);
    if (!info.isFile()) {
        finish(FileHashCalculatorError::NoSuchFileError);
        return false;
    }
    m_fileSize = info.size();
    if (m_endPos == -1)
        m_endPos = m_fileSize;
    m_lastModified = lastModifiedMillis(info);

    // A start equal to the size is allowed and gives an empty range: an empty file with start 0
    // and end -1 ends with NoError and the digest of no data.
    if (m_startPos < 0 || m_startPos > m_fileSize) {
        qCritical() << "Invalid m_startPos=" << m_startPos << "; m_fileSize=" << m_fileSize;
        finish(FileHashCalculatorError::RangeIsOutOfBoundsError);
        return false;
    }
    m_currentPos = m_startPos;
    if (!(m_startPos <= m_endPos && m_endPos <= m_fileSize)) {
        qCritical() << "Invalid m_endPos=" << m_endPos << "; m_startPos=" << m_startPos
                    << ", m_fileSize=" << m_fileSize;
        finish(FileHashCalculatorError::RangeIsOutOfBoundsError);
        return false;
    }
    return true;
}

void FileHashCalculatorTask::readNextChunk()
{
    const QFileInfo info(m_filePath);
    if (!info.isFile()) {
        finish(FileHashCalculatorError::FileDeletedDuringProcessingError);
        return;
    }
    if (info.size() != m_fileSize || lastModifiedMillis(info) != m_lastModified) {
        finish(FileHashCalculatorError::FileModifiedDuringProcessingError);
        return;
    }
    if (m_currentPos < 0 || m_currentPos > m_fileSize) {
        qCritical() << "Invalid m_currentPos=" << m_currentPos << "; m_fileSize=" << m_fileSize;
        finish(FileHashCalculatorError::RangeIsOutOfBoundsError);
        return;
    }

    // Reopened for every chunk, so that no file stays open while other
    // tasks are served.
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_currentPos) || file.pos() != m_currentPos) {
        finish(FileHashCalculatorError::FileReadError);
        return;
    }
    // The last chunk is cut at the end of the range; an empty range gives 0 and skips the read.
    const qint64 wanted = qMin(m_endPos - m_currentPos, kChunkSize);
    if (wanted > 0) {
        if (m_buffer.size() < wanted)
            m_buffer.resize(wanted);
        const qint64 read = file.read(m_buffer.data(), wanted);
        // A failed read, or no bytes before the range's end, would never
        // advance: end the task instead of serving it forever.
        if (read <= 0) {
            finish(FileHashCalculatorError::FileReadError);
            return;
        }
        // read() may return fewer bytes than wanted. The position moves by what was really read,
        // so the next call goes on from there.
        m_currentPos += read;
        // Only the bytes just read are hashed: the buffer does not shrink between chunks, so its
        // tail may hold older data.
        m_hash.addData(QByteArrayView(m_buffer.constData(), read));
    }
    file.close();

    if (m_endPos < m_currentPos) {
        qCritical() << "m_endPos < m_currentPos";
        finish(FileHashCalculatorError::RangeIsOutOfBoundsError);
        return;
    }
    if (m_currentPos == m_endPos) {
        emit progress(m_currentPos, m_fileSize);
        finish(FileHashCalculatorError::NoError);
        qDebug() << m_hash.result().toHex();
        return;
    }
    const qint64 now = nowMillis();
    if (m_nextProgressTime < now) {
        m_nextProgressTime = now + kProgressIntervalMillis;
        emit progress(m_currentPos - m_startPos, m_endPos - m_startPos);
    }
}

// Stores the error and the finished mark before emitting. The digest goes out only on success; a
// failure sends an empty array.
void FileHashCalculatorTask::finish(int error)
{
    m_error = error;
    m_finished = true;
    const QByteArray result
        = error == FileHashCalculatorError::NoError ? m_hash.result() : QByteArray();
    // The chunk buffer is not needed any more; the task may wait a while
    // for its deletion.
    m_buffer = QByteArray();
    emit finished(error, result);
}

} // namespace qtaux_core_file_hash_calculator_impl

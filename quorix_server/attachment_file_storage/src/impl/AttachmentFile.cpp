/*
 * Writes and reads one attachment's file through a descriptor that stays open between calls. Each
 * append or read restarts a single-shot timer; when it runs out, or an upload reaches its full
 * size, the object asks through a signal to be dropped. The last chunk also sets the attachment's
 * state and starts the checksum verification.
 */
#include "impl/AttachmentFile.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "impl/AttachmentFileStorageImpl.h"
#include "impl/AttachmentUploadProgressEventSender.h"
#include "prime/GreenTimer.h"

namespace attachment_file_storage_impl {

AttachmentFile::AttachmentFile(qint64 attachmentId, AttachmentFileStorageImpl *storage)
    : m_attachmentId(attachmentId)
    , m_storage(storage)
    , m_file(storage->attachmentFilePath(attachmentId))
    , m_expiryTimer(new GreenTimer(this))
{
    m_expiryTimer->setSingleShot(true);
    m_expiryTimer->setInterval(kExpiryIntervalMillis);
    connect(m_expiryTimer, &GreenTimer::timeout, this, &AttachmentFile::onExpiryTimeout);
    // Started here too, so an object that is never used expires as well.
    m_expiryTimer->start();
}

AttachmentFile::~AttachmentFile() = default;

void AttachmentFile::close()
{
    m_file.close();
}

bool AttachmentFile::openForWriting()
{
    if (m_file.isOpen() && m_file.isWritable()) {
        return true;
    }
    m_file.close();
    // ReadWrite keeps the existing bytes, where WriteOnly alone would truncate the file. The close
    // above is needed because QFile refuses to open a file that is already open.
    return m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

AppendAttachmentChunkError AttachmentFile::appendChunk(qint64 chunkOffset,
                                                       const QByteArray &chunkData, qint64 fileSize)
{
    m_expiryTimer->start();
    if (!openForWriting()) {
        return AppendAttachmentChunkError::FileWriteError;
    }
    const qint64 currentSize = m_file.size();
    // The file's actual size decides, so an upload can go on with a new object after this one has
    // expired. With 100 bytes stored, only offset 100 is accepted; 50 more bytes then need a
    // fileSize of at least 150, and at exactly 150 the upload is complete.
    if (chunkOffset != currentSize) {
        return AppendAttachmentChunkError::WrongChunkOffsetError;
    }
    if (fileSize < currentSize + chunkData.size()) {
        return AppendAttachmentChunkError::ChunkDataTooLongError;
    }
    if (!m_file.seek(chunkOffset) || m_file.pos() != chunkOffset) {
        return AppendAttachmentChunkError::FileWriteError;
    }
    if (m_file.write(chunkData) < chunkData.size() || !m_file.flush()) {
        return AppendAttachmentChunkError::FileWriteError;
    }

    const qint64 newSize = m_file.size();
    m_storage->progressEventSender()->onAttachmentChunkAppended(m_attachmentId, newSize);
    if (newSize > fileSize) {
        // Only a change beneath the store can get here.
        m_file.close();
        emit deleteFromAttachmentFilePoolRequested(this);
        return AppendAttachmentChunkError::ChunkDataTooLongError;
    }
    if (newSize == fileSize) {
        m_file.close();
        // The state has to be set before the verification starts, since a result that arrives in
        // any other state is dropped.
        m_storage->engine()->attachmentEngine()->setAttachmentState(
            m_attachmentId, AttachmentState::ChecksumVerificationOnServerSideInProgress);
        m_storage->startChecksumVerification(m_attachmentId);
        // The pool closes this object during the signal but deletes it later, so returning from
        // here is still valid.
        emit deleteFromAttachmentFilePoolRequested(this);
    }
    return AppendAttachmentChunkError::Ok;
}

bool AttachmentFile::readChunk(qint64 offset, qint64 length, QByteArray *data)
{
    m_expiryTimer->start();
    if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly)) {
        return false;
    }
    if (!m_file.seek(offset) || m_file.pos() != offset) {
        return false;
    }
    // Nothing is allocated for bytes the file does not have.
    const qint64 wanted = qMin(length, qMax<qint64>(0, m_file.size() - offset));
    // With 100 bytes in the file, offset 80 and length 50 make wanted 20; offset 120 makes it 0.
    QByteArray bytes(wanted, Qt::Uninitialized);
    const qint64 read = m_file.read(bytes.data(), wanted);
    if (read < 0) {
        return false;
    }
    bytes.truncate(read);
    *data = bytes;
    return true;
}

void AttachmentFile::onExpiryTimeout()
{
    emit deleteFromAttachmentFilePoolRequested(this);
}

} // namespace attachment_file_storage_impl

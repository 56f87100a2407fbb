/*
 * Checks a completed upload: start hashes the attachment's file with SHA-1, progress goes to the
 * connections of the attachment's room, and the finished hash is compared with the checksum held
 * by the attachment. The attachment is looked up again at each signal, since it may be deleted or
 * change state while the hash is running. The in-progress state has to be set before start,
 * because setFinalState drops a result for an attachment in another state.
 */
#include "impl/AttachmentChecksumCalculator.h"

#include <QCryptographicHash>
#include <QDebug>

#include "AttachmentEngine.h"
#include "AttachmentUploadProgressEvent.h"
#include "Engine.h"
#include "file_hash_calculator/FileHashCalculator.h"
#include "impl/AttachmentFileStorageImpl.h"

namespace attachment_file_storage_impl {

// As a child of the storage, a running verification is destroyed with it and does not outlive
// m_storage.
AttachmentChecksumCalculator::AttachmentChecksumCalculator(qint64 attachmentId,
                                                           AttachmentFileStorageImpl *storage)
    : QObject(storage)
    , m_attachmentId(attachmentId)
    , m_storage(storage)
{ }

void AttachmentChecksumCalculator::start()
{
    auto *calculator = new FileHashCalculator(
        QCryptographicHash::Sha1, m_storage->attachmentFilePath(m_attachmentId), 0, -1, this);
    // Both signals are connected before start so that none is missed. The calculator is a child of
    // this object and goes with it.
    connect(calculator, &FileHashCalculator::progress, this,
            &AttachmentChecksumCalculator::onFileHashCalculatorProgress);
    connect(calculator, &FileHashCalculator::finished, this,
            &AttachmentChecksumCalculator::onFileHashCalculatorFinished);
    calculator->start();
}

void AttachmentChecksumCalculator::onFileHashCalculatorProgress(qlonglong bytesProcessed,
                                                                qlonglong bytesTotal)
{
    const Attachment attachment
        = m_storage->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    if (attachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId=" << m_attachmentId;
        return;
    }
    m_storage->connectionsByRoomId(attachment.roomId())
        .sendToClient(
            client_server_protocol::AttachmentUploadProgressEvent(m_attachmentId, bytesProcessed));
}

void AttachmentChecksumCalculator::onFileHashCalculatorFinished()
{
    auto *calculator = qobject_cast<FileHashCalculator *>(sender());
    if (!calculator) {
        qCritical() << "FileHashCalculator expected";
        return;
    }
    // Nothing uses this object after its result.
    deleteLater();

    // deleteLater acts only after control is back in the event loop, so the members and the
    // calculator remain usable below, and the early returns need no cleanup of their own.
    const Attachment attachment
        = m_storage->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    if (attachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId=" << m_attachmentId;
        return;
    }
    // Checked before the result: a file that could not be hashed ends as Failed, one whose hash
    // differs as Mismatch.
    if (calculator->error() != FileHashCalculatorError::NoError) {
        qCritical().noquote() << calculator->error().name();
        setFinalState(attachment, AttachmentState::ChecksumVerificationOnServerSideFailed);
        return;
    }
    if (calculator->result() == attachment.fileChecksum()) {
        setFinalState(attachment, AttachmentState::ReadyForDownloadFromServerToClient);
        return;
    }
    const AttachmentState mismatch = AttachmentState::ChecksumVerificationOnServerSideMismatch;
    qCritical().noquote() << mismatch.name() + QStringLiteral(":") + attachment.fileName()
            + QStringLiteral(":") + m_storage->attachmentFilePath(m_attachmentId);
    setFinalState(attachment, mismatch);
}

void AttachmentChecksumCalculator::setFinalState(const Attachment &attachment,
                                                 const AttachmentState &state)
{
    const AttachmentState verifying = AttachmentState::ChecksumVerificationOnServerSideInProgress;
    // The attachment was looked up in the same call, so this tests its present state, not the one
    // at the start of hashing.
    if (attachment.attachmentState() != verifying) {
        qDebug().noquote() << "Attachment" << m_attachmentId << "left" << verifying.name()
                           << "during its checksum verification; final state" << state.name()
                           << "not set";
        return;
    }
    m_storage->engine()->attachmentEngine()->setAttachmentState(m_attachmentId, state);
}

} // namespace attachment_file_storage_impl

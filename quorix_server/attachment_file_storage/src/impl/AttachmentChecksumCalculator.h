#pragma once

#include <QObject>

#include "Attachment.h"
#include "AttachmentState.h"

namespace attachment_file_storage_impl {

class AttachmentFileStorageImpl;

// Hashes a completed upload with SHA-1 on the hashing thread, tells the room
// how far it has got, and gives the attachment its final state. It deletes
// itself once the result is in.
class AttachmentChecksumCalculator : public QObject
{
    Q_OBJECT
public:
    AttachmentChecksumCalculator(qint64 attachmentId, AttachmentFileStorageImpl *storage);

    void start();

public slots:
    void onFileHashCalculatorProgress(qlonglong bytesProcessed, qlonglong bytesTotal);
    void onFileHashCalculatorFinished();

private:
    // The final state, unless the attachment has left verification meanwhile
    // (a new upload, a client's verdict): a late result must not override it.
    void setFinalState(const Attachment &attachment, const AttachmentState &state);

    qint64 m_attachmentId;
    AttachmentFileStorageImpl *m_storage;
};

} // namespace attachment_file_storage_impl

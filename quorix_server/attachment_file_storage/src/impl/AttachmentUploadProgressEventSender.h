#pragma once

#include <QHash>
#include <QObject>

namespace attachment_file_storage_impl {

class AttachmentFileStorageImpl;

// Tells an attachment's room how far its upload has got, at most about
// twice a second per attachment, and always at the last chunk.
class AttachmentUploadProgressEventSender : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMinIntervalMillis = 500;

    AttachmentUploadProgressEventSender(AttachmentFileStorageImpl *storage, QObject *parent);

    void onAttachmentChunkAppended(qint64 attachmentId, qint64 numberOfUploadedBytes);
    void sendAttachmentUploadProgressEvent(qint64 attachmentId, qint64 numberOfBytes);

private:
    AttachmentFileStorageImpl *m_storage;
    // When the last event of each attachment in the current window went out.
    QHash<qint64, qint64> m_lastEventUtcMillis;
};

} // namespace attachment_file_storage_impl

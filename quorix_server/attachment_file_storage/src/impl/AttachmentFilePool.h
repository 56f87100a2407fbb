#pragma once

#include <QHash>
#include <QObject>

namespace attachment_file_storage_impl {

class AttachmentFile;
class AttachmentFileStorageImpl;

// The open attachment files, one object per attachment, kept between chunks
// and reads. Their number is bounded: the least recently used one is closed
// to make room, and its next access simply opens it again.
class AttachmentFilePool : public QObject
{
    Q_OBJECT
public:
    AttachmentFilePool(AttachmentFileStorageImpl *storage, int maxFiles, QObject *parent);
    ~AttachmentFilePool() override;

    // The pooled object of the attachment, made when there is none.
    AttachmentFile *attachmentFile(qint64 attachmentId);
    // Closes and drops the attachment's object, if any.
    void dropAttachmentFile(qint64 attachmentId);
    int numberOfFiles() const { return int(m_files.size()); }
    bool contains(qint64 attachmentId) const { return m_files.contains(attachmentId); }

public slots:
    void onDeleteFromAttachmentFilePoolRequested(AttachmentFile *file);

private:
    void dropLeastRecentlyUsed();

    AttachmentFileStorageImpl *m_storage;
    int m_maxFiles;
    QHash<qint64, AttachmentFile *> m_files;
    // Access stamps for the eviction order.
    QHash<qint64, quint64> m_lastUse;
    quint64 m_useCounter = 0;
};

} // namespace attachment_file_storage_impl

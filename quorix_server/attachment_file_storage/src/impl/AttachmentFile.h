#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>

#include "AppendAttachmentChunkError.h"

class GreenTimer;

namespace attachment_file_storage_impl {

class AttachmentFileStorageImpl;

// One attachment's file, kept open across chunks and reads and given up
// after five seconds without either, or when its upload has ended.
class AttachmentFile : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kExpiryIntervalMillis = 5000;

    AttachmentFile(qint64 attachmentId, AttachmentFileStorageImpl *storage);
    ~AttachmentFile() override;

    qint64 attachmentId() const { return m_attachmentId; }
    AppendAttachmentChunkError appendChunk(qint64 chunkOffset, const QByteArray &chunkData,
                                           qint64 fileSize);
    bool readChunk(qint64 offset, qint64 length, QByteArray *data);
    // Lets the descriptor go; the object is of no further use.
    void close();

signals:
    void deleteFromAttachmentFilePoolRequested(AttachmentFile *sender);

private slots:
    void onExpiryTimeout();

private:
    // The next chunk of an upload must be written through a descriptor
    // opened for writing, whatever opened the file before.
    bool openForWriting();

    qint64 m_attachmentId;
    AttachmentFileStorageImpl *m_storage;
    QFile m_file;
    GreenTimer *m_expiryTimer;
};

} // namespace attachment_file_storage_impl

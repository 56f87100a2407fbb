#pragma once

#include <QSet>
#include <QString>

#include "AttachmentFileStorage.h"
#include "TcpConnectionList.h"

class Engine;
class TcpConnectionPool;
class UserSessionLookup;

namespace attachment_file_storage_impl {

class AttachmentFilePool;
class AttachmentUploadProgressEventSender;

class AttachmentFileStorageImpl : public AttachmentFileStorage
{
    Q_OBJECT
public:
    static inline const QString kInstanceObjectName
        = QStringLiteral("attachment_file_storage_impl::AttachmentFileStorageImpl::instance");
    // Each open attachment file holds a descriptor; beyond this many the
    // least recently used one is closed.
    static constexpr int kMaxOpenFiles = 512;
    static constexpr qint64 kImportBlockSize = 524288;

    AttachmentFileStorageImpl(const QString &attachmentsDirPath, Engine *engine,
                              TcpConnectionPool *tcpConnectionPool,
                              const UserSessionLookup *userSessions, QObject *parent);
    ~AttachmentFileStorageImpl() override;

    QString attachmentFilePath(qint64 attachmentId) const override;
    bool deleteAttachmentFile(qint64 attachmentId) override;
    AppendAttachmentChunkError appendAttachmentChunk(qint64 attachmentId, qint64 chunkOffset,
                                                     const QByteArray &chunkData,
                                                     qint64 fileSize) override;
    bool readAttachmentChunk(qint64 attachmentId, qint64 offset, int length,
                             QByteArray *data) override;
    bool importAttachmentFile(qint64 attachmentId, QSharedPointer<QTemporaryFile> file) override;
    bool setAttachmentThumbnail(qint64 attachmentId, const QByteArray &thumbnail) override;
    bool readAttachmentThumbnail(qint64 attachmentId, QByteArray *thumbnail) override;

    QString attachmentThumbnailFilePath(qint64 attachmentId) const;
    // The most data bytes one chunk response can carry in one frame.
    static qint64 maxReadLength();

    Engine *engine() const { return m_engine; }
    AttachmentFilePool *filePool() const { return m_filePool; }
    AttachmentUploadProgressEventSender *progressEventSender() const
    {
        return m_progressEventSender;
    }
    // One connection per live session of every member of the room.
    TcpConnectionList connectionsByRoomId(qint64 roomId) const;
    // Hashes the completed file and sets the attachment's final state.
    void startChecksumVerification(qint64 attachmentId);

    // The engine moves an attachment to another message by deleting its
    // record and creating it anew under the same id, both inside one call.
    // A deleted record's files are therefore set aside first and removed
    // from the event loop, unless a record with that id comes back before.
    void setAsideAttachmentFiles(qint64 attachmentId);
    void takeBackAttachmentFiles(qint64 attachmentId);
    QString setAsideDirPath() const;

private:
    // A relative path is refused: the store never depends on the working
    // directory.
    static bool ensureDirectory(const QString &dirPath);
    // Walks up from the directory while it is empty, never past or onto the
    // attachments directory.
    void removeEmptyDirectories(const QString &dirPath) const;
    void removeSetAsideFiles();

    QString m_attachmentsDirPath;
    Engine *m_engine;
    TcpConnectionPool *m_tcpConnectionPool;
    const UserSessionLookup *m_userSessions;
    AttachmentFilePool *m_filePool;
    AttachmentUploadProgressEventSender *m_progressEventSender;
    QSet<qint64> m_setAsideAttachmentIds;
};

} // namespace attachment_file_storage_impl

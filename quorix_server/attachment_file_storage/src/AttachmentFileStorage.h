#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "AppendAttachmentChunkError.h"

class Engine;
class QTemporaryFile;
class TcpConnectionPool;
class UserSessionLookup;

// The bytes of attached files on disk: one file per attachment under the
// attachments directory, with an optional thumbnail beside it. Uploads
// arrive in chunks that follow each other without gaps; a completed upload
// is verified against the client's SHA-1 checksum. Files of deleted
// attachments, users and rooms go with their records.
class AttachmentFileStorage : public QObject
{
    Q_OBJECT
public:
    // Builds the server's store as the server's child. The server does this
    // in its constructor, so that deletions the engine announces before the
    // first attachment request still remove their files.
    static AttachmentFileStorage *create(const QString &attachmentsDirPath, Engine *engine,
                                         TcpConnectionPool *tcpConnectionPool,
                                         const UserSessionLookup *userSessions, QObject *server);
    // The store created for the server; null, with a log line, when none was.
    static AttachmentFileStorage *instance(QObject *server);

    // The file need not exist.
    virtual QString attachmentFilePath(qint64 attachmentId) const = 0;
    // Removes the file and its thumbnail, then the directories they leave
    // empty. True when nothing was there to remove.
    virtual bool deleteAttachmentFile(qint64 attachmentId) = 0;
    // fileSize is the size the complete file will have.
    virtual AppendAttachmentChunkError
    appendAttachmentChunk(qint64 attachmentId, qint64 chunkOffset, const QByteArray &chunkData,
                          qint64 fileSize)
        = 0;
    // Fewer bytes than asked at the end of the file, none beyond it; never
    // more than one response frame can carry.
    virtual bool readAttachmentChunk(qint64 attachmentId, qint64 offset, int length,
                                     QByteArray *data)
        = 0;
    // Takes an uploaded temporary file over as the attachment's file.
    virtual bool importAttachmentFile(qint64 attachmentId, QSharedPointer<QTemporaryFile> file) = 0;
    // Empty data removes the thumbnail's content.
    virtual bool setAttachmentThumbnail(qint64 attachmentId, const QByteArray &thumbnail) = 0;
    virtual bool readAttachmentThumbnail(qint64 attachmentId, QByteArray *thumbnail) = 0;

protected:
    explicit AttachmentFileStorage(QObject *parent);
};
